// The tutorial registry and container: when a tutorial is active, what the registry does when it is built, the
// power-up tutorial level question, and the power-up, booster and band-aid tutorials driven by their moments.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/Constants.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "level/EndGameWindow.h"
#include "tests/gui/TutorialFixture.h"

namespace zb::test {
namespace {

using C = Constants;
using R = GUITutorials;

// Table-driven: a row's state function prepares the fixture, then the registry's answer is
// compared with the row's last field. Rows share one fixture, so the loop resets it before each
// row and their order does not matter.
TEST_F(TutorialTest, WhenATutorialIsActive) {
    struct Case {
        const char* name;
        int32_t id;
        // Takes the fixture as a parameter because the table's lambdas capture nothing; rows call
        // Done and UnlockUpTo through it.
        std::function<void(TutorialTest&)> state;
        bool active;
    };
    const std::vector<Case> cases = {
        {"band aid for a new player", R::TUTORIAL_BAND_AID, [](TutorialTest&) {}, true},
        {"band aid done", R::TUTORIAL_BAND_AID, [](TutorialTest& t) { t.Done(R::TUTORIAL_BAND_AID); }, false},
        {"an id nobody registered", R::TUTORIAL_PET_WASH, [](TutorialTest&) {}, false},
        {"an unknown level", 777, [](TutorialTest&) { Playing(C::MAP_MAIN, 777); }, false},
        {"below its level", R::TUTORIAL_PET_CRACKERS, [](TutorialTest& t) { t.UnlockUpTo(2); }, false},
        {"at its level", R::TUTORIAL_PET_CRACKERS, [](TutorialTest& t) { t.UnlockUpTo(3); }, true},
        {"level tutorial on the map", 2, [](TutorialTest&) {}, false},
        {"level tutorial on its level", 2, [](TutorialTest&) { Playing(C::MAP_MAIN, 2); }, true},
        {"level tutorial on another level", 2, [](TutorialTest&) { Playing(C::MAP_MAIN, 3); }, false},
        {"level tutorial on its level of another map", 2, [](TutorialTest&) { Playing(2, 2); }, true},
        {"level tutorial replayed after done", 2,
         [](TutorialTest& t) {
             t.Done(2);
             Playing(C::MAP_MAIN, 2);
         },
         false},
        {"prerequisite not done", R::TUTORIAL_PET_PLAY, [](TutorialTest& t) { t.UnlockUpTo(8); }, false},
        {"prerequisite done", R::TUTORIAL_PET_PLAY,
         [](TutorialTest& t) {
             // Same unlock level as the row before, so the pet unlock tutorial being done is the
             // one difference that turns the answer from false to true.
             t.UnlockUpTo(8);
             t.Done(R::TUTORIAL_PET_UNLOCK);
         },
         true},
        {"second prerequisite not done", R::TUTORIAL_RESET_HAPPINESS,
         [](TutorialTest& t) {
             // This exact state activates the pet play tutorial in the row above. Here it is not
             // enough, which shows that one finished prerequisite does not stand in for the other.
             t.UnlockUpTo(8);
             t.Done(R::TUTORIAL_PET_UNLOCK);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the unlocks and finished tutorials of the previous row; without it "band aid done"
        // would leak into later rows.
        gm->Init(GameData::Default());
        // An earlier row may have called Playing. The row "level tutorial on the map" has an empty
        // state and expects false, so it relies on the game being inactive here.
        GameUtils::SetGameActive(false);
        c.state(*this);
        EXPECT_EQ(R::Instance().IsTutorialActive(c.id), c.active);
        // The gates ask anew: the same answer reaches the tutorial's own question.
        if (TutorialData* r = R::Instance().GetTutorial(c.id)) {
            EXPECT_EQ(r->tutorial->isTutorialActive(), c.active);
        }
    }
}

TEST_F(TutorialTest, TheTableHoldsEveryTutorialInOrderWithTheUnlockLevelsOfTheTables) {
    std::vector<int32_t> ids;
    for (const TutorialData* r : R::Instance().All()) ids.push_back(r->tutorialId);
    // Compared as a whole vector, so a missing, extra, repeated or misplaced id fails. A new
    // tutorial needs its id inserted here at its place in the registry's order.
    const std::vector<int32_t> expected = {
        1,   2,   3,   4,   5,     8,     17,    23,    31,    37,    51,    58,    68,    78,    88,    98,    120,
        150, 180, 221, 261, 10001, 10002, 10003, 10005, 10006, 10010, 10011, 10012, 10013, 10014, 10015, 10016, 10021};
    EXPECT_EQ(ids, expected);
    // The fixture's power-ups unlock at the level of their id; the accessory (1, 1) at level 2.
    EXPECT_EQ(R::Instance().GetTutorial(R::TUTORIAL_BOOSTER2)->fromLevel, 2);
    EXPECT_EQ(R::Instance().GetTutorial(R::TUTORIAL_POWERUP4)->fromLevel, C::POWERUP_POWERUP4);
    EXPECT_EQ(R::Instance().GetTutorial(R::TUTORIAL_ACCESSORIES)->fromLevel, 2);
    EXPECT_EQ(R::Instance().GetTutorial(88)->levelId, 88);
    // A constant may exist without a registered tutorial; lookups must then cope with null.
    EXPECT_EQ(R::Instance().GetTutorial(R::TUTORIAL_PET_WASH), nullptr);
}

TEST_F(TutorialTest, AnUnreadablePowerupTableLeavesItsTutorialsUnreachable) {
    // Order matters: replace the table, drop the cached copy, then reset the registry, so that the
    // next Instance() builds its entries from the three replacement bytes.
    WriteResource("Constants_POWERUPS", {1, 2, 3});
    Constants::clearPOWERUPSCache();
    R::Reset();
    // Level 30 is well past power-up 1's normal unlock level of 4, so the inactive answer below
    // comes from kUnreachableLevel and not from a player who is too low.
    UnlockUpTo(30);
    EXPECT_EQ(R::Instance().GetTutorial(R::TUTORIAL_POWERUP1)->fromLevel, R::kUnreachableLevel);
    EXPECT_FALSE(R::Instance().IsTutorialActive(R::TUTORIAL_POWERUP1));
}

TEST_F(TutorialTest, APlayerWithAPetHasThePetUnlockTutorialMarkedDoneWhenTheRegistryIsBuilt) {
    UnlockUpTo(2);
    auto pet = gm->GetPet(1);
    pet->isUnlocked = true;
    gm->UpdatePet(pet);
    // The check below compares the complete list of action codes, so whatever the setup sent must
    // go first.
    actions.clear();
    R::Reset();
    // Reset alone marks nothing; asking for the instance again builds the registry, and that is
    // when the pet is noticed.
    R::Instance();
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_PET_UNLOCK));
    ASSERT_EQ(ActionCodes(), std::vector<int32_t>{C::ACTION_TUTORIAL_DONE});
    EXPECT_EQ(actions[0].intParam1, R::TUTORIAL_PET_UNLOCK);
    EXPECT_TRUE(Analytics("TutorialDone(10002)"));

    // Not yet at the tutorial's level: nothing to mark.
    gm->Init(GameData::Default());
    // Init replaced the game data, so the pet is fetched and unlocked again. This time
    // UnlockUpTo(2) is left out, and the player stays below the tutorial's level.
    pet = gm->GetPet(1);
    pet->isUnlocked = true;
    gm->UpdatePet(pet);
    R::Reset();
    R::Instance();
    EXPECT_FALSE(gm->IsTutorialDone(R::TUTORIAL_PET_UNLOCK));
}

TEST_F(TutorialTest, APowerupTutorialLevelIsItsUnlockLevelOfTheMainMapUntilDone) {
    UnlockUpTo(10);
    Playing(C::MAP_MAIN, C::POWERUP_POWERUP2);  // unlocked at the level of its id
    EXPECT_TRUE(R::IsPowerupTutorialLevel());
    Playing(2, C::POWERUP_POWERUP2);
    EXPECT_FALSE(R::IsPowerupTutorialLevel());
    Playing(C::MAP_MAIN, 9);
    EXPECT_FALSE(R::IsPowerupTutorialLevel());
    // Back to the state that answered true at the start, so the false below can come only from the
    // tutorial being done.
    Playing(C::MAP_MAIN, C::POWERUP_POWERUP2);
    Done(R::TUTORIAL_POWERUP2);
    EXPECT_FALSE(R::IsPowerupTutorialLevel());
}

TEST_F(TutorialTest, WithNoTutorialActiveTheMomentsDoNothing) {
    for (const TutorialData* r : R::Instance().All()) Done(r->tutorialId);
    // Level and place would qualify for tutorials: level 4 of the main map has its own tutorial as
    // well as power-up 1's. Being done is what silences them.
    UnlockUpTo(30);
    Playing(C::MAP_MAIN, 4);
    bus->Clear();
    cont->OnGameInit(C::MAP_MAIN, 4);
    cont->OnWindowOpen("StartGame", 1);
    cont->OnButtonClick("GamePowerupChecked", 4);
    // Gives delayed work time to run; checking at once could miss a highlight or message that
    // comes a frame later.
    Frames(2);
    EXPECT_TRUE(bus->lines.empty());
    EXPECT_FALSE(cont->tutorialHighlight);
    EXPECT_FALSE(cont->tutorialBubble);
}

// ------------------------------------------------------------------------------------------------ power-ups

class PowerupTutorialTest : public TutorialTest {
  protected:
    // Puts the player on level 4 of the main map with the power-up tutorial still to do. The base
    // set-up runs first because the later lines use what it prepares, and the bus is cleared last
    // so that tests hear just their own messages.
    void SetUp() override {
        TutorialTest::SetUp();
        UnlockUpTo(10);
        Done(C::POWERUP_POWERUP1);  // the level's own tutorial (level 4)
        Playing(C::MAP_MAIN, C::POWERUP_POWERUP1);
        bus->Clear();
    }
};

// Follows the three moments in order: game init switches matching off and highlights the button, a
// check switches matching back on and turns to the board, and a trigger marks the tutorial done.
TEST_F(PowerupTutorialTest, TheButtonThenTheBoardSquareThenDoneWhenAnyPowerupFires) {
    cont->OnGameInit(C::MAP_MAIN, C::POWERUP_POWERUP1);
    Frames(2);
    EXPECT_TRUE(bus->Heard("Board:DisableMatching(0)"));
    ASSERT_TRUE(cont->tutorialHighlight);
    // A rectangle over the power-up button: bottom anchor, (-400, -100) from it, 320 units square.
    const Vector3 p = cont->tutorialHighlight->gameObject()->localPosition();
    EXPECT_NEAR(p.x, GUIManager::Instance()->VirtualWidth() / 2 - 400, 0.01f);
    // Local y runs downwards from zero at the top, so the bottom edge is minus the view's height
    // and an offset of 100 lifts the highlight: a height of 2000 would give -1900.
    EXPECT_NEAR(p.y, -GUIManager::Instance()->VirtualHeight() + 100, 0.01f);
    ASSERT_TRUE(cont->tutorialBubble);
    EXPECT_EQ(cont->tutorialBubble->bubbleTextNormal->text(), "Let's try the Firecracker power-up!");

    // Another power-up's check counts too.
    cont->OnButtonClick("GamePowerupChecked", C::POWERUP_POWERUP3);
    Frames(2);
    EXPECT_TRUE(bus->Heard("Board:GetBoardTutorialData(0)"));
    EXPECT_TRUE(bus->Heard("Board:EnableMatching(0)"));
    // The board gets 4, the tutorial's own power-up, although the click carried POWERUP_POWERUP3.
    EXPECT_TRUE(bus->Heard("Board:SetTutorialPowerup(4)"));
    EXPECT_FALSE(cont->tutorialHighlight);  // the button's highlight went; the board answers the next one

    cont->OnButtonClick("GamePowerupTriggered", C::POWERUP_POWERUP3);
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_POWERUP1));
    // The first round's DisableMatching line is still recorded; left there, it would fail the last
    // check.
    bus->Clear();
    cont->OnGameInit(C::MAP_MAIN, C::POWERUP_POWERUP1);  // a replay shows nothing
    Frames(2);
    EXPECT_FALSE(bus->Heard("Board:DisableMatching(0)"));
}

