// The screen-fit components: the virtual-screen camera, the sprite resizers and the billboard.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "gui/AspectRatio.h"
#include "gui/Billboard.h"
#include "gui/GUIManager.h"
#include "gui/SpriteDeviceResizeHeight.h"
#include "gui/SpriteDeviceResizeWidth.h"
#include "tests/gui/ScreenFixture.h"

namespace zb {
namespace {

// Checks how interface components adapt to the screen size or to a camera. The tests create bare
// objects carrying the component, run engine frames so that it acts, and read back the scale,
// camera settings or rotation. Where the size matters, Screen comes before the components are
// created, since it also replaces the interface manager with one made for the new size.
class ScreenFitTest : public test::ScreenTest {
  protected:
    static void Screen(int32_t w, int32_t h) { ForScreen(w, h); }
    // A sprite with both resizers' effects measured on separate objects.
    static std::pair<float, float> ResizeFactors() {
        auto* h = GameObject::Create("H")->AddComponent<Sprite>();
        h->gameObject()->AddComponent<SpriteDeviceResizeHeight>();
        auto* w = GameObject::Create("W")->AddComponent<Sprite>();
        // Starting from 2 shows that the resizer multiplies the scale already there; the return
        // value divides by 2 to get the bare factor, width first, then height.
        w->setScale({2, 2, 2});
        w->gameObject()->AddComponent<SpriteDeviceResizeWidth>();
        Engine::Get().RunFrame(0.1f);
        // A repeated resize would square the factor: 1.125 would become about 1.266 on the 2:1
        // screen.
        Engine::Get().RunFrame(0.1f);  // once only
        EXPECT_FLOAT_EQ(h->scale().x, h->scale().z);
        return {w->scale().y / 2.0f, h->scale().y};
    }
};

TEST_F(ScreenFitTest, SpritesScaleByTheDesignScalesOnce) {
    Screen(768, 1024);  // 4:3
    auto [w43, h43] = ResizeFactors();
    // A height of 1920 at 4:3 is 1440 wide, and 1440 / 1080 is about 1.333.
    EXPECT_NEAR(w43, 1920.0f / (4.0f / 3.0f) / 1080.0f, 1e-4f);
    EXPECT_FLOAT_EQ(h43, 1.0f);
    Screen(1000, 2000);  // 2:1
    auto [w21, h21] = ResizeFactors();
    EXPECT_FLOAT_EQ(w21, 1.0f);
    // The screen's 2:1 over the design's 1920:1080 gives 2 / 1.7778 = 1.125.
    EXPECT_NEAR(h21, 1.125f, 1e-5f);
}

TEST_F(ScreenFitTest, AspectRatioShowsTheVirtualHeight) {
    Screen(1080, 1920);
    GameObject* go = GameObject::Create("GUICamera");
    auto* cam = go->AddComponent<Camera>();
    go->AddComponent<AspectRatio>();
    Engine::Get().RunFrame(0.1f);
    // An orthographic size is half the visible height, so 960 shows 1920 units.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 960.0f);
    EXPECT_EQ(cam->transparencySortMode, TransparencySortMode::Orthographic);
    EXPECT_EQ(Time::targetFrameRate(), 1000);
    GameObject::Create("Lone")->AddComponent<AspectRatio>();  // no camera: nothing to set up
    Engine::Get().RunFrame(0.1f);
}

TEST_F(ScreenFitTest, BillboardFacesTheWayTheCameraLooks) {
    GameObject* go = GameObject::Create("Sign");
    go->setPosition({5, 0, 3});
    auto* board = go->AddComponent<Billboard>();
    Engine::Get().RunFrame(0.1f);  // no camera set and no map camera: nothing happens
    EXPECT_EQ(go->rotation(), Quaternion::identity());

    GameObject* map = GameObject::Create("MapController");
    map->AddComponent<Camera>();
    map->setRotation(Quaternion::Euler(30, 20, 0));
    map->setPosition({0, 10, -10});
    // The board has already run a frame without finding a camera, so the lookup must still work on
    // a later one.
    Engine::Get().RunFrame(0.1f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The sign
    // copies the camera's rotation; it does not turn towards the camera's position.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(go->rotation(), map->rotation())), 1.0f, 1e-5f);
    EXPECT_EQ(board->camera.get(), map->GetComponent<Camera>());

    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    other->setRotation(Quaternion::Euler(0, 90, 0));
    // The map camera still exists here, so this checks that a camera set by hand is kept.
    board->camera = other->GetComponent<Camera>();
    Engine::Get().RunFrame(0.1f);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(go->rotation(), other->rotation())), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace zb
