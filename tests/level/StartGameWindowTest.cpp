// The level's start window pressed with the scripted pointer: what it shows, ticking boosters (an empty one through
// the power-up shop) and "Play" across lives, cleared and uncleared levels and tutorial levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/Constants.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "gui/BuyPowerupWindow.h"
#include "level/BoardInitializer.h"
#include "level/GameGoals.h"
#include "level/LevelArt.h"
#include "level/StartGameWindow.h"
#include "level/TutorialHooks.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb {
namespace {

class StartGameWindowTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        WriteMaps({MakeMap(1, {MakeLevel(1, 7), MakeLevel(2, 7, 1), MakeLevel(3, 7, 2), MakeLevel(4, 7, 3)})});
        WritePets({{1, {{2, 3}}}});  // level 2 holds a band aid for three stars
        TutorialHooks::Clear();
        LevelStartValues::Clear();
        AllTutorialsDone();
        window = StartGameWindow::Build(gui, bg);
        // Levels 1 and 2 done: every booster (unlocked at its id's level) is open.
        SetResult(1, 3, 1);
        SetResult(2, 1, 4);
    }
    void TearDown() override {
        TutorialHooks::Clear();
        LevelStartValues::Clear();
        LevelFlowTest::TearDown();
    }
    void ShowLevel(int32_t levelId) {
        EventManager::Instance()->QueueEvent(WindowEvent("StartGameWindow", "Show", true, 1, levelId, Callback()));
        Seconds(1.0f);
    }
    GameObject* Booster(int32_t i) { return window->powerups[static_cast<size_t>(i)]->gameObject(); }
    GameObject* PlayButton() { return window->gameObject()->Find("WindowCont/PlayButton"); }
    void SetResult(int32_t levelId, int32_t stars, int32_t tries) {
        auto r = gm->GetLevel(1, levelId);
        r->stars = stars;
        r->tries = tries;
        gm->UpdateLevel(r);
    }
    void SetStock(int32_t id, int32_t amount) {
        auto s = gm->GetPowerup(id);
        s->amount = amount;
        gm->UpdatePowerup(s);
    }
    StartGameWindow* window = nullptr;
};

TEST_F(StartGameWindowTest, ShowsTheLevelItsStarsAndTheBandAidStillToCollect) {
    ShowLevel(2);
    EXPECT_EQ(window->title->text(), "Level 2");
    EXPECT_TRUE(window->stars[0]->gameObject()->activeSelf());
    EXPECT_FALSE(window->stars[1]->gameObject()->activeSelf());
    EXPECT_FALSE(window->bandAids[0]->gameObject()->activeSelf());
    EXPECT_TRUE(window->bandAids[2]->gameObject()->activeSelf());  // three stars for the band aid
    EXPECT_EQ(TutorialHooks::notices.back(), "StartGame(2)");
    EXPECT_EQ(window->powerups[0]->amountText->text(), "2");
}