TEST_F(PowerupTutorialTest, OnAnotherMapTheLevelIsPlayedWithoutIt) {
    // Matching switched off on a map with no free power-up would leave the level unplayable.
    Playing(2, C::POWERUP_POWERUP1);
    // The map is given twice, as the current game in Playing and as the moment's argument; both
    // must name map 2 to override the main map from SetUp.
    cont->OnGameInit(2, C::POWERUP_POWERUP1);
    Frames(2);
    EXPECT_FALSE(bus->Heard("Board:DisableMatching(0)"));
    EXPECT_FALSE(cont->tutorialHighlight);
}

// Sends the later moments without OnGameInit. The tutorial is active but has not been shown, so
// neither click may advance or finish it.
TEST_F(PowerupTutorialTest, AnUncheckedOrUnrelatedMomentChangesNothing) {
    cont->OnButtonClick("GamePowerupChecked", C::POWERUP_POWERUP1);  // not shown yet
    cont->OnButtonClick("GamePowerupTriggered", C::POWERUP_POWERUP1);
    Frames(2);
    EXPECT_FALSE(bus->Heard("Board:SetTutorialPowerup(4)"));
    EXPECT_FALSE(gm->IsTutorialDone(R::TUTORIAL_POWERUP1));
}

// ------------------------------------------------------------------------------------------------ boosters

