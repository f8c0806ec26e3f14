// The out-of-moves window pressed with the scripted pointer: five more moves for exactly the price, nothing for less,
// one payment for a double click, the wheel's offer moving the button, and giving up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardGoals.h"
#include "config/Constants.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "gui/GUIServices.h"
#include "gui/GUIWindow.h"
#include "level/GameGoals.h"
#include "level/InitScript.h"
#include "level/OutOfMovesWindow.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb {
namespace {

class OutOfMovesWindowTest : public test::LevelEndTest {
  protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        win = OutOfMovesWindow::Build(scene.gui, scene.bg);
        ActionQueue::SetListener([this](const std::shared_ptr<ActionData>& a) { queued.push_back(a->action); });
        Frames(1);
    }
    void TearDown() override {
        ActionQueue::SetListener({});
        LevelEndTest::TearDown();
    }
    void Show(std::any goals = {}) {
        WindowEvent e(OutOfMovesWindow::kName, "Show", true, 1, 2, Callback());
        e.obj = std::move(goals);
        EventManager::Instance()->TriggerEvent(e);
        Seconds(0.5f);
        log->Clear();
    }
    GameObject* Plus5Button() const { return win->plus5Button->Find("Button"); }
    bool Shown() const { return win->gameObject()->GetComponent<GUIWindow>()->isShown; }
    int Count(int32_t action) const {
        int n = 0;
        for (int32_t a : queued) n += a == action;
        return n;
    }

    OutOfMovesWindow* win = nullptr;
    std::vector<int32_t> queued;
};

TEST_F(OutOfMovesWindowTest, FiveMovesForExactlyThePriceReachTheBoardAfterTheHide) {
    gm->SetCoins(900);
    Show();
    EXPECT_EQ(win->plus5Cost->text(), "900");
    Tap(Plus5Button());
    EXPECT_EQ(gm->Coins(), 0);
    EXPECT_EQ(Count(Constants::ACTION_PLUS5_MOVES), 1);
    EXPECT_TRUE(FlowCalled("CoinsSpent(plus5moves,900)"));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(log->Has("Board:Plus5Moves(0)"));  // 0.2 s after the hide starts
    Seconds(0.25f);
    EXPECT_TRUE(log->Has("Board:Plus5Moves(0)"));
    // The buy bars went back: the map's top bar out, the board's in.
    EXPECT_EQ(log->To("MapTopBar").back(), "Hide(0,0,0,0)");
    EXPECT_EQ(log->To("TopBoardUI").back(), "Show(0,0,0,0)");
}

TEST_F(OutOfMovesWindowTest, OneCoinShortBuysNothingAndTheWindowStays) {
    gm->SetCoins(899);
    Show();
    Tap(Plus5Button());
    Seconds(0.5f);
    EXPECT_EQ(gm->Coins(), 899);
    EXPECT_EQ(Count(Constants::ACTION_PLUS5_MOVES), 0);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(OutOfMovesWindowTest, ADoubleClickPaysOnce) {
    gm->SetCoins(5000);
    Show();
    const Vector2 at = scene.ScreenOf(Plus5Button());
    const int32_t f = runner->frame();
    runner->Script({{ScriptedInput::Press, f, 0, at},
                    {ScriptedInput::Release, f + 1, 0, at},
                    {ScriptedInput::Press, f + 2, 0, at},
                    {ScriptedInput::Release, f + 3, 0, at}});
    Seconds(0.5f);
    EXPECT_EQ(gm->Coins(), 4100);
    EXPECT_EQ(Count(Constants::ACTION_PLUS5_MOVES), 1);
    EXPECT_EQ(log->To("Board").size(), 1u);
    // Shown again for the next time the moves run out, it pays again.
    Show();
    Tap(Plus5Button());
    EXPECT_EQ(gm->Coins(), 3200);
}

// The board's goal list, as the board sends it, in the window's counters: what is left, a met goal ticked, the
// unused slots hidden; a second show redraws from its own list.
TEST_F(OutOfMovesWindowTest, TheGoalsStillOpenAreDrawnFromTheBoardsList) {
    BoardGoals board;
    board.type = Constants::GOAL_COLLECT;
    board.goals.push_back({Constants::TILE_OBJECT_MATCHABLE, 2, 3, 10});
    board.goals.push_back({Constants::TILE_OBJECT_MATCHABLE, 3, 0, 5});
    Show(board);
    GameGoals* view = win->goals->GetComponent<GameGoals>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->goals.size(), 4u);
    GameGoalItem* open = view->goals[0].get();
    GameGoalItem* met = view->goals[1].get();
    EXPECT_TRUE(open->gameObject()->activeSelf());
    EXPECT_EQ(open->amount->text(), "3");
    EXPECT_FALSE(open->tick->gameObject()->activeSelf());
    EXPECT_TRUE(met->tick->gameObject()->activeSelf());
    EXPECT_FALSE(view->goals[2]->gameObject()->activeSelf());

    board.goals.resize(1);
    board.goals[0].left = 7;
    Show(std::make_shared<BoardGoals>(board));
    EXPECT_EQ(win->goals->GetComponent<GameGoals>(), view);  // the same counters
    EXPECT_EQ(open->amount->text(), "7");
    EXPECT_FALSE(met->gameObject()->activeSelf());
    // No list with the show: the counters stay as they were.
    Show();
    EXPECT_EQ(open->amount->text(), "7");
}

