// The cafe's tutorials driven by the moments the cafe sends, sent here as the cafe sends them: one table per tutorial
// (tests/level/CafeTutorialTables.h: a moment, the commands sent at once and on the next frame, the bubble,
// highlight and hand left, the step, the done mark and pet 1's mood), when each is active, the restart that starts a
// run again, and the accessories a player owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "gui/PetAccTutorial.h"
#include "gui/PetCrackersTutorial.h"
#include "gui/PetPlayTutorial.h"
#include "gui/PetUnlockTutorial.h"
#include "gui/ResetHappinessTutorial.h"
#include "level/EndGameWindow.h"
#include "tests/level/CafeTutorialFixture.h"
#include "tests/level/CafeTutorialTables.h"
#include "tests/support/LevelScene.h"

namespace zb::test {
namespace {

using C = Constants;
using R = GUITutorials;
using namespace CafeTables;

// ------------------------------------------------------------------------------------------------ PetUnlockTutorial

class PetUnlockTutorialTest : public CafeTutorialTest {
  protected:
    // The starting mood of 300 with no needs gives the tutorial something to change: a test that
    // later finds hunger and dirt on the pet knows the tutorial put them there. Level 2 is the
    // first level at which this tutorial starts.
    void SetUp() override {
        CafeTutorialTest::SetUp();
        UnlockUpTo(2);
        SetMood(300, C::PET_STATE_NONE);
    }
    PetUnlockTutorial* Unlock() { return Tutorial<PetUnlockTutorial>(R::TUTORIAL_PET_UNLOCK); }
};

TEST_F(PetUnlockTutorialTest, FeedingThenWashingThenBackToTheMap) {
    Run<PetUnlockTutorial>(CafeTables::Unlock(), Unlock(), R::TUTORIAL_PET_UNLOCK);
    // Checks only that these five reports were made. Their order and any further reports are left
    // open here, and the step is streamed so that a failure says which one is missing.
    for (const char* step : {"TutorialStep(10002,2)", "TutorialStep(10002,3)", "TutorialStep(10002,4)",
                             "TutorialStep(10002,7)", "TutorialDone(10002)"})
        EXPECT_TRUE(Analytics(step)) << step;
    // The cafe opening and the feeding each tell the server of the step; the end is the done mark.
    std::vector<int32_t> codes = ActionCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), C::ACTION_TUTORIAL_ACTION), 2);

    // Half a second after the map is back, the highest level's start window.
    bus->Clear();
    // The two waits bracket the half second: at 0.4 s the window must not have been asked for, at
    // 0.6 s it must. The bus is cleared first so that nothing heard during the table run can
    // count.
    Seconds(0.4f);
    EXPECT_FALSE(bus->Heard("StartGameWindow:Show"));
    Seconds(0.2f);
    EXPECT_TRUE(bus->Has("StartGameWindow:Show(1,2,0,0)"));
}