TEST_F(TutorialTest, ABoosterTutorialWaitsForAnyBoosterCheckedOnItsLevel) {
    UnlockUpTo(5);
    // The second argument is the level. Booster 2's tutorial is also unlocked and unfinished, yet
    // level 3 picks booster 3's, as the last two checks confirm.
    cont->OnWindowOpen("StartGame", 3);  // booster 2 unlocks at level 2, booster 3 at 3
    Frames(1);
    ASSERT_TRUE(cont->tutorialHighlight);
    const Vector3 anchor = GUIPosition::GetPosition(cont->gameObject(), ScreenPosition::MobileWindowCont);
    EXPECT_NEAR(cont->tutorialHighlight->gameObject()->localPosition().x, anchor.x + 813, 0.01f);
    EXPECT_NEAR(cont->tutorialHighlight->gameObject()->localPosition().y, anchor.y - 1222, 0.01f);
    cont->OnButtonClick("PowerupUnchecked", 1);
    EXPECT_TRUE(cont->tutorialHighlight);
    EXPECT_FALSE(gm->IsTutorialDone(R::TUTORIAL_BOOSTER3));
    // Booster 1 is neither booster 2 nor 3, but checking it still ends the tutorial on show.
    cont->OnButtonClick("PowerupChecked", 1);
    EXPECT_FALSE(cont->tutorialHighlight);
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_BOOSTER3));
    EXPECT_FALSE(gm->IsTutorialDone(R::TUTORIAL_BOOSTER2));
}