TEST_F(OutOfMovesWindowTest, TheWheelsOfferShowsOnlyWhenTheWheelIsOnAndReady) {
    Show();
    EXPECT_FALSE(win->plusxButton->activeSelf());
    EXPECT_FLOAT_EQ(win->plus5Button->localPosition().y, OutOfMovesWindow::kPlus5YAlone);
    GUIServices& s = GUIServices::Instance();
    s.highestLevel[Constants::MAP_MAIN] = 8;
    s.activeWheel = true;
    s.lastWheelTime = 0;
    Show();
    EXPECT_TRUE(win->plusxButton->activeSelf());
    EXPECT_FLOAT_EQ(win->plus5Button->localPosition().y, OutOfMovesWindow::kPlus5YWithWheel);
}

TEST_F(OutOfMovesWindowTest, MovesWonOnTheWheelReachTheBoard) {
    Show();
    EventManager::Instance()->TriggerEvent(WindowEvent(OutOfMovesWindow::kName, "AddWheelMoves", 3, 0, 0, 0));
    Seconds(0.3f);
    EXPECT_TRUE(log->Has("Board:PlusXMoves(3)"));
    EXPECT_FALSE(Shown());
}

// With the map behind the level, and with a level played straight from start-up, whose map loads first (behind
// the loading text) so that the start window does not open over nothing.
TEST_F(OutOfMovesWindowTest, GivingUpKeepsTheLivesAndOpensTheSameLevelsStartWindowOverTheMap) {
    SceneManager::SetLoadFrames(3);
    SceneManager::Register("map_export", [] { test::FlowRecorder::Find()->mapLoaded = true; });
    for (bool mapThere : {true, false}) {
        SCOPED_TRACE(mapThere);
        InitScript::ResetStatics();
        InitScript::MAP_STARTED = mapThere;
        log->mapLoaded = mapThere;
        gm->SetLives(4);
        StoreResult(2, 0, 0, 3);
        GameFlowServices::Instance().clearCalls();
        queued.clear();
        std::any seen;
        OutOfMovesWindow::showGoals = [&seen](GameObject*, const std::any& goals) { seen = goals; };
        Show(std::string("the board's goals"));
        ASSERT_NE(std::any_cast<std::string>(&seen), nullptr);
        const auto& sounds = AudioMgr::Instance().calls();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PlaySound(game_lose)"), sounds.end());
        Tap(win->gameObject()->FindDeep("CloseButton"));
        Frames(2);
        EXPECT_EQ(log->Has("LoadingText:Show(0,0,0,0)"), !mapThere);
        if (!mapThere) {
            EXPECT_TRUE(log->To("StartGameWindow").empty());  // not before the map is up
            Frames(10);
            EXPECT_TRUE(log->Has("LoadingText:Hide(0,0,0,0)"));
        }
        EXPECT_EQ(gm->Lives(), 4);
        EXPECT_EQ(log->To("StartGameWindow"), (std::vector<std::string>{"Show(1,2,0,0)"}));
        EXPECT_TRUE(log->Has("Board:Destroy(0)"));
        EXPECT_TRUE(log->Has("MapManager:ShowCamera(0,0,0,0)"));
        EXPECT_TRUE(FlowCalled("LevelFailed(1,2,OutOfMoves,0,4,3,false)"));
        EXPECT_TRUE(FlowCalled("ShowVideoAd()"));
        EXPECT_EQ(Count(Constants::ACTION_UPDATE_STATS), 1);
        EXPECT_FALSE(Shown());
        Seconds(1.0f);
    }
}

}  // namespace
}  // namespace zb
