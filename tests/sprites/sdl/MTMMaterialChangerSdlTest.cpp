// A texture set put into a collection's material in a real window under Xvfb: the toolkit's sprite and the game's
// own mesh sprite over that collection both draw the bundle's texture, not the atlas painted from the recipes.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/io/Resources.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "sprites/MTMMaterialChanger.h"
#include "sprites/MTMMaterialSelector.h"
#include "sprites/SlicedRepeatSprite.h"
#include "sprites/TextureBundle.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/DrawFixtures.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

class MTMMaterialChangerSdlTest : public test::SdlTestWindow<200, 120> {
  protected:
    void SetUp() override {
        // Set ahead of the base set-up, which opens the window.
        audio = false;
        SdlTestWindow::SetUp();
        // A skip or fatal failure in the base merely returns from the base, so it has to be
        // checked before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        test::PixelCamera(kH);
        folder = test::FreshTempFolder("changer-sdl");
        Resources::SetFolder(folder);
        // Opened bundles are kept in static state; forgetting them before and after keeps one
        // test's bundle out of another.
        MTMMaterialChanger::ForgetOpenedBundles();
    }
    void TearDown() override {
        MTMMaterialChanger::ForgetOpenedBundles();
        Resources::SetFolder({});
        SdlTestWindow::TearDown();
    }
    // Takes an offset from the screen's centre, y upwards, and reads the last screenshot, so one
    // must be requested and a frame run first.
    uint32_t At(int x, int y) const { return backend->lastScreenshot().PixelAt(kW / 2 + x, kH / 2 + y); }
    std::filesystem::path folder;
};

TEST_F(MTMMaterialChangerSdlTest, BothKindsOfSpriteDrawTheLoadedTexture) {
    ProceduralArt::SetPaintOnDemand("sdlset", true);  // as the game paints its atlases
    FrameRecipe white = FrameRecipe::Square(FrameShape::Rect, 40, Color::white());
    // Without outline and shine the plate is pure white, so the probes can compare exact colours.
    white.outlineWidth = 0.0f;
    white.shine = false;
    ProceduralArt::RegisterFrame("sdlset", "plate", white);
    auto c = SpriteCollection::Find("sdlset");
    ASSERT_TRUE(c);

    GameObject* left = GameObject::Create("Toolkit");
    // This sprite is centred on its position and covers x -70 to -30; the other covers x 50 to 90
    // and y 0 to 40, so (70, 20) is its middle.
    left->setLocalPosition({-50, 0, 0});
    left->AddComponent<Sprite>()->SetSprite(c, 0);
    GameObject* right = GameObject::Create("Own");
    right->setLocalPosition({50, 0, 0});
    auto* own = right->AddComponent<SlicedRepeatSprite>();
    own->SetSprite(c, 0);
    own->setDimensions({40, 40});
    // The request comes before the frame that fulfils it.
    backend->RequestScreenshot();
    Frames(1);
    // With the variable unset or empty no picture is saved.
    if (const char* dir = std::getenv("ZB_SCREENSHOT_DIR"); dir && *dir)
        backend->lastScreenshot().SavePng(std::string(dir) + "/changer-before.png");
    EXPECT_TRUE(test::Near(At(-50, 0), {255, 255, 255}));
    EXPECT_TRUE(test::Near(At(70, 20), {255, 255, 255}));  // the own sprite stands on its lower left corner

    // The half-size texture of the atlas, red all over.
    const std::shared_ptr<Texture> atlas = c->textures[0];
    // The entry is named after the collection plus " atlas", the same form AtlasEntries gives. Its
    // sides are half the atlas's, so both sprites must also cope with a texture of another size.
    const std::vector<uint8_t> bytes = TextureBundle::Write(
        {{"sdlset atlas", atlas->width() / 2, atlas->height() / 2,
          std::vector<Color32>(static_cast<size_t>(atlas->width() / 2) * static_cast<size_t>(atlas->height() / 2),
                               Color32(230, 20, 20))}});
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the set is changed.
    std::ofstream(folder / "SdlSet.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Ties the changer's name to the bundle SdlSet and the collection it repaints; ChangeSet then
    // selects it by that name.
    MTMMaterialChanger::RegisterTemplate("SdlChanger", "SdlSet", {"sdlset"});
    MTMMaterialSelector::ChangeSet("SdlChanger");

    backend->RequestScreenshot();
    Frames(1);
    // Neither sprite was touched since the white picture, so the red must reach them through the
    // collection they share.
    EXPECT_TRUE(test::Near(At(-50, 0), {230, 20, 20}));
    EXPECT_TRUE(test::Near(At(70, 20), {230, 20, 20}));
    EXPECT_TRUE(test::Near(At(0, 0), {0, 0, 0}, 40)) << "nothing drawn between them";
    if (const char* dir = std::getenv("ZB_SCREENSHOT_DIR"); dir && *dir)
        backend->lastScreenshot().SavePng(std::string(dir) + "/changer.png");
}

}  // namespace
}  // namespace zb
