// The level flow in a real SDL2 window under Xvfb, with the mouse: a level chosen on the stand-in map opens its
// start window, a booster is ticked and "Play" takes a life and covers the screen with the transition.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "board/CanMatchInfo.h"
#include "board/PetBoard.h"
#include "board/SquareTile.h"
#include "level/BoardRegistration.h"

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialData.h"
#include "level/EndGameWindow.h"
#include "level/MenuScene.h"
#include "level/OutOfMovesWindow.h"
#include "level/StartGameWindow.h"
#include "level/TransitionScript.h"
#include "meta/MapScene.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

class LevelFlowSdlTest : public test::SdlTestWindow<270, 480> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        GameManager* gm = test::NewPlayerInMemory();
        // Five levels done: the first booster is open.
        for (int32_t id = 1; id <= 5; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
        // Past every lesson: the flow itself is under test here.
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        RegisterBoardTemplates();
        RegisterBoardScene();
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
    }
    void TearDown() override {
        LevelStartValues::Clear();
        // A level started here is still "being played" for the map of the next test, which then takes no input.
        GameUtils::SetGameActive(false);
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
    void ClickWithMouse(const GameObject* g) { SdlTestWindow::ClickWithMouse(cam, g); }
    // A left click where the map's camera shows the button of a level.
    void ClickMapLevel(int32_t levelId) {
        Vector2 at;
        ASSERT_TRUE(MapScene::LevelScreenPoint(levelId, at)) << "level " << levelId << " is not on the map";
        const int x = static_cast<int>(at.x), y = kH - static_cast<int>(at.y);
        SdlBackend::PushMouseMotion(x, y, false);
        SdlBackend::PushMouseButton(true, x, y);
        Frames(2);
        SdlBackend::PushMouseButton(false, x, y);
        Frames(2);
    }
    GameObject* root = nullptr;
    Camera* cam = nullptr;
};

TEST_F(LevelFlowSdlTest, ALevelIsChosenOnTheMapAndStartedWithABooster) {
    Shot("map.png");
    ClickMapLevel(6);
    Frames(60);
    GameObject* window = root->Find("GUIWindowContainer/StartGameWindow");
    ASSERT_TRUE(window->GetComponent<GUIWindow>()->isShown);
    ClickWithMouse(window->Find("WindowCont/Booster1"));
    EXPECT_TRUE(window->GetComponent<StartGameWindow>()->powerups[0]->isChecked);
    Shot("start.png");
    ClickWithMouse(window->Find("WindowCont/PlayButton"));
    Frames(40);
    Shot("transition.png");
    EXPECT_EQ(GameManager::Instance()->Lives(), 4);
    EXPECT_EQ(LevelStartValues::BOOSTERS, std::vector<int32_t>{1});
    EXPECT_TRUE(root->Find("Transition")->GetComponent<TransitionScript>()->isShown);
}