TEST_F(TutorialTest, AHighlightLeftOpenIsReplacedByTheNextOne) {
    UnlockUpTo(5);
    cont->OnWindowOpen("StartGame", 2);
    Frames(1);
    // A handle turns false once its object is destroyed, so the old highlight can still be watched
    // after the container has moved on to the next; a raw pointer would dangle.
    Handle<TutorialHighlight> first = cont->tutorialHighlight;
    ASSERT_TRUE(first);
    cont->OnWindowOpen("StartGame", 3);
    Seconds(0.5f);
    EXPECT_FALSE(first);  // faded out and destroyed
    EXPECT_TRUE(cont->tutorialHighlight);
}

// ------------------------------------------------------------------------------------------------ band aid

TEST_F(TutorialTest, TheBandAidBubbleOverLevelOnesEndWindowWaitsForContinue) {
    // One result is reused and the conditions are tried in turn: level 2 with a band aid, level 1
    // without, then level 1 with one, which alone opens the bubble.
    EndGameWindow::LevelDoneInfo res;
    res.levelId = 2;
    res.bandAidCollected = true;
    cont->OnGameEnded(res);
    EXPECT_FALSE(cont->tutorialBubble);  // another level
    res.levelId = 1;
    res.bandAidCollected = false;
    cont->OnGameEnded(res);
    EXPECT_FALSE(cont->tutorialBubble);  // no band aid
    res.bandAidCollected = true;
    cont->OnGameEnded(res);
    ASSERT_TRUE(cont->tutorialBubble);
    EXPECT_TRUE(GUIUtils::NagDisabled());
    EXPECT_TRUE(cont->tutorialBubble->buttonTextCont->activeSelf());
    bus->Clear();
    // Calls the handler directly instead of tapping, and no frame runs before the checks, so the
    // message, the done mark, the nag switch and the cleared bubble handle must all be in place
    // when it returns.
    cont->tutorialBubble->OnButton();
    EXPECT_TRUE(bus->Heard("EndGameWindow:BandAidTutorial"));
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_BAND_AID));
    EXPECT_FALSE(GUIUtils::NagDisabled());
    EXPECT_FALSE(cont->tutorialBubble);
}

}  // namespace
}  // namespace zb::test