// The level's goals, as the level's interface draws them: one counter per goal with the goal tile's picture and the
// amount the level asks for; an all-on-screen goal (amount 0) shows its picture without a count; a goal met shows no
// tick before the level starts; another level redraws the row; a level the tables do not hold shows no goals.
TEST_F(StartGameWindowTest, ShowsTheLevelsGoalsWithTheirPicturesAndCounts) {
    using C = Constants;
    const auto goals = [](std::shared_ptr<Level> level, std::vector<std::array<int32_t, 3>> list) {
        level->goalType = C::GOAL_COLLECT;
        level->goalParams = std::make_shared<std::vector<RecordPtr<C::GoalParam>>>();
        for (const auto& [id, type, count] : list)
            level->goalParams->push_back(std::make_shared<C::GoalParam>(id, type, count));
        return level;
    };
    WriteMaps(
        {MakeMap(1, {MakeLevel(1, 7),
                     goals(MakeLevel(2, 7, 1), {{C::TILE_OBJECT_MATCHABLE, 3, 15}, {C::TILE_OBJECT_MATCHABLE, 4, 15}}),
                     goals(MakeLevel(3, 7, 2), {{40, 0, 0}})})});
    struct Slot {
        bool shown;
        int32_t id = 0, type = 0;
        const char* count = "";  // "" when no count shows
    };
    const auto expect = [&](const std::vector<Slot>& slots) {
        GameGoals* view = window->goals.get();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->goals.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k + 1));
            GameGoalItem* item = view->goals[k].get();
            const Slot want = k < slots.size() ? slots[k] : Slot{false};
            EXPECT_EQ(item->gameObject()->activeSelf(), want.shown);
            if (!want.shown) continue;
            ASSERT_EQ(item->cont->children().size(), 1u);
            EXPECT_EQ(item->cont->children()[0]->name(), LevelArt::TilePictureName(want.id, want.type));
            const bool counted = *want.count != 0;
            EXPECT_EQ(item->amount->gameObject()->activeSelf(), counted);
            if (counted) {
                EXPECT_EQ(item->amount->text(), want.count);
            }
            EXPECT_FALSE(item->tick->gameObject()->activeSelf());
        }
    };
    ShowLevel(2);
    EXPECT_TRUE(window->goals->gameObject()->activeInHierarchy());
    expect({{true, C::TILE_OBJECT_MATCHABLE, 3, "15"}, {true, C::TILE_OBJECT_MATCHABLE, 4, "15"}});
    Send("StartGameWindow", "Hide");
    Seconds(1.0f);
    ShowLevel(3);
    expect({{true, 40, 0}});
    Send("StartGameWindow", "Hide");
    Seconds(1.0f);
    ShowLevel(99);
    EXPECT_FALSE(window->goals->gameObject()->activeSelf());
}

TEST_F(StartGameWindowTest, AnEmptyBoosterOpensTheShopAndIsTickedOnceBought) {
    BuyPowerupWindow::Build(gui, bg);
    SetStock(2, 0);
    gm->SetCoins(1000);
    ShowLevel(1);
    EXPECT_TRUE(window->powerups[1]->amountIcon->gameObject()->activeSelf());  // the "buy" icon of an empty stock
    Tap(Booster(1));
    Seconds(0.6f);
    EXPECT_FALSE(window->powerups[1]->isChecked);
    EXPECT_EQ(TutorialHooks::notices.back(), "PowerupUnchecked(2)");
    Tap(gui->Find("BuyPowerupWindow/WindowCont/BuyButton"));
    Seconds(0.8f);  // the dimming has gone back behind the start window
    EXPECT_EQ(Stock(2), 3);
    EXPECT_TRUE(window->powerups[1]->isChecked);
    // A ticked booster unticks; an unticked one with stock ticks.
    Tap(Booster(1));
    EXPECT_FALSE(window->powerups[1]->isChecked);
    Tap(Booster(0));
    EXPECT_TRUE(window->powerups[0]->isChecked);
    EXPECT_EQ(TutorialHooks::notices.back(), "PowerupChecked(1)");
    // Shown again, every booster is unticked.
    Send("StartGameWindow", "Hide");
    Seconds(1.0f);
    ShowLevel(1);
    EXPECT_FALSE(window->powerups[0]->isChecked);
}

struct PlayCase {
    const char* name;
    int32_t lives;
    int32_t stars, tries;  // the stored result of level 3
    bool tutorialToDo, powerupTutorial;
    bool stockFellToZero;  // booster 3 ticked, then its stock went to 0 before "Play"
    int32_t currentTry;
    int32_t livesAfter;
    bool refillClockStarts;
    std::vector<int32_t> boosters;
};

