// Clipping, masks, render textures and the wheel in a real window under Xvfb: the pixels agree with the headless
// model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MaskSet.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIScrollableArea.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/DrawFixtures.h"

namespace zb {
namespace {

// A 200 x 200 window whose camera shows one world unit per pixel, so a test can state sizes and
// sample points in the same numbers. Each test builds its scene from flat red squares, takes a
// picture and compares single pixels with red or black.
class SdlClipMaskTest : public test::SdlTestWindow<200, 200> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        // A skipped or failed base set-up ends here, before the camera and the art are made.
        if (IsSkipped() || HasFatalFailure()) return;
        cam = test::PixelCamera(kH);
        ProceduralArt::RegisterFrame("t", "red", test::FlatRecipe({1, 0, 0, 1}, 100, 100));
    }
    // The request comes before the frame, so the picture is of that frame; a change to the scene
    // shows only in a later Shot().
    void Shot() {
        backend->RequestScreenshot();
        Frames(1);
    }
    // Offsets count from the picture's centre and must stay within it, -100 to 99. Alpha is forced
    // to 0xff, so only colour is compared.
    uint32_t at(int worldX, int worldY) const {
        return backend->lastScreenshot().PixelAt(kW / 2 + worldX, kH / 2 + worldY) | 0xffu;
    }
    GameObject* sprite(const char* name, Vector3 pos, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->setLocalPosition(pos);
        g->AddComponent<Sprite>()->SetSprite("t", "red");
        return g;
    }
    Camera* cam = nullptr;
};

// Packed as red, green, blue, alpha from the highest byte down.
constexpr uint32_t kRed = 0xff0000ffu, kBlack = 0x000000ffu;

TEST_F(SdlClipMaskTest, ScrollContentOutsideTheAreaIsNotDrawnAndTheWheelMovesIt) {
    GameObject* bg = GameObject::Create("ScrollBg");
    // Centred on the origin, the area spans x -30 to 30 and y -20 to 20.
    bg->AddComponent<BoxCollider>()->size = {60, 40, 1};
    bg->AddComponent<UIItem>();
    GameObject* content = GameObject::Create("Content", bg);
    sprite("Row", {0, 0, 0}, content);  // 100 × 100, larger than the 60 × 40 area
    auto* scroll = bg->AddComponent<UIScrollableArea>();
    scroll->contentContainer = Handle<GameObject>(content);
    scroll->setVisibleAreaLength(40);
    // The scroll range is content less visible length: 240 - 40 = 200.
    scroll->setContentLength(240);
    Frames(1);
    Shot();
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(25, 15), kRed) << "just inside the area's corner";
    EXPECT_EQ(at(35, 0), kBlack) << "the sprite goes on to x 50, the area stops at 30";
    EXPECT_EQ(at(0, 25), kBlack);
    EXPECT_EQ(at(-40, -40), kBlack);

    // Two notches down through the window: 120 pixels of the 200-pixel range.
    SdlBackend::PushMouseMotion(kW / 2, kH / 2, false);
    // The motion goes first, putting the pointer over the area before the wheel turns. 120 / 200
    // gives the 0.6 below, and the row, 50 either way from its centre, clears the area's 20.
    SdlBackend::PushWheel(0, -2);
    Frames(2);
    EXPECT_NEAR(scroll->Value(), 0.6f, 1e-4f);
    Shot();
    EXPECT_EQ(at(0, 0), kBlack) << "the row moved up out of the area";
    EXPECT_EQ(at(0, 60), kBlack) << "and stays clipped above it";
}

TEST_F(SdlClipMaskTest, AMaskHidesWhatLiesBehindItOnScreenAndInARenderTexture) {
    sprite("Behind", {0, 0, 0});
    GameObject* m = GameObject::Create("Mask");
    // One unit nearer the camera than the sprite.
    m->setLocalPosition({0, 0, -1});
    auto mesh = std::make_shared<Mesh>("mask");
    mesh->vertices = {{-20, -20, 0}, {20, -20, 0}, {-20, 20, 0}, {20, 20, 0}};
    // Two triangles sharing the edge 1-2 make a 40 x 40 square.
    mesh->triangles = {0, 2, 1, 1, 2, 3};
    m->AddComponent<MeshFilter>()->mesh = mesh;
    m->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("mask", MaskSet::kWriteShader);
    Frames(1);
    Shot();
    EXPECT_EQ(at(0, 0), kBlack) << "the hole";
    EXPECT_EQ(at(15, -15), kBlack);
    EXPECT_EQ(at(30, 0), kRed);
    EXPECT_EQ(at(-40, 40), kRed);

    // The same camera into a texture of half the size, on the graphics card, read back.
    auto target = std::make_shared<RenderTexture>("rt", kW / 2, kH / 2, 16);
    cam->targetTexture = target;
    cam->Render();
    // Put back to null so that later frames draw to the window again.
    cam->targetTexture = nullptr;
    auto px = [&](int x, int y) {
        // Turns the row over, so y counts from the top: 0 reads row 99 of 100.
        const Color32 c = target->GetPixel(x, target->height() - 1 - y);
        return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | 0xffu;
    };
    // One texture pixel covers two world units: the hole spans 40 to 60, the sprite 25 to 75.
    EXPECT_EQ(px(50, 50), kBlack) << "the hole";
    EXPECT_EQ(px(65, 50), kRed);
    EXPECT_EQ(px(5, 5), kBlack) << "the background outside the sprite";
    // Only the explicit Render() call drew into the texture.
    EXPECT_EQ(target->renderCount, 1);
}

}  // namespace
}  // namespace zb
