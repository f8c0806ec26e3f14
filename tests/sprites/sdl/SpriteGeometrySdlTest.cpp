// The sprite geometry in a real window under Xvfb: a tiled panel repeats its middle instead of stretching it, the
// score meter's radial fill colours the pixels inside its sector only, and a mask mesh cuts what lies behind it as
// the engine's own masks do.
#include <gtest/gtest.h>

#include <memory>

#include "app/DirectLevel.h"
#include "engine/render/MaskSet.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Sprite.h"
#include "game/GameManager.h"
#include "gui/GUITutorials.h"
#include "gui/TutorialData.h"
#include "gui/TutorialHighlight.h"
#include "level/GameScore.h"
#include "level/GameUI.h"
#include "sprites/ClippedRadialSprite.h"
#include "sprites/SlicedRepeatSprite.h"
#include "sprites/UIMaskMesh.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/DrawFixtures.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

constexpr test::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

class SpriteGeometrySdlTest : public test::SdlTestWindow<240, 200> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        test::PixelCamera(kH);
    }
    void Shot() {
        backend->RequestScreenshot();
        Frames(1);
        if (const char* dir = std::getenv("ZB_SCREENSHOT_DIR"); dir && *dir)
            backend->lastScreenshot().SavePng(std::string(dir) + "/" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                              std::to_string(shots++) + ".png");
    }
    // The pixel at world (x, y): the camera shows one unit a pixel, centred.
    uint32_t At(int x, int y) const { return backend->lastScreenshot().PixelAt(kW / 2 + x, kH / 2 + y); }
    // A collection of one 100 × 50 frame whose columns are green at the borders (left and right 20), red then blue
    // across the middle.
    static std::shared_ptr<SpriteCollection> Striped() {
        auto tex = std::make_shared<Texture>("striped", 100, 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                tex->SetPixel(x, y,
                              x < 20 || x >= 80 ? Color32(0, 255, 0)
                              : x < 50          ? Color32(255, 0, 0)
                                                : Color32(0, 0, 255));
        auto c = std::make_shared<SpriteCollection>("striped");
        c->AddDefinition("s", tex, {0, 0, 1, 1}, {100, 50}, SpriteAnchor::LowerLeft);
        c->textures.push_back(tex);
        return c;
    }
    int shots = 0;
};

TEST_F(SpriteGeometrySdlTest, ATiledPanelRepeatsItsMiddleAlongItsStripsAndStretchesItsCentre) {
    GameObject* g = GameObject::Create("Panel");
    g->setLocalPosition({-95, -40, 0});
    auto* s = g->AddComponent<SlicedRepeatSprite>();
    s->SetSprite(Striped(), 0);
    s->setDimensions({190, 80});  // a middle of 2.5 tiles across, 2 up
    Shot();
    // Along the bottom strip (local y 5): tile, tile, half a tile, then the corner.
    const struct {
        int x;
        test::Rgb colour;
    } bottom[] = {{5, kGreen}, {25, kRed},   {45, kRed},   {55, kBlue}, {75, kBlue}, {85, kRed},
                  {105, kRed}, {115, kBlue}, {135, kBlue}, {145, kRed}, {165, kRed}, {180, kGreen}};
    for (const auto& p : bottom) EXPECT_TRUE(test::Near(At(-95 + p.x, -40 + 5), p.colour)) << "bottom, x " << p.x;
    // The top strip repeats the same way.
    EXPECT_TRUE(test::Near(At(-95 + 115, -40 + 75), kBlue));
    EXPECT_TRUE(test::Near(At(-95 + 165, -40 + 75), kRed));
    // The centre cell stretches the middle once over its 150 pixels: red for its first half, blue after.
    EXPECT_TRUE(test::Near(At(-95 + 60, 0), kRed));
    EXPECT_TRUE(test::Near(At(-95 + 140, 0), kBlue));
    EXPECT_TRUE(test::Near(At(-95 + 200, 0), kBlack)) << "nothing past the panel";
}

