// The board interface: the score meter and its stars at and around the thresholds (degenerate ones included), the
// goal slots, and the power-up buttons pressed with the scripted pointer against a fake board that answers every
// command: arm, fire, disarm, the shop for an empty one, and only one armed at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "config/Constants.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "gui/BuyPowerupWindow.h"
#include "level/GameGoals.h"
#include "level/GamePowerup.h"
#include "level/GameScore.h"
#include "level/GameUI.h"
#include "level/LevelArt.h"
#include "level/TutorialHooks.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb {
namespace {

// Tests the score meter's arithmetic as a plain table and the rest of the board interface as a
// built scene. In the scene tests a scripted pointer taps real buttons, the commands they send to
// the board are recorded on a bus that also supplies the board's answer, and the tests compare
// that record with the button state, the stock and the stored actions. The fixture builds the shop
// window and the interface and initialises it with three goals. It then clears the bus, so that
// the message counts belong to the test alone. Many steps let simulated time pass first, because
// the meter, shadow and windows change over several frames.
struct MeterCase {
    std::vector<int32_t> thresholds;
    int32_t score;
    float fill;
    int32_t stars;
};

TEST(GameScoreFillTest, TheFillAndTheStarsAtAndAroundTheThresholds) {
    const std::vector<int32_t> t{1000, 2000, 3000};
    // Below the first threshold the fill is half the share reached, so 500 of 1000 gives 0.25.
    // From there the bands run from 0.45 to 0.7 and from 0.7 to 0.9: 1500 is halfway through the
    // second, 0.45 + 0.125 = 0.575. The step from 0.4995 at 999 to 0.45 at 1000 is part of the
    // expected values. Thresholds are taken in order, so with 2000, 1000, 3000 a score of 1500 has
    // no star although it exceeds the second. At 2500 the last band starts at 1000, and 0.7 + 0.75
    // * 0.2 gives 0.85.
    const std::vector<MeterCase> cases = {
        {t, 0, 0.0f, 0},
        {t, 500, 0.25f, 0},
        {t, 999, 0.4995f, 0},
        {t, 1000, 0.45f, 1},
        {t, 1500, 0.575f, 1},
        {t, 2000, 0.7f, 2},
        {t, 3000, 0.9f, 3},
        {t, 3300, 1.0f, 3},
        {t, 9000, 1.0f, 3},
        // Degenerate thresholds: an empty band counts as passed and nothing is not a number.
        {{0, 0, 0}, 0, 1.0f, 3},
        {{0, 0, 0}, 50, 1.0f, 3},
        {{1000, 1000, 3000}, 1000, 0.7f, 2},
        {{2000, 1000, 3000}, 1500, 0.375f, 0},
        {{2000, 1000, 3000}, 2500, 0.85f, 2},
        {{1000, 2000, 0}, 2500, 1.0f, 3},
        {{1000, 2000, 2000}, 2000, 0.9f, 3},
        {{-5, 10, 20}, -10, 0.0f, 0},
        {{}, 10, 1.0f, 3},
    };
    for (const MeterCase& c : cases) {
        // No row expects -1, so a call that leaves the output untouched fails.
        int32_t stars = -1;
        const float fill = GameScore::Fill(c.score, c.thresholds, stars);
        EXPECT_FALSE(std::isnan(fill)) << c.score;
        EXPECT_NEAR(fill, c.fill, 1e-5f) << c.score;
        EXPECT_EQ(stars, c.stars) << c.score;
    }
}

class GameUITest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 8; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(1, levels)});
        // Levels 1 to 7 get a star in the player's record; level 8 exists in the map but is left
        // as it was.
        for (int32_t id = 1; id <= 7; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 1;
            gm->UpdateLevel(r);
        }
        TutorialHooks::Clear();
        BuyPowerupWindow::Build(gui, bg);
        ui = GameUI::Build(gui);
        Frames(2);
        UIGoals goals;
        goals.type = 1;
        // Each goal holds a tile id, a kind, the amount left and the amount wanted. Kind 0 accepts
        // any colour, so the first two goals share tile 10 but differ in what they count.
        goals.goals = {{10, 2, 30, 30}, {10, 0, 12, 12}, {40, 0, 5, 5}};
        ui->Init(goals, {1000, 2000, 3000});
        Send("BotBoardUI", "Show", false);
        Send("TopBoardUI", "Show", false);
        Frames(1);
        bus->Clear();
    }
    void TearDown() override {
        TutorialHooks::Clear();
        LevelFlowTest::TearDown();
    }
    // The buttons carry ids 4 to 7 and sit at indexes 0 to 3, so id 7 is index 3. An id below 4
    // would wrap to a huge index in the unsigned cast.
    GamePowerup* Button(int32_t id) { return ui->powerups[static_cast<size_t>(id - 4)].get(); }
    void Press(int32_t id) { Tap(Button(id)->gameObject()); }
    void SetStock(int32_t id, int32_t amount) {
        auto s = gm->GetPowerup(id);
        s->amount = amount;
        gm->UpdatePowerup(s);
    }
    // What the board does when the armed effect is used on it.
    void BoardUsesTheArmedPowerup() {
        // Deactivation comes before the charge, so the interface must still know which power-up
        // was armed once its button has been released.
        ui->DeactivatePowerup();
        ui->DecrementPowerup();
        Frames(2);
    }
    GameObject* Shop() { return gui->Find("BuyPowerupWindow"); }
    GameUI* ui = nullptr;
};