TEST_F(PetUnlockTutorialTest, ACancelledWashDragShowsOneScrubbingHandNotTwo) {
    // Plays the feeding and goes on to step 5, where the scrubbing hand is up. The two ASSERTs
    // stop the test here if that state is not reached, since the cancels below would then prove
    // nothing.
    for (const char* m : {"PetCafeOpen", "PetSelected", "PetActionStarted", "PetActionFinished"}) Do(m);
    Do("Continue");
    ASSERT_EQ(Unlock()->step, 5);
    ASSERT_EQ(HandsShown(), 1);
    // Cancelled with and without a drag reported first: each time the one hand starts over.
    for (const char* m :
         {"PetActionCancelProgress", "PetActionDragStarted", "PetActionCancelProgress", "PetActionCancelProgress"}) {
        Do(m);
        Seconds(0.3f);  // a hand replaced has faded and gone
        // Counts the hand components under the container instead of asking for its current hand,
        // so a hand that was replaced but never removed is found too. At most one is allowed in
        // the loop, because none need be there while a drag is under way; after the last cancel
        // there must be exactly one.
        EXPECT_LE(cont->gameObject()->GetComponentsInChildren<TutorialGUIHand>().size(), 1u) << m;
    }
    EXPECT_EQ(HandsShown(), 1);
    // The scrubbing path: seven points over the pet, a pass of 1.5 s.
    TutorialGUIHand* hand = cont->hand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->points.size(), 7u);
    EXPECT_FLOAT_EQ(hand->PassTime(), 1.5f);
    const float w = GUIManager::Instance()->VirtualWidth(), h = GUIManager::Instance()->VirtualHeight();
    // Y runs downwards as negative numbers, so the pet's centre is (w/2, -h/2). The path starts
    // 320 above it; the second point is 170 left and 100 - 60 = 40 above, and the last mirrors
    // that at 170 right and 40 below.
    EXPECT_EQ(hand->points.front(), Vector3(w / 2, 320 - h / 2, 0));
    EXPECT_EQ(hand->points[1], Vector3(w / 2 - 50 - 120, -h / 2 + 100 - 60, 0));
    EXPECT_EQ(hand->points.back(), Vector3(w / 2 + 50 + 120, -h / 2 - 100 + 60, 0));
}

TEST_F(PetUnlockTutorialTest, ARestartUnderWayWaitsForTheCafeAgainAndSetsTheMoodAgain) {
    for (const char* m : {"PetCafeOpen", "PetSelected", "PetActionStarted"}) Do(m);
    Restart();
    // Set after the restart and different from SetUp's 300, so the 200 read below shows that the
    // restart and the finished action left the mood alone.
    SetMood(200, C::PET_STATE_NONE);
    EXPECT_EQ(Unlock()->step, 0);
    // A moment that belongs to the run before the restart. At step 0 the tutorial waits for the
    // cafe to open, so this one must change nothing.
    Do("PetActionFinished");
    EXPECT_EQ(gm->PetHappiness()->happiness, 200);
    Do("PetCafeOpen");
    EXPECT_EQ(BubbleText(), kTapDaisy);
    EXPECT_EQ(gm->PetHappiness()->happiness, C::INITIAL_HAPPINESS);
    EXPECT_EQ(gm->GetPet(1)->state, kHungryDirty);
}

// ------------------------------------------------------------------------------------------------ PetPlayTutorial

class PetPlayTutorialTest : public CafeTutorialTest {
  protected:
    // Both conditions for this tutorial are met here: level 5 is the lowest level at which it
    // starts, and the first visit's tutorial must be done, or that one would answer the cafe's
    // opening instead.
    void SetUp() override {
        CafeTutorialTest::SetUp();
        UnlockUpTo(5);
        Done(R::TUTORIAL_PET_UNLOCK);
        SetMood(300, kAllNeeds);
    }
    PetPlayTutorial* Play() { return Tutorial<PetPlayTutorial>(R::TUTORIAL_PET_PLAY); }
};

TEST_F(PetPlayTutorialTest, PlayingWithDaisyThenTheMapSwitchIcon) {
    Run<PetPlayTutorial>(CafeTables::Play(), Play(), R::TUTORIAL_PET_PLAY);
}

TEST_F(PetPlayTutorialTest, TheMapSwitchHighlightSitsOnTheIconAtTheBottomLeft) {
    // The highlight on the map switch comes only at the end of the run, after the pet is
    // deselected, so all the earlier moments have to be played first.
    for (const char* m : {"PetCafeOpen", "PetSelected", "PetActionStarted", "PetActionFinished"}) Do(m);
    Do("Continue");
    Do("PetDeselected");
    ASSERT_TRUE(cont->tutorialHighlight);
    // The expected place is worked out from the container's own corner and not from fixed screen
    // coordinates, so the check is on the offset alone: 147 to the right and 144 up.
    const Vector3 corner = GUIPosition::GetPosition(cont->gameObject(), ScreenPosition::BottomLeft);
    const Vector3 at = cont->tutorialHighlight->gameObject()->localPosition();
    EXPECT_NEAR(at.x, corner.x + 147, 0.01f);
    EXPECT_NEAR(at.y, corner.y + 144, 0.01f);
}