TEST_F(SpriteGeometrySdlTest, TheScoreMetersSectorColoursOnlyThePixelsInsideIt) {
    ProceduralArt::RegisterFrame("meter", "red", test::FlatRecipe({1, 0, 0, 1}, 100, 100));
    GameObject* g = GameObject::Create("Score");
    auto* score = g->AddComponent<GameScore>();
    GameObject* meter = GameObject::Create("Meter", g);
    auto* fill = meter->AddComponent<ClippedRadialSprite>();
    fill->setClipAngleFrom(90);  // as the board's interface sets it: clockwise from the top
    fill->setClipAngleTo(-270);
    fill->SetSprite("meter", "red");
    score->fg = Handle<ClippedRadialSprite>(fill);
    score->Init({100, 200, 300});

    score->qtuAnimateFg(0.25f);
    Shot();
    EXPECT_TRUE(test::Near(At(25, 25), kRed)) << "the quarter after twelve o'clock";
    EXPECT_TRUE(test::Near(At(40, 5), kRed));
    EXPECT_TRUE(test::Near(At(5, 40), kRed));
    EXPECT_TRUE(test::Near(At(-25, 25), kBlack));
    EXPECT_TRUE(test::Near(At(25, -25), kBlack));
    EXPECT_TRUE(test::Near(At(-25, -25), kBlack));
    EXPECT_TRUE(test::Near(At(40, -5), kBlack)) << "just below three o'clock";

    score->qtuAnimateFg(1.0f);
    Shot();
    for (const auto& p : {std::pair{25, 25}, {-25, 25}, {25, -25}, {-25, -25}, {45, 0}, {0, -45}, {-45, 45}})
        EXPECT_TRUE(test::Near(At(p.first, p.second), kRed)) << "a full meter: " << p.first << ", " << p.second;
    EXPECT_TRUE(test::Near(At(60, 0), kBlack)) << "nothing past the gauge";
}

TEST_F(SpriteGeometrySdlTest, AMaskMeshCutsWhatLiesBehindItAsTheEnginesMasksDo) {
    ProceduralArt::RegisterFrame("t", "red", test::FlatRecipe({1, 0, 0, 1}, 100, 100));
    GameObject* behind = GameObject::Create("Behind");
    behind->AddComponent<Sprite>()->SetSprite("t", "red");
    GameObject* m = GameObject::Create("Mask");
    auto source = std::make_shared<Mesh>("hole");
    source->vertices = {{-20, -20, 0}, {20, -20, 0}, {-20, 20, 0}, {20, 20, 0}};
    source->triangles = {0, 2, 1, 1, 2, 3};
    auto* mask = m->AddComponent<UIMaskMesh>();
    mask->sharedMesh = source;
    mask->size = {40, 40};
    mask->depth = 1;  // in front of the sprite it cuts
    m->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("mask", MaskSet::kWriteShader);
    Frames(1);
    Shot();
    EXPECT_TRUE(test::Near(At(0, 0), kBlack)) << "the hole";
    EXPECT_TRUE(test::Near(At(15, -15), kBlack));
    EXPECT_TRUE(test::Near(At(30, 0), kRed));
    EXPECT_TRUE(test::Near(At(-40, 40), kRed));
    // Without its source it draws no mask at all.
    mask->sharedMesh.reset();
    m->GetComponent<MeshFilter>()->mesh->Clear();
    mask->Build();
    Shot();
    EXPECT_TRUE(test::Near(At(0, 0), kRed));
}

