// The map (its commands and level buttons), the way from a level button through the
// start window and the transition to a started board, and the pause window's two ways out.
#include <gtest/gtest.h>

#include "config/Constants.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "gui/GUIWindow.h"
#include "gui/SidePanelScript.h"
#include "level/BoardInitializer.h"
#include "level/GameUI.h"
#include "level/MenuScene.h"
#include "level/PauseWindow.h"
#include "level/StartGameWindow.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/PlainLevel.h"

namespace zb {
namespace {

class MapAndPauseTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1), MakeLevel(3, 1, 2)})});
        AllTutorialsDone();
        root = ReturningPlayerOnTheMap();
    }
    void TearDown() override {
        LevelStartValues::Clear();
        GameUtils::SetGameActive(false);
        LevelFlowTest::TearDown();
    }
    GameObject* Window(const char* name) { return root->Find(std::string("GUIWindowContainer/") + name); }
    GameObject* root = nullptr;
};

TEST_F(MapAndPauseTest, OneButtonPerSelectableLevelStartsThatLevel) {
    // Levels 1 and 2 can be played; level 3 waits for level 2.
    ASSERT_EQ(MapView()->levelController->Button(3)->currentState, MapLevel::State::Locked);
    TapMapLevel(3);
    Seconds(1.0f);
    EXPECT_FALSE(Window("StartGameWindow")->GetComponent<GUIWindow>()->isShown);
    TapMapLevel(2);
    Seconds(1.0f);
    auto* start = Window("StartGameWindow")->GetComponent<StartGameWindow>();
    EXPECT_EQ(start->levelId, 2);
    EXPECT_TRUE(Window("StartGameWindow")->GetComponent<GUIWindow>()->isShown);
    // With no lives the lives shop comes first.
    Send("StartGameWindow", "Hide");
    gm->SetLives(0);
    gm->SetLastLifeTime(Utils::GetUnixTimestamp());  // no life due for a while
    Seconds(1.0f);
    TapMapLevel(1);
    Seconds(1.0f);
    EXPECT_TRUE(Window("BuyLivesWindow")->GetComponent<GUIWindow>()->isShown);
    EXPECT_FALSE(Window("StartGameWindow")->GetComponent<GUIWindow>()->isShown);
}

TEST_F(MapAndPauseTest, TheMapAnswersItsCommands) {
    Send("MapManager", "HideCamera");
    EXPECT_FALSE(MapShown());
    Send("MapManager", "ShowCamera");
    EXPECT_TRUE(MapShown());
    bool loaded = false;
    Send("MapManager", "IsMapLoaded", true, Callback([&](const std::any& v) { loaded = std::any_cast<bool>(v); }));
    EXPECT_TRUE(loaded);
    auto r = gm->GetLevel(1, 2);
    r->stars = 1;
    gm->UpdateLevel(r);
    EventManager::Instance()->TriggerEvent(WindowEvent("MapManager", "UnlockLevel", 3, 0, 0, 0));
    Seconds(2.5f);
    EXPECT_EQ(MapView()->levelController->Button(3)->currentState, MapLevel::State::Current);
}

TEST_F(MapAndPauseTest, ALevelChosenOnTheMapStartsOnTheBoardWithItsBoosters) {
    SceneManager::SetLoadFrames(2);
    SceneManager::Register("game", [] {
        // The board reports itself built at once.
        EventManager::Instance()->QueueEvent(WindowEvent("Transition", "Call", 0.0f));
    });
    TapMapLevel(2);
    Seconds(1.0f);
    Tap(Window("StartGameWindow")->Find("WindowCont/Booster1"));
    Tap(Window("StartGameWindow")->Find("WindowCont/PlayButton"));
    Seconds(1.0f);
    EXPECT_EQ(gm->Lives(), 4);
    EXPECT_EQ(LevelStartValues::BOOSTERS, std::vector<int32_t>{1});
    Seconds(0.6f);
    EXPECT_FALSE(MapShown());  // covered: the map's camera is off
    Seconds(2.0f);
    EXPECT_EQ(bus->Count("Board:Start(0)"), 1);
    EXPECT_TRUE(bus->Heard("MapTopBar:Hide"));
    // The board's interface waits where the board looks for it, its bars in.
    GameObject* boardUI = GameObject::FindGlobal("/GUI/BoardUI");
    ASSERT_NE(boardUI, nullptr);
    EXPECT_TRUE(boardUI->Find("TopBoardUI")->GetComponent<SidePanelScript>()->isShown);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    SceneManager::UnloadSceneAsync("game");
    Frames(5);
}