TEST_F(GameUITest, StarsLightAsThresholdsPassAndNeverGoOutDuringALevel) {
    GameScore* score = ui->score.get();
    ui->SetScore(2500);
    Seconds(0.6f);
    // 2500 is halfway from 2000 to 3000, and the third band covers 0.7 to 0.9, hence 0.8.
    EXPECT_NEAR(score->fg->progress(), 0.8f, 1e-4f);
    EXPECT_TRUE(score->starSprites[0]->enabled());
    EXPECT_TRUE(score->starSprites[1]->enabled());
    EXPECT_FALSE(score->starSprites[2]->enabled());
    ui->SetScore(100);  // a lower score lights nothing off
    Seconds(0.6f);
    EXPECT_TRUE(score->starSprites[1]->enabled());
    EXPECT_EQ(score->starsEnabled, (std::array<bool, 3>{true, true, false}));
    // The next level starts dark.
    ui->Init(UIGoals{}, {10, 20, 30});
    EXPECT_FALSE(score->starSprites[0]->enabled());
}

TEST_F(GameUITest, UnusedGoalSlotsHideAndTheBackgroundShrinksByOneSlotAtMost) {
    GameGoals* goals = ui->goals.get();
    const float full = goals->initialWidth;
    // Three goals in four slots.
    EXPECT_FALSE(goals->goals[3]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(goals->bgSprite->dimensions().x, full - 100.0f);
    // The content moves 50 for each unused slot, half of the 100 by which the background narrows.
    EXPECT_FLOAT_EQ(goals->cont->localPosition().x, 50.0f);
    // Two goals: still one slot narrower, moved by one slot.
    UIGoals two;
    two.goals = {{10, 1, 3, 3}, {40, 0, 2, 2}};
    ui->Init(two, {1000, 2000, 3000});
    EXPECT_FLOAT_EQ(goals->bgSprite->dimensions().x, full - 100.0f);
    // Two slots are unused, so the shift is 2 * 50 = 100. Only the background's narrowing is
    // capped at one slot.
    EXPECT_FLOAT_EQ(goals->cont->localPosition().x, 100.0f);
}

TEST_F(GameUITest, GoalPicturesComeFromTheTileNamesAndLoseTheirUnwantedParts) {
    // For tile 10 of type 4 this yields Tile10_4, the name under which the template below is
    // registered. The two must match for the picture to be found.
    LevelArt::SetTileNamer(
        [](int32_t id, int32_t type) { return "Tile" + std::to_string(id) + "_" + std::to_string(type); });
    Template::Register("Tile10_4", [](GameObject& root) { GameObject::Create("Shadow", &root); });
    LevelArt::SetGoalPictureTrim([](GameObject& picture) {
        // Immediate destruction takes the child out at once, so the lookup at the end of the test
        // needs no further frame.
        if (GameObject* shadow = picture.Find("Shadow")) DestroyImmediate(shadow);
    });
    UIGoals one;
    one.goals = {{10, 4, 9, 9}};
    ui->Init(one, {1, 2, 3});
    // Both hooks are global and are reset before the assertions, because a failing ASSERT leaves
    // the test body at once and would hand them on to later tests.
    LevelArt::SetTileNamer(nullptr);
    LevelArt::SetGoalPictureTrim(nullptr);
    GameObject* picture = ui->goals->goals[0]->cont->Find("Tile10_4");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Find("Shadow"), nullptr);
}