// The highlight's frame alone (its blockers and their dimming hidden) over a red ground: a shadow outside the hole,
// darkest at its edge, and nothing inside it, along the sides as at the corners.
TEST_F(SpriteGeometrySdlTest, TheTutorialHighlightsFrameShadowsOnlyOutsideItsHole) {
    ProceduralArt::RegisterFrame("t", "red", test::FlatRecipe({1, 0, 0, 1}, 230, 190));
    GameObject* ground = GameObject::Create("Ground");
    ground->setLocalPosition({0, 0, 10});
    ground->AddComponent<Sprite>()->SetSprite("t", "red");
    GameObject* g = GameObject::Create("Highlight");
    TutorialHighlight::Build(*g, false);
    g->setLocalScale({0.4f, 0.4f, 1});
    auto* h = g->GetComponent<TutorialHighlight>();
    h->Scale(3 * 110 + TutorialHighlight::kEdge, 2 * 110 + TutorialHighlight::kEdge);  // a hole of 132 × 88 pixels
    for (const Handle<GameObject>& c : h->colliders) c->SetActive(false);
    Shot();
    for (const auto& p : {std::pair{0, 0}, {62, 0}, {-62, 0}, {0, 40}, {0, -40}, {62, 40}, {-62, -40}})
        EXPECT_TRUE(test::Near(At(p.first, p.second), kRed)) << "inside the hole: " << p.first << ", " << p.second;
    for (const auto& p : {std::pair{69, 0}, {-69, 0}, {0, 47}, {0, -47}, {69, 47}, {-69, -47}})
        EXPECT_LT(test::rgbOf(At(p.first, p.second)).r, 110) << "beside the hole: " << p.first << ", " << p.second;
    EXPECT_TRUE(test::Near(At(100, 0), kRed)) << "past the shadow";
    EXPECT_TRUE(test::Near(At(0, 80), kRed));
}

// The board's own score meter, in the game's window over level 1: at a quarter the gauge is lit from twelve to three
// o'clock only, when full all round.
class GameScoreBoardSdlTest : public test::SdlTestWindow<450, 800> {};

TEST_F(GameScoreBoardSdlTest, TheBoardsMeterLightsItsSectorAtAQuarterAndAllOfItWhenFull) {
    audio = false;
    test::StartLevelServices();
    GameManager* gm = GameManager::Instance();
    gm->data.tutorialsDone.clear();
    for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
    ASSERT_EQ(DirectLevel::Prepare(1, 1, {}), "");
    SceneManager::LoadScene(DirectLevel::kSceneName);
    ASSERT_TRUE(RunUntil([] { return test::LevelBoardInPlay() != nullptr; }, 900));
    Frames(30);
    GameObject* ui = GameObject::FindGlobal("/GUI")->FindDeep("BoardUI");
    ASSERT_NE(ui, nullptr);
    GameScore* score = ui->GetComponent<GameUI>()->score.get();
    ASSERT_NE(score, nullptr);
    ClippedRadialSprite* fill = score->fg.get();
    ASSERT_NE(fill, nullptr);
    // Points of the gauge's four quadrants, a third of the way out from its middle, on screen.
    const Camera& cam = *Camera::main();
    auto onScreen = [&](float fx, float fy) {
        const Bounds b = fill->GetBounds();
        const Vector3 p = fill->gameObject()->TransformPoint(
            {b.center.x + fx * b.extents.x * 0.66f, b.center.y + fy * b.extents.y * 0.66f, 0});
        const Vector3 s = cam.WorldToScreenPoint(p);
        return backend->lastScreenshot().PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto lit = [](uint32_t px) { return test::rgbOf(px).r > 150 && test::rgbOf(px).g > 110; };
    auto shot = [&](float progress) {
        score->qtuAnimateFg(progress);
        backend->RequestScreenshot();
        Frames(1);
        if (const char* dir = std::getenv("ZB_SCREENSHOT_DIR"); dir && *dir)
            backend->lastScreenshot().SavePng(std::string(dir) + "/board-meter-" + std::to_string(progress) + ".png");
    };
    shot(0.25f);
    EXPECT_TRUE(lit(onScreen(0.5f, 0.5f))) << "upper right";
    EXPECT_FALSE(lit(onScreen(-0.5f, 0.5f))) << "upper left";
    EXPECT_FALSE(lit(onScreen(-0.5f, -0.5f))) << "lower left";
    EXPECT_FALSE(lit(onScreen(0.5f, -0.5f))) << "lower right";
    shot(1.0f);
    for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}})
        EXPECT_TRUE(lit(onScreen(fx, fy))) << fx << ", " << fy;
}

}  // namespace
}  // namespace zb