// The whole way in with the real board scene: level 1 picked on the map, Play pressed, and the board of the scene
// "game" built from what Play chose and started by the transition.
TEST_F(MapAndPauseTest, ALevelPickedOnTheMapStartsTheRealBoard) {
    auto level = MakeLevel(1, 1);
    test::FillPlainLevel(*level);
    WriteMaps({MakeMap(1, {level, MakeLevel(2, 1, 1)})});
    RegisterBoardScene();
    TapMapLevel(1);
    Seconds(1.0f);
    Tap(Window("StartGameWindow")->Find("WindowCont/PlayButton"));
    Seconds(6.0f);
    GameObject* holder = GameObject::FindGlobal("/Game/BoardInitializer");
    ASSERT_NE(holder, nullptr);
    BoardInitializer* init = holder->GetComponent<BoardInitializer>();
    ASSERT_NE(init->gameBoard, nullptr);
    EXPECT_EQ(init->gameBoard->currentState, GameBoard::GameState::Play);
    EXPECT_EQ(init->gameBoard->MovesLeft(), 12);
    // The board drives the interface it found at its path.
    EXPECT_EQ(GameObject::FindGlobal("/GUI/BoardUI")->GetComponent<GameUI>()->movesLeft->text(), "12");
    EventManager::Instance()->QueueEvent(BoardEvent("Destroy", 0, 0));
    Frames(5);
}

TEST_F(MapAndPauseTest, PauseResumesTheBoardOrLeavesTheLevelAsGivingUp) {
    GameObject* pause = Window("PauseWindow");
    EventManager::Instance()->QueueEvent(WindowEvent("PauseWindow", "Show", 1, 2, 7, 0));
    Seconds(0.6f);
    EXPECT_EQ(pause->GetComponent<PauseWindow>()->movesText->text(), "Moves left: 7");
    Tap(pause->Find("WindowCont/ResumeButton"));
    Seconds(0.6f);
    EXPECT_EQ(bus->Count("Board:Resume(0)"), 1);
    EXPECT_FALSE(pause->GetComponent<GUIWindow>()->isShown);
    // The back key resumes too.
    EventManager::Instance()->QueueEvent(WindowEvent("PauseWindow", "Show", 1, 2, 7, 0));
    Seconds(0.6f);
    runner->Script({{ScriptedInput::Key, runner->frame(), 0, {}, KeyCode::Escape}});
    Seconds(0.6f);
    EXPECT_EQ(bus->Count("Board:Resume(0)"), 2);
    // Leaving: back to the map and the same level's start window; the life stays spent.
    gm->SetLives(3);
    gm->SetLastLifeTime(Utils::GetUnixTimestamp());
    actions.clear();
    Seconds(1.0f);
    EventManager::Instance()->QueueEvent(WindowEvent("PauseWindow", "Show", 1, 2, 7, 0));
    Seconds(0.6f);
    Tap(pause->Find("WindowCont/LeaveButton"));
    Seconds(1.0f);
    EXPECT_EQ(bus->Count("Board:Resume(0)"), 2);
    EXPECT_TRUE(bus->Heard("Board:Destroy(0)"));
    EXPECT_TRUE(bus->Heard("MapManager:ShowCamera"));
    EXPECT_EQ(Window("StartGameWindow")->GetComponent<StartGameWindow>()->levelId, 2);
    EXPECT_EQ(gm->Lives(), 3);
    EXPECT_EQ(ActionCodes(), std::vector<int32_t>{Constants::ACTION_UPDATE_STATS});
    EXPECT_TRUE(FlowCalled("LevelFailed(1,2,Quit,0,1,0,false)"));
    EXPECT_FALSE(GameUtils::GameActive());
}

}  // namespace
}  // namespace zb