// Chosen on the map and started, the level's board comes up drawn between the interface's bars and takes a slide made
// with the mouse.
TEST_F(LevelFlowSdlTest, ALevelStartedFromTheMapIsPlayedWithTheMouse) {
    ClickMapLevel(6);
    Frames(60);
    GameObject* window = root->Find("GUIWindowContainer/StartGameWindow");
    ASSERT_TRUE(window->GetComponent<GUIWindow>()->isShown);
    ClickWithMouse(window->Find("WindowCont/PlayButton"));
    for (int i = 0; i < 60 * 10 && !test::LevelAtRest(); ++i) Frames(1);
    ASSERT_TRUE(test::LevelAtRest()) << "the level never came up for play";
    Frames(30);  // the transition's pictures are gone
    Shot("board.png");
    PetBoard* b = test::LevelBoard();
    // Every square lies in the window, below the top bar and above the bottom one.
    for (const auto& [x, y] : {std::pair{0, 0}, {b->Width() - 1, b->Height() - 1}}) {
        const Vector2 p = test::ScreenOfSquare(*b, x, y);
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, kW);
        EXPECT_GT(p.y, kH * 0.12f) << "square " << x << "," << y;
        EXPECT_LT(p.y, kH * 0.88f) << "square " << x << "," << y;
    }
    // The board's cells show over the level's backdrop: the corner of the first square differs from the backdrop
    // at the window's edge.
    const Vector2 first = test::ScreenOfSquare(*b, 0, 0), second = test::ScreenOfSquare(*b, 1, 0);
    const float half = (second.x - first.x) / 2;
    const Screenshot& shot = backend->lastScreenshot();
    const auto pixel = [&](float x, float y) {
        return test::rgbOf(shot.PixelAt(static_cast<int32_t>(x), static_cast<int32_t>(y)));
    };
    const test::Rgb cell = pixel(first.x - half + 2, first.y + half - 2), backdrop = pixel(2, first.y);
    EXPECT_GT(std::abs(cell.r - backdrop.r) + std::abs(cell.g - backdrop.g) + std::abs(cell.b - backdrop.b), 30)
        << "the board's cells are hidden behind the level's backdrop";
    std::optional<CanMatchInfo> info = b->Matcher()->CheckCanMatch(true, false);
    ASSERT_TRUE(info && !info->hints.empty());
    const HintInfo& h = info->hints.front();
    const int32_t moves = b->MovesLeft();
    DragWithMouse(test::ScreenOfSquare(*b, h.moveFrom->X(), h.moveFrom->Y()),
                  test::ScreenOfSquare(*b, h.moveTo->X(), h.moveTo->Y()));
    RunUntil([&] { return b->MovesLeft() != moves; }, 30);
    EXPECT_EQ(b->MovesLeft(), moves - 1) << "the slide was not taken";
}

// The end of a level with the mouse: a win's "Next" leads to the next level's start window over the map; out of
// moves, giving up leads to the same level's start window.
TEST_F(LevelFlowSdlTest, TheWindowsAtALevelsEndLeadBackToTheMapWithTheMouse) {
    // Level 5 not yet won: its win opens level 6.
    auto five = GameManager::Instance()->GetLevel(1, 5)->Copy(1);
    five->stars = 0;
    GameManager::Instance()->UpdateLevel(five);
    EventManager::Instance()->QueueEvent(test::EndWindowShow(test::WonLevel(1, 5, 1, 3, 5200, 45)));
    Frames(60 * 4);  // the count-up, the stars and the buttons
    Shot("end.png");
    GameObject* end = root->Find("GUIWindowContainer/EndGameWindow");
    ClickWithMouse(end->Find("WindowCont/Content/NextCont/Button"));
    Frames(60);
    EXPECT_FALSE(end->GetComponent<GUIWindow>()->isShown);
    GameObject* start = root->Find("GUIWindowContainer/StartGameWindow");
    // The map plays the next level's unlock first (2 s), then opens its start window.
    ASSERT_TRUE(RunUntil([&] { return start->GetComponent<GUIWindow>()->isShown; }, 180));
    EXPECT_EQ(start->GetComponent<StartGameWindow>()->levelId, 6);
    ClickWithMouse(start->GetComponent<GUIWindow>()->closeButton->gameObject());
    Frames(60);

    EventManager::Instance()->QueueEvent(WindowEvent(OutOfMovesWindow::kName, "Show", true, 1, 6, Callback()));
    Frames(60);
    Shot("outofmoves.png");
    GameObject* out = root->Find("GUIWindowContainer/OutOfMovesWindow");
    ASSERT_TRUE(out->GetComponent<GUIWindow>()->isShown);
    ClickWithMouse(out->FindDeep("CloseButton"));
    Frames(60);
    EXPECT_FALSE(out->GetComponent<GUIWindow>()->isShown);
    ASSERT_TRUE(start->GetComponent<GUIWindow>()->isShown);
    EXPECT_EQ(start->GetComponent<StartGameWindow>()->levelId, 6);
    Shot("start_again.png");
}

}  // namespace
}  // namespace zb