// ------------------------------------------------------------------------------------------------ PetCrackersTutorial

class PetCrackersTutorialTest : public CafeTutorialTest {};

TEST_F(PetCrackersTutorialTest, ShownOverTheFirstWinWithCrackersFromLevelThree) {
    UnlockUpTo(4);
    auto* t = Tutorial<PetCrackersTutorial>(R::TUTORIAL_PET_CRACKERS);
    // The rows build on each other: one tutorial object lives through the whole table, so a row's
    // result depends on the wins before it. No row may send a command, either at once or on the
    // next frame.
    for (const CrackersRow& r : Crackers()) {
        SCOPED_TRACE(r.what);
        const CafeHeard h = Do(r.what);
        EXPECT_TRUE(h.now.empty() && h.next.empty());
        EXPECT_EQ(BubbleText(), r.bubble);
        EXPECT_EQ(gm->IsTutorialDone(R::TUTORIAL_PET_CRACKERS), r.done);
        // The shown flag and the bubble must agree in each row; a flag left set after the bubble
        // has gone would fail here.
        EXPECT_EQ(t->isShown, !r.bubble.empty());
    }
}

TEST_F(PetCrackersTutorialTest, TheHighlightLiesOnTheEndWindowsCrackers) {
    UnlockUpTo(3);
    Do("Won 3 with 1 crackers");
    ASSERT_TRUE(cont->tutorialHighlight);
    const Vector3 anchor = GUIPosition::GetPosition(cont->gameObject(), ScreenPosition::MobileWindowCont);
    const Vector3 at = cont->tutorialHighlight->gameObject()->localPosition();
    EXPECT_NEAR(at.x, anchor.x + 540, 0.01f);
    // The window's content offset is asked for when the check is made, as the highlight has to
    // follow the content wherever the window places it. The 940 is counted downwards from there,
    // hence the subtraction.
    EXPECT_NEAR(at.y, anchor.y - (EndGameWindow::GetContOffset() + 940), 0.01f);
}

// ------------------------------------------------------------------------------------------------
// ResetHappinessTutorial

class ResetHappinessTutorialTest : public CafeTutorialTest {
  protected:
    void TearDown() override {
        // The hook is static and outlives the test, while the function put in it refers to the
        // test's local variables. It must be emptied before another test can call it.
        ResetHappinessTutorial::sendActions = nullptr;
        CafeTutorialTest::TearDown();
    }
};

TEST_F(ResetHappinessTutorialTest, MarkedDoneAndSentBeforeThePetChangesAndOnlyOnce) {
    UnlockUpTo(20);  // past the levels that teach power-ups at their start
    Done(R::TUTORIAL_PET_UNLOCK);
    Done(R::TUTORIAL_PET_PLAY);
    SetMood(900, C::PET_STATE_NONE);
    struct Seen {
        bool done;
        int32_t happiness;
        std::vector<int32_t> codes;
    };
    std::vector<Seen> sends;
    // Takes a picture of the game at the very moment of the send. Checking afterwards could not
    // show the order: here the done mark must be set while the happiness is still 900, which
    // becomes 0 only after the send.
    ResetHappinessTutorial::sendActions = [&] {
        sends.push_back(
            {gm->IsTutorialDone(R::TUTORIAL_RESET_HAPPINESS), gm->PetHappiness()->happiness, ActionCodes()});
    };
    // Drops what the preparation above may have queued, so the codes seen at the send come from
    // starting the level.
    actions.clear();
    const CafeHeard h = Do("Start 20");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_TRUE(sends[0].done);
    EXPECT_EQ(sends[0].happiness, 900);
    // The step's action, then the done mark, both queued before the send.
    EXPECT_EQ(sends[0].codes, (std::vector<int32_t>{C::ACTION_TUTORIAL_ACTION, C::ACTION_TUTORIAL_DONE}));
    EXPECT_EQ(gm->PetHappiness()->happiness, 0);
    EXPECT_EQ(gm->GetPet(1)->state, kAllNeeds);
    EXPECT_EQ(h.now, ResetHappiness()[0].now);
    EXPECT_EQ(h.next, ResetHappiness()[0].next);
    EXPECT_EQ(BubbleText(), "");

    // The level left at once and the next one started: it has run.
    SetMood(500, C::PET_STATE_NONE);
    // A second start with a fresh mood of 500: had the tutorial run again, there would be a second
    // send and the happiness would be back at 0.
    Do("Start 19");
    EXPECT_EQ(sends.size(), 1u);
    EXPECT_EQ(gm->PetHappiness()->happiness, 500);
}