TEST_F(StartGameWindowTest, PlaySetsTheStartValuesAndSpendsBoostersAndALife) {
    const std::vector<PlayCase> cases = {
        {"full lives, uncleared", 5, 0, 2, false, false, false, 3, 4, true, {1, 3}},
        {"three lives, cleared", 3, 2, 6, false, false, false, -1, 2, false, {1, 3}},
        {"no lives", 0, 0, 0, false, false, false, 1, 0, false, {1, 3}},
        {"level tutorial to do", 5, 0, 0, true, false, false, 1, 4, true, {}},
        {"power-up tutorial level", 4, 0, 0, false, true, false, 1, 3, false, {}},
        {"ticked stock fell to 0", 2, 0, 0, false, false, true, 1, 1, false, {1}},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Init(GameData::Default());
        AllTutorialsDone();
        SetResult(1, 3, 1);
        SetResult(2, 1, 1);
        SetResult(3, c.stars, c.tries);
        gm->SetLives(c.lives);
        gm->SetLastLifeTime(1000);
        TutorialHooks::Clear();
        if (c.tutorialToDo) TutorialHooks::levelTutorials[3] = 42;
        if (c.powerupTutorial) TutorialHooks::powerupTutorialLevels.insert(3);
        actions.clear();
        bus->Clear();
        ShowLevel(3);
        Tap(Booster(0));
        Tap(Booster(2));
        if (c.stockFellToZero) SetStock(3, 0);
        const int32_t stock1 = Stock(1), stock3 = Stock(3);
        Tap(PlayButton());
        Frames(2);
        EXPECT_EQ(LevelStartValues::LEVEL->id, 3);
        EXPECT_EQ(LevelStartValues::CURRENT_TRY, c.currentTry);
        EXPECT_EQ(LevelStartValues::BOOSTERS, c.boosters);
        const bool spent = !c.boosters.empty();
        EXPECT_EQ(Stock(1), stock1 - (spent ? 1 : 0));
        EXPECT_EQ(Stock(3), stock3 - (c.boosters.size() == 2 ? 1 : 0));
        std::vector<int32_t> codes(c.boosters.size(), Constants::ACTION_POWERUP_USED);
        codes.push_back(Constants::ACTION_LEVEL_STARTED);
        EXPECT_EQ(ActionCodes(), codes);
        EXPECT_EQ(actions.back().intParam1, 1);
        EXPECT_EQ(actions.back().intParam2, 3);
        EXPECT_EQ(gm->Stats()->BoostersUsed(), static_cast<int32_t>(c.boosters.size()));
        EXPECT_EQ(gm->Lives(), c.livesAfter);
        if (c.refillClockStarts) {
            EXPECT_NEAR(gm->LastLifeTime(), Utils::GetUnixTimestamp(), 2);
        } else {
            EXPECT_EQ(gm->LastLifeTime(), 1000);
        }
        EXPECT_TRUE(bus->Heard("Transition:Show"));
        EXPECT_TRUE(bus->Heard("StartGameWindow:Hide"));
        EXPECT_EQ(GameUtils::ActiveGameMapId(), 1);
        EXPECT_EQ(GameUtils::ActiveGameId(), 3);
        Seconds(1.0f);
    }
}

// The board scene builds from what Play chose: a board left over from the last level must not be what it reads.
TEST_F(StartGameWindowTest, PlaysLevelTryAndBoostersReachTheBoard) {
    BoardInitializer::LEVEL.reset();
    BoardInitializer::CURRENT_TRY = 7;
    BoardInitializer::BOOSTERS = {2};
    SetResult(3, 0, 2);
    ShowLevel(3);
    Tap(Booster(0));
    Tap(Booster(2));
    Tap(PlayButton());
    Frames(2);
    ASSERT_NE(BoardInitializer::LEVEL, nullptr);
    EXPECT_EQ(BoardInitializer::LEVEL->id, 3);
    EXPECT_NE(BoardInitializer::LEVEL_SET, nullptr);
    EXPECT_EQ(BoardInitializer::CURRENT_TRY, 3);
    EXPECT_EQ(BoardInitializer::BOOSTERS, (std::vector<int32_t>{1, 3}));
    Seconds(1.0f);
}