TEST_F(GameUITest, GoalValuesReachTheirSlotsAndAnyColourTakesEveryKind) {
    GameGoals* goals = ui->goals.get();
    ui->SetGoalValue(UIGoals::Item{10, 2, 7, 30});  // kind 2: its own slot and the any-colour slot
    EXPECT_EQ(goals->goals[0]->amount->text(), "7");
    EXPECT_EQ(goals->goals[1]->amount->text(), "7");
    ui->SetGoalValue(UIGoals::Item{10, 5, 0, 12});  // kind 5 only reaches the any-colour slot, now met
    EXPECT_EQ(goals->goals[0]->amount->text(), "7");
    EXPECT_TRUE(goals->goals[1]->tick->gameObject()->activeSelf());
    EXPECT_FALSE(goals->goals[1]->amount->gameObject()->activeSelf());
    // A goal of the exact kind wins over the any-colour goal of the same tile. Kind 6 has no slot
    // of its own and falls back to the any-colour one, and an unknown tile gives null.
    EXPECT_EQ(ui->GetGoalPosition(10, 2), goals->goals[0]->cont.get());
    EXPECT_EQ(ui->GetGoalPosition(10, 6), goals->goals[1]->cont.get());
    EXPECT_EQ(ui->GetGoalPosition(40, 3), goals->goals[2]->cont.get());
    EXPECT_EQ(ui->GetGoalPosition(99, 0), nullptr);
}

// The level board reaches the interface only through its own interface at its own path, in its own goal form.
TEST_F(GameUITest, TheBoardFindsTheInterfaceAtItsPathAndDrivesItInItsOwnGoalForm) {
    GameObject* at = GameObject::FindGlobal(BoardUIInterface::kPath);
    ASSERT_NE(at, nullptr);
    BoardUIInterface* board = at->GetComponent<BoardUIInterface>();
    ASSERT_EQ(board, static_cast<BoardUIInterface*>(ui));
    BoardGoals goals;
    goals.type = 1;
    goals.goals.push_back({40, 0, 9, 9});
    goals.goals.push_back({10, 2, 4, 6});
    board->Init(goals, nullptr, {100, 200, 300});
    GameGoals* shown = ui->goals.get();
    // Slots follow the order of the list and not the tile ids: tile 40 was pushed first and takes
    // slot 0.
    EXPECT_EQ(shown->goals[0]->amount->text(), "9");
    EXPECT_EQ(shown->goals[1]->amount->text(), "6");  // the amount wanted
    // Nothing is left of the 6 wanted, which counts as met and brings up the tick.
    BoardGoals::GoalItem done{10, 2, 0, 6};
    board->SetGoalValue(done);
    EXPECT_TRUE(shown->goals[1]->tick->gameObject()->activeSelf());
    EXPECT_EQ(board->GetGoalPosition(40, 0), shown->goals[0]->cont.get());
    board->SetMoves(17);
    EXPECT_EQ(ui->movesLeft->text(), "17");
}

TEST_F(GameUITest, APowerupArmsFiresOnTheBoardAndDisarms) {
    Press(4);
    // The board is sent an effect code, not the button's id: button 4 sends 10, 6 sends 8 and 7
    // sends 9.
    EXPECT_TRUE(bus->Heard("Board:ActivatePowerup(10)"));  // the small bomb's effect
    EXPECT_TRUE(Button(4)->isChecked);
    EXPECT_FLOAT_EQ(Button(4)->gameObject()->localPosition().z, -200.0f);
    Seconds(0.3f);
    EXPECT_NEAR(ui->powerupsShadow->alpha(), GameUI::SHADOW_ALPHA, 1e-4f);
    BoardUsesTheArmedPowerup();
    EXPECT_FALSE(Button(4)->isChecked);
    // Each power-up here starts with a stock of 2. Arming leaves it alone, and only the use on the
    // board takes one away.
    EXPECT_EQ(Stock(4), 1);
    EXPECT_EQ(ActionCodes(), std::vector<int32_t>{Constants::ACTION_POWERUP_USED});
    EXPECT_EQ(gm->Stats()->PowerupsUsed(), 1);
    EXPECT_EQ(Button(4)->amountText->text(), "1");
    EXPECT_EQ(TutorialHooks::notices.back(), "GamePowerupTriggered(4)");
    // Armed, then pressed again: disarmed, nothing spent.
    Press(7);
    EXPECT_TRUE(bus->Heard("Board:ActivatePowerup(9)"));
    Seconds(0.6f);
    Press(7);
    EXPECT_FALSE(Button(7)->isChecked);
    // One message comes from the use of power-up 4 and one from the second press on 7.
    EXPECT_EQ(bus->Count("Board:DeactivatePowerup(0)"), 2);
    EXPECT_EQ(Stock(7), 2);
    // The board refusing: nothing arms.
    bus->answer = false;
    Seconds(0.6f);
    Press(5);
    // There is stock for this power-up, so the board's answer alone decides: a false reply leaves
    // the button unchecked.
    EXPECT_FALSE(Button(5)->isChecked);
    // The pause button.
    Tap(ui->pauseCont.get());
    EXPECT_TRUE(bus->Heard("Board:Pause(0)"));
}