// ------------------------------------------------------------------------------------------------ activity

class CafeTutorialsActivityTest : public CafeTutorialTest {};

TEST_F(CafeTutorialsActivityTest, EachStartsOnlyOnceItsLevelAndItsPrerequisiteAreThere) {
    struct Case {
        const char* name;
        int32_t highest;
        std::vector<int32_t> done;
        std::vector<const char*> moments;
        std::string bubble;
    };
    // The cases lie on both sides of each limit: the first visit at level 2 but not 1, playing at
    // 5 but not 4, the hat at 2 but not 1. At level 8 with nothing done, the level would allow
    // playing, but its prerequisite is missing, so the first visit's bubble appears.
    const std::vector<Case> cases = {
        {"the cafe before level 2", 1, {}, {"PetCafeOpen"}, ""},
        {"the cafe at level 2", 2, {}, {"PetCafeOpen"}, kTapDaisy},
        {"playing at level 8 before the first visit is done", 8, {}, {"PetCafeOpen"}, kTapDaisy},
        {"playing at level 4", 4, {R::TUTORIAL_PET_UNLOCK}, {"PetCafeOpen"}, ""},
        {"playing at level 5",
         5,
         {R::TUTORIAL_PET_UNLOCK},
         {"PetCafeOpen"},
         "You can play with Daisy anytime you want!"},
        {"crackers before level 3", 2, {R::TUTORIAL_PET_UNLOCK}, {"Won 2 with 3 crackers"}, ""},
        {"the hat before level 2", 1, {}, {"Won 2", "AccessoriesWindow"}, ""},
        {"the hat at level 2", 2, {}, {"Won 2", "AccessoriesWindow"}, "I bet this top hat will make Daisy happy :)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new game and new tutorials, as done marks and steps from the case
        // before would decide whether a tutorial starts.
        gm->Init(GameData::Default());
        GUITutorials::Reset();
        UnlockUpTo(c.highest);
        for (int32_t id : c.done) Done(id);
        for (const char* m : c.moments) Do(m);
        EXPECT_EQ(BubbleText(), c.bubble);
        // Clears what the case left on screen and gives it 30 frames to go, so that the next case
        // starts with an empty container.
        cont->CloseHighlight();
        cont->HideTutorialHand();
        Frames(30);
    }
}

TEST_F(CafeTutorialsActivityTest, TheMoodIsResetOnlyAfterPlayingIsDone) {
    UnlockUpTo(8);
    Done(R::TUTORIAL_PET_UNLOCK);
    SetMood(700, C::PET_STATE_NONE);
    // The same moment is sent twice and only the done mark for playing is set in between, so the
    // change from 700 to 0 can come from nothing else.
    Do("Start 8");
    EXPECT_EQ(gm->PetHappiness()->happiness, 700);
    Done(R::TUTORIAL_PET_PLAY);
    Do("Start 8");
    EXPECT_EQ(gm->PetHappiness()->happiness, 0);
}

// ------------------------------------------------------------------------------------------------ PetAccTutorial

class PetAccTutorialTest : public CafeTutorialTest {
  protected:
    void SetUp() override {
        CafeTutorialTest::SetUp();
        UnlockUpTo(3);
        // The note that the price was given is kept in the preferences, outside the game data, so
        // a new game does not remove it. Left from an earlier test, it would hold back the coins
        // these tests expect.
        Prefs::DeleteKey(PetAccTutorial::kPriceGivenKey);
        // Too few for the hat, which costs 50: the tutorial's gift brings the player to 10 + 50 =
        // 60.
        gm->SetCoins(10);
    }
    // Replaces both lists and stores them. This is not a purchase: no coins are taken and no
    // moment is sent, so a test that plays a buy has to do both itself.
    void Own(std::vector<int32_t> owned, std::vector<int32_t> worn) {
        auto acc = gm->GetPetAccessories(1);
        acc->accessoriesOwned = std::move(owned);
        acc->accessoriesActive = std::move(worn);
        gm->UpdatePetAccessories(acc);
    }
    std::vector<int32_t> Owned() { return gm->GetPetAccessories(1)->accessoriesOwned; }
    std::vector<int32_t> Worn() { return gm->GetPetAccessories(1)->accessoriesActive; }
    PetAccTutorial* Acc() { return Tutorial<PetAccTutorial>(R::TUTORIAL_ACCESSORIES); }
    bool Played(const std::string& sound) const {
        const auto& c = AudioMgr::Instance().calls();
        return std::find(c.begin(), c.end(), "PlaySound(" + sound + ")") != c.end();
    }
};

TEST_F(PetAccTutorialTest, TheHatsPriceGivenThenPutOnAfterItIsBought) {
    // Accessory 2 stands for something other than the hat, which is accessory 1. It lets the test
    // tell owning from wearing when the tutorial undresses the pet.
    Own({2}, {2});
    const std::vector<CafeTables::AccRow> rows = CafeTables::Acc();
    PetAccTutorial* t = Acc();
    ASSERT_NE(t, nullptr);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].row.what);
        // Runs the table one row at a time on the same tutorial, so that coins and accessories can
        // be checked after each moment and not just at the end.
        Run<PetAccTutorial>({rows[i].row}, t, R::TUTORIAL_ACCESSORIES);
        EXPECT_EQ(gm->Coins(), rows[i].coins);
        // What the player owns stays owned; only what she wears comes off once the tutorial runs.
        EXPECT_EQ(Owned(), std::vector<int32_t>{2});
        // For the first two rows the pet still wears accessory 2; from the third on it wears
        // nothing, while the owned list stays the same.
        EXPECT_EQ(Worn(), i < 2 ? std::vector<int32_t>{2} : std::vector<int32_t>{});
    }
    EXPECT_TRUE(Played("change_hat"));
}