// Play pressed twice before the window's hide lands starts the level once: one life and one of each ticked booster
// spent, one transition and one "LevelStarted". Two clicks in one frame (the window's buttons switch off only when
// its queued hide arrives, a frame later), two fingers (the second down as the first lifts) and a quick double
// click through the scripted pointer; shown again, the window plays again.
TEST_F(StartGameWindowTest, PlayPressedTwiceBeforeTheHideStartsTheLevelOnce) {
    using In = ScriptedInput;
    struct Case {
        const char* name;
        std::function<void()> pressTwice;
    };
    auto pointer = [this](std::vector<std::tuple<In::Kind, int32_t, int32_t>> steps) {
        return [this, steps] {
            const Vector2 at = ScreenOf(PlayButton());
            const int32_t f = runner->frame();
            std::vector<ScriptedInput> script;
            for (const auto& [kind, frame, finger] : steps) script.push_back({kind, f + frame, finger, at});
            runner->Script(script);
            Frames(4);
        };
    };
    const std::vector<Case> cases = {
        {"two clicks in one frame",
         [this] {
             // What two presses in one frame come to: the button's click twice before the frame ends.
             UIItem* play = PlayButton()->GetComponent<UIItem>();
             play->SimulateClick();
             play->SimulateClick();
             Frames(2);
         }},
        {"two fingers", pointer({{In::Press, 0, 0}, {In::Release, 1, 0}, {In::Press, 1, 1}, {In::Release, 2, 1}})},
        {"double click", pointer({{In::Press, 0, 0}, {In::Release, 1, 0}, {In::Press, 2, 0}, {In::Release, 3, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->SetLives(5);
        SetStock(1, 2);
        ShowLevel(3);
        Tap(Booster(0));
        actions.clear();
        bus->Clear();
        GameFlowServices::Instance().clearCalls();
        c.pressTwice();
        Seconds(1.0f);
        EXPECT_EQ(gm->Lives(), 4);
        EXPECT_EQ(Stock(1), 1);
        EXPECT_EQ(ActionCodes(),
                  (std::vector<int32_t>{Constants::ACTION_POWERUP_USED, Constants::ACTION_LEVEL_STARTED}));
        EXPECT_EQ(bus->Count("Transition:Show"), 1);
        EXPECT_EQ(std::count_if(FlowCalls().begin(), FlowCalls().end(),
                                [](const std::string& l) { return l.rfind("LevelStarted(", 0) == 0; }),
                  1);
        // Shown again, Play acts again.
        ShowLevel(3);
        Tap(PlayButton());
        EXPECT_EQ(gm->Lives(), 3);
        EXPECT_EQ(bus->Count("Transition:Show"), 2);
        Seconds(1.0f);
    }
}

TEST_F(StartGameWindowTest, ALockedBoosterIsNeitherTickedNorSold) {
    gm->Init(GameData::Default());  // nothing done: the highest unlocked level is 1
    SetStock(2, 0);
    ShowLevel(1);
    EXPECT_TRUE(window->powerups[0]->lockedCont->activeSelf() == false);
    EXPECT_TRUE(window->powerups[2]->lockedCont->activeSelf());
    Tap(Booster(2));
    Tap(Booster(1));
    EXPECT_FALSE(window->powerups[2]->isChecked);
    EXPECT_FALSE(bus->Heard("BuyPowerupWindow:Show"));
    Tap(Booster(0));
    EXPECT_TRUE(window->powerups[0]->isChecked);
}

TEST_F(StartGameWindowTest, ALevelTheTablesDoNotHoldStartsNothing) {
    ShowLevel(99);
    Tap(PlayButton());
    EXPECT_EQ(gm->Lives(), 5);
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(bus->Heard("Transition:Show"));
}

}  // namespace
}  // namespace zb