TEST_F(GameUITest, AnEmptyPowerupPausesForTheShopAndIsArmedOnceBought) {
    SetStock(6, 0);
    gm->SetCoins(600);
    Press(6);
    EXPECT_TRUE(bus->Heard("Board:BuyPowerup(0)"));
    Seconds(0.6f);
    EXPECT_TRUE(Shop()->GetComponent<GUIWindow>()->isShown);
    Tap(Shop()->Find("WindowCont/BuyButton"));
    Frames(3);
    EXPECT_EQ(bus->Count("Board:Resume(0)"), 1);
    // The purchase takes the stock from 0 to 3, and it stays at 3 although the power-up is armed
    // straight away, since nothing has been used yet.
    EXPECT_EQ(Stock(6), 3);
    EXPECT_TRUE(Button(6)->isChecked);
    EXPECT_TRUE(bus->Heard("Board:ActivatePowerup(8)"));
    EXPECT_EQ(Button(6)->amountText->text(), "3");
}

TEST_F(GameUITest, AShopClosedUnboughtResumesTheBoardAndLeavesNothingArmed) {
    SetStock(5, 0);
    // With no coins the shop can only be closed, which must still resume the paused board exactly
    // once.
    gm->SetCoins(0);
    Press(5);
    Seconds(0.6f);
    Tap(Shop()->Find("WindowCont/CloseButton"));
    Seconds(0.6f);
    EXPECT_EQ(bus->Count("Board:Resume(0)"), 1);
    EXPECT_FALSE(Button(5)->isChecked);
    EXPECT_EQ(ui->ArmedPowerupId(), 0);
}

TEST_F(GameUITest, OfferingTheShopForAnotherPowerupFirstDisarmsTheArmedOne) {
    SetStock(5, 0);
    gm->SetCoins(0);
    Press(4);  // X armed
    Seconds(0.6f);
    ASSERT_TRUE(Button(4)->isChecked);
    // Drops the messages from arming the first power-up, so that a deactivation heard below can
    // only come from pressing the second.
    bus->Clear();
    Press(5);  // the empty Y: the shop
    // This has to come before the comparison: a negative frame, for a message that was never
    // heard, would pass the LE check.
    ASSERT_GE(bus->FrameOf("Board:DeactivatePowerup(0)"), 0);
    // Both messages may fall in the same frame, so equal frame numbers are accepted.
    EXPECT_LE(bus->FrameOf("Board:DeactivatePowerup(0)"), bus->FrameOf("Board:BuyPowerup(0)"));
    EXPECT_FALSE(Button(4)->isChecked);
    Seconds(0.6f);
    Tap(Shop()->Find("WindowCont/CloseButton"));
    Seconds(0.6f);
    // Neither looks armed, and X was not spent.
    EXPECT_EQ(ui->ArmedPowerupId(), 0);
    EXPECT_FALSE(Button(5)->isChecked);
    EXPECT_EQ(Stock(4), 2);
    EXPECT_TRUE(actions.empty());
    // Arming another while one is armed disarms the first.
    Press(4);
    Seconds(0.6f);
    Press(7);
    EXPECT_TRUE(Button(7)->isChecked);
    EXPECT_FALSE(Button(4)->isChecked);
    // The id now points at the second power-up, so the following use takes its stock from 2 to 1
    // and leaves the first at 2.
    EXPECT_EQ(ui->currentPowerupId, 7);
    BoardUsesTheArmedPowerup();
    EXPECT_EQ(Stock(7), 1);
    EXPECT_EQ(Stock(4), 2);
}

TEST_F(GameUITest, OnAPowerupTutorialLevelAnEmptyButtonStillArms) {
    GameUtils::SetActiveGameId(3);
    // The exception depends on the active level being in this set, so the same id, 3, is used in
    // both places.
    TutorialHooks::powerupTutorialLevels.insert(3);
    SetStock(5, 0);
    Press(5);
    EXPECT_TRUE(Button(5)->isChecked);
    // Using a power-up with a stock of 0 stores no action and leaves the stock at 0, yet the
    // tutorial is still notified.
    BoardUsesTheArmedPowerup();
    EXPECT_EQ(Stock(5), 0);  // never below 0
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(TutorialHooks::notices.back(), "GamePowerupTriggered(5)");
}

TEST_F(GameUITest, EachEditionKeepsOneOfTheTwoInterfaces) {
    GameUI* plain = GameUI::Build(gui, false, 3);
    GameUI* reskinForOne = GameUI::Build(gui, true, 1);
    // A handle turns false once its object is destroyed, so the result can be tested without
    // touching the raw pointers, which may dangle after the frames below.
    Handle<GameUI> a(plain), b(reskinForOne);
    Frames(2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // The interface from SetUp, built with the default arguments, must outlive the two that remove
    // themselves.
    EXPECT_TRUE(Handle<GameUI>(ui));
}

}  // namespace
}  // namespace zb