TEST_F(PetAccTutorialTest, APlayerWhoOwnsTheHatKeepsItAndTheTutorialIsDoneUnrun) {
    Own({1, 2}, {1});
    // The win alone settles it: the tutorial is marked done without a command, so opening the
    // window afterwards brings no bubble and no coins, and the 10 stay 10.
    const CafeHeard h = Do("Won 2");
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_ACCESSORIES));
    EXPECT_TRUE(h.now.empty() && h.next.empty());
    Do("AccessoriesWindow");
    EXPECT_EQ(BubbleText(), "");
    EXPECT_EQ(gm->Coins(), 10);
    EXPECT_EQ(Owned(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Worn(), std::vector<int32_t>{1});
}

TEST_F(PetAccTutorialTest, TheHatBoughtBetweenTheWinAndTheWindowEndsIt) {
    Do("Won 2");
    // The win has already set the tutorial going when the hat turns up, so ownership has to be
    // looked at again when the window opens. Then it ends without the gift and leaves the hat on.
    Own({1}, {1});
    Do("AccessoriesWindow");
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_ACCESSORIES));
    EXPECT_EQ(gm->Coins(), 10);
    EXPECT_EQ(Worn(), std::vector<int32_t>{1});
}

TEST_F(PetAccTutorialTest, ARestartBeforeBuyingGivesThePriceNoSecondTimeAndTheHatStaysAffordable) {
    Do("Won 2");
    Do("AccessoriesWindow");
    ASSERT_EQ(gm->Coins(), 60);
    // Two rounds, to show that the note of the gift lasts beyond a single restart. Each goes from
    // step 0 back to step 2 with the coins at 60; a repeated gift would make them 110.
    for (int round = 0; round < 2; ++round) {
        Restart();
        EXPECT_EQ(Acc()->step, 0);
        Do("Won 3");
        Do("AccessoriesWindow");
        EXPECT_EQ(Acc()->step, 2);
        EXPECT_EQ(BubbleText(), "I bet this top hat will make Daisy happy :)");
        EXPECT_EQ(gm->Coins(), 60);
    }
    // Bought now, the run goes on to its end.
    gm->SetCoins(gm->Coins() - 50);
    Own({1}, {1});
    Do("AccessoryBoughtTutorial");
    Do("Continue");
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_ACCESSORIES));
    EXPECT_EQ(gm->Coins(), 10);
}

TEST_F(PetAccTutorialTest, ABuyReportedAtAnotherStepEndsIt) {
    Do("Won 2");
    // The accessories window was never opened, so the tutorial is not at the step that waits for a
    // buy. It ends with the done mark instead of staying open.
    Do("AccessoryBoughtTutorial");
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_ACCESSORIES));
    EXPECT_EQ(BubbleText(), "");
}

// ------------------------------------------------------------------------------------------------ the end window's
// hook

class EndGameWindowAccessoryTest : public CafeTutorialTest {
  protected:
    void SetUp() override {
        CafeTutorialTest::SetUp();
        // Emptied so that the check in the test below proves the hook was set again afterwards,
        // and not left over from an earlier test.
        EndGameWindow::isAccessoriesTutorialActive = nullptr;
        win = EndGameWindow::Build(scene.gui, scene.bg);
        InitScript::MAP_STARTED = true;
        bus->mapLoaded = true;
        Frames(1);
    }
    // Wins level 3 for the first time (no accessory unlocks there) and lets the window's queue run out.
    bool AnnouncesTheHat() {
        // The window's earlier announcements are forgotten first; without this, the first case's
        // hat would be found again in the cases after it.
        bus->Clear();
        EventManager::Instance()->TriggerEvent(EndWindowShow(WonLevel(1, 3, 1, 3, 800)));
        Seconds(5);
        return bus->Has("NewAccessoryWindow:Show(1,1,0,0)");
    }
    EndGameWindow* win = nullptr;
};

TEST_F(EndGameWindowAccessoryTest, TheHatIsAnnouncedOnlyWhileTheAccessoriesTutorialIsToRun) {
    struct Case {
        const char* name;
        bool unlocked;
        std::vector<int32_t> owned;
        bool done;
        bool announced;
    };
    // The first case meets every condition, and each of the others breaks just one, so a missing
    // announcement points to that condition.
    const std::vector<Case> cases = {
        {"pet 1 rescued, hat not owned", true, {}, false, true},
        {"pet 1 still locked", false, {}, false, false},
        {"hat owned", true, {1}, false, false},
        {"tutorial done", true, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Init(GameData::Default());
        GUITutorials::Reset();
        UnlockUpTo(3);
        auto pet = gm->GetPet(1);
        // Set after the levels are unlocked, so that the case decides whether the pet is locked,
        // whatever unlocking up to level 3 did to it.
        pet->isUnlocked = c.unlocked;
        gm->UpdatePet(pet);
        auto acc = gm->GetPetAccessories(1);
        acc->accessoriesOwned = c.owned;
        gm->UpdatePetAccessories(acc);
        if (c.done) Done(R::TUTORIAL_ACCESSORIES);
        ASSERT_TRUE(EndGameWindow::isAccessoriesTutorialActive);
        EXPECT_EQ(AnnouncesTheHat(), c.announced);
        // The one end window serves all the cases, so it is hidden and given time to settle before
        // the next win shows it again.
        Send(EndGameWindow::kName, "Hide", false);
        cont->CloseHighlight();
        Frames(30);
    }
}

}  // namespace
}  // namespace zb::test
