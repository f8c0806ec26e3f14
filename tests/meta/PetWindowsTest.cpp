// The pet windows and labels: the rescue window of a locked and of a rescued pet (its texts, the band-aid range and
// count, what closing it does), the feed reminder, and the two floating labels of a crackers action, built as the map
// builds them and driven by their window commands and the hub's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "level/TutorialHooks.h"
#include "meta/FeedPetsWindow.h"
#include "meta/PetCollectCrackers.h"
#include "meta/PetCollectReward.h"
#include "meta/PetUnlockWindow.h"
#include "platform/AnalyticsManager.h"
#include "tests/gui/FlowFixture.h"

namespace zb {
namespace {

using R = Constants;

// Common ground for the windows and labels: three pets with different band-aid levels, and empty
// analytics and tutorial records.
class PetWindowsTest : public test::FlowTest {
  protected:
    void SetUp() override {
        test::FlowTest::SetUp();
        // Pet 1 has two levels in a row, pet 2 three levels with a gap between 22 and 25, and pet
        // 3 none. The tests below take their ranges and totals from these lists.
        WritePets({{1, {{3, 1}, {4, 1}}}, {2, {{21, 1}, {22, 2}, {25, 1}}}, {3, {}}});
        // Both records outlive a single test, so leftovers would break the checks that expect them
        // empty.
        AnalyticsManager::Instance().clearCalls();
        TutorialHooks::notices.clear();
    }
    // The parameter is set after construction; commands that need none leave it at 0.
    static void Command(const char* target, const char* action, int32_t param = 0) {
        WindowEvent e(target, action, 0.0f);
        e.param = param;
        EventManager::Instance()->TriggerEvent(e);
    }
    void Unlock(int32_t petId) {
        auto pet = gm->GetPet(petId);
        pet->isUnlocked = true;
        gm->UpdatePet(pet);
    }
    // The turning is run by a qQueue component on the background, so the component's presence is
    // the sign that it has not been stopped.
    static bool Turning(const Handle<GameObject>& bg) { return bg->GetComponent<qQueue>() != nullptr; }
    static bool Shown(const Handle<GameObject>& g) { return g->activeSelf(); }
};

class PetUnlockWindowTest : public PetWindowsTest {
  protected:
    void SetUp() override {
        PetWindowsTest::SetUp();
        window = PetUnlockWindow::Build(gui, bg);
        Frames(1);
    }
    // Waits 0.6 s after the command so that the window has finished opening before a test taps it
    // or reads it.
    void Show(int32_t petId) {
        Command(PetUnlockWindow::kName, "Show", petId);
        Seconds(0.6f);
    }
    void CloseWithOk() {
        Tap(window->gameObject(), "WindowCont/OkButton");
        Seconds(0.6f);
    }
    std::string Details() const { return window->detailsText->text(); }
    PetUnlockWindow* window = nullptr;
};

TEST_F(PetUnlockWindowTest, ALockedPetShowsItsBandAidLevelsFirstToLastAndTheCount) {
    Show(2);
    EXPECT_EQ(window->petId, 2);
    EXPECT_EQ(window->titleText->text(), "Rescue pet");
    // The range runs from the first level to the last and says nothing of the gap: 21, 22 and 25
    // become 21-25.
    EXPECT_EQ(Details(), "Collect band aids on levels 21-25 to rescue pet and find them a new home in the Pet Cafe!");
    // The total is the number of level entries, not the sum of their second numbers: pet 2 has 3
    // entries, while 1 + 2 + 1 would give 4.
    EXPECT_EQ(window->bandAidsText->text(), "0 / 3");
    EXPECT_TRUE(Shown(window->lockedCont));
    EXPECT_FALSE(Shown(window->unlockedCont));
    ASSERT_EQ(window->petCont->children().size(), 1u);  // the pet's window model
    // The first pet has its own story; the model is replaced, not added to.
    Show(1);
    EXPECT_EQ(
        Details(),
        "Collect band aids on levels 3-4 to rescue this abandoned doggy and find her a new home in the Pet Cafe!");
    EXPECT_EQ(window->bandAidsText->text(), "0 / 2");
    EXPECT_EQ(window->petCont->children().size(), 1u);
}

TEST_F(PetUnlockWindowTest, ARescuedPetShowsTheRescueMessage) {
    // Must come before the show, which chooses between the locked and the rescued contents from
    // the stored record.
    Unlock(2);
    Show(2);
    EXPECT_EQ(window->titleText->text(), "pet Rescued!");
    EXPECT_EQ(Details(),
              "Congratulations, you've rescued pet! Let's have a look how pet likes their new home in the Pet Cafe!");
    EXPECT_EQ(window->okButton->text(), "OK");
    EXPECT_TRUE(Shown(window->unlockedCont));
    EXPECT_FALSE(Shown(window->lockedCont));
}

TEST_F(PetUnlockWindowTest, APetWithoutBandAidLevelsShowsNoRangeAndIsLogged) {
    Show(3);
    EXPECT_EQ(Details(), "Collect band aids to rescue pet and find them a new home in the Pet Cafe!");
    EXPECT_EQ(window->bandAidsText->text(), "0 / 0");
    EXPECT_TRUE(Logged("pet 3 has no band-aid levels"));
    // Nor does a pet the table lacks break the window.
    Show(9);
    EXPECT_EQ(window->titleText->text(), "Rescue ");
    EXPECT_TRUE(Logged("pet 9 is not in the pet table"));
}

TEST_F(PetUnlockWindowTest, ClosingALockedPetsWindowOnlyHidesIt) {
    Show(2);
    // Drops the messages of the opening, so the checks below see only what closing sent.
    bus->Clear();
    CloseWithOk();
    EXPECT_TRUE(bus->Heard("PetUnlockWindow:Hide"));
    EXPECT_FALSE(bus->Heard("MapManager:EnableCafe"));
    EXPECT_FALSE(window->GetComponent<GUIWindow>()->isShown);
    EXPECT_TRUE(AnalyticsManager::Instance().calls().empty());
    EXPECT_TRUE(TutorialHooks::notices.empty());
}

TEST_F(PetUnlockWindowTest, ClosingARescuedPetsWindowOpensTheCafe) {
    // Both pets open the cafe and give the closing notice, but only pet 1 also logs a tutorial
    // step.
    const struct {
        int32_t pet;
        bool tutorialStep;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pet);
        Unlock(c.pet);
        // Cleared in each round, or the step logged for pet 1 would still be there when pet 2
        // expects none.
        AnalyticsManager::Instance().clearCalls();
        TutorialHooks::notices.clear();
        Show(c.pet);
        bus->Clear();
        // The close button goes the same way as the window's button.
        Tap(Close(window->GetComponent<GUIWindow>()));
        Seconds(0.6f);
        // Counted and not just heard, so that a close which opened the cafe twice would fail.
        EXPECT_EQ(bus->Count("MapManager:EnableCafe"), 1);
        EXPECT_TRUE(bus->Heard("PetUnlockWindow:Hide"));
        EXPECT_EQ(AnalyticsManager::Instance().calls(),
                  c.tutorialStep ? std::vector<std::string>{"TutorialStep(20002,1)"} : std::vector<std::string>{});
        EXPECT_EQ(TutorialHooks::notices, std::vector<std::string>{"PetUnlockWindowClose(0)"});
    }
}

TEST_F(PetUnlockWindowTest, TheBackgroundTurnsWhileShownAndStopsAfterClosing) {
    Show(2);
    ASSERT_TRUE(Turning(window->petBg));
    const float before = window->petBg->localEulerAngles().z;
    Seconds(1.0f);
    EXPECT_NE(window->petBg->localEulerAngles().z, before);
    CloseWithOk();
    EXPECT_FALSE(Turning(window->petBg));
    // Reopened at once, within the stop's delay: it keeps turning.
    Show(2);
    // Tapped without the wait of CloseWithOk(), so the new "Show" comes while the stop of the
    // turning is still pending. The 0.6 s afterwards would let that stop take effect if reopening
    // did not cancel it.
    Tap(window->gameObject(), "WindowCont/OkButton");
    Command(PetUnlockWindow::kName, "Show", 2);
    Seconds(0.6f);
    EXPECT_TRUE(window->GetComponent<GUIWindow>()->isShown);
    EXPECT_TRUE(Turning(window->petBg));
}

TEST_F(PetUnlockWindowTest, CommandsForOtherTargetsOrActionsAreIgnored) {
    // A valid action for another window, then an unknown action for this one: target and action
    // must both match before anything changes. The id of 0, the empty title and the empty model
    // container show that the window was never filled.
    Command(FeedPetsWindow::kName, "Show", 2);
    Command(PetUnlockWindow::kName, "Refresh", 2);
    Frames(2);
    EXPECT_EQ(window->petId, 0);
    EXPECT_TRUE(window->titleText->text().empty());
    EXPECT_TRUE(window->petCont->children().empty());
}

class FeedPetsWindowTest : public PetWindowsTest {
  protected:
    void SetUp() override {
        PetWindowsTest::SetUp();
        window = FeedPetsWindow::Build(gui, bg);
        Frames(1);
    }
    FeedPetsWindow* window = nullptr;
};

TEST_F(FeedPetsWindowTest, VisitTakesThePlayerToTheCafeAndCloseOnlyHides) {
    // Built but not yet shown, the background stands still; the turning belongs to the open window
    // only.
    EXPECT_FALSE(Turning(window->petBg));
    Command(FeedPetsWindow::kName, "Show");
    Seconds(0.6f);
    EXPECT_EQ(window->detailsText->text(), "Your Pets Need You!");
    EXPECT_EQ(window->okButton->text(), "Visit!");
    EXPECT_TRUE(Turning(window->petBg));
    bus->Clear();
    Tap(window->gameObject(), "WindowCont/OkButton");
    Seconds(0.6f);
    // The whole list is compared, so the visit sends the hub exactly one message.
    EXPECT_EQ(bus->To("MapManager"), std::vector<std::string>{"EnableCafe(0,0,0,0)"});
    EXPECT_TRUE(bus->Heard("FeedPetsWindow:Hide"));
    EXPECT_FALSE(window->GetComponent<GUIWindow>()->isShown);
    EXPECT_FALSE(Turning(window->petBg));

    // The window is opened a second time to try its other way out: here, unlike in the rescue
    // window, the close button does not do what the main button does.
    Command(FeedPetsWindow::kName, "Show");
    Seconds(0.6f);
    bus->Clear();
    Tap(Close(window->GetComponent<GUIWindow>()));
    Seconds(0.6f);
    EXPECT_TRUE(bus->Heard("FeedPetsWindow:Hide"));
    EXPECT_FALSE(bus->Heard("MapManager:EnableCafe"));
    EXPECT_FALSE(window->GetComponent<GUIWindow>()->isShown);
}

TEST_F(FeedPetsWindowTest, CommandsForOtherTargetsAreIgnored) {
    Command(PetUnlockWindow::kName, "Show", 1);
    Command(FeedPetsWindow::kName, "Refresh");
    Frames(2);
    EXPECT_FALSE(Turning(window->petBg));
    EXPECT_FALSE(window->GetComponent<GUIWindow>()->isShown);
}

// The labels as the hub makes them: from their templates, initialised by the message "Init".
class PetCollectRewardTest : public PetWindowsTest {
  protected:
    // The templates must be registered before a label can be instantiated from them. The
    // power-up's picture is an empty object, since the tests look only at its presence and scale.
    void SetUp() override {
        PetWindowsTest::SetUp();
        PetCollectCrackers::RegisterTemplate();
        PetCollectReward::RegisterTemplate();
        // The first power-up's picture.
        Template::Register(GameUtils::GetPowerupObjectName(R::POWERUP_BOOSTER1), [](GameObject&) {});
    }
    // "Init" takes a single argument, so the reward's type and its amount or kind travel as the x
    // and y of a Vector2; 150 coins arrive as y = 150.0.
    static PetCollectReward* Reward(int32_t type, int32_t param) {
        GameObject* label = Instantiate(PetCollectReward::kTemplate);
        label->SendMessage("Init", Vector2(static_cast<float>(type), static_cast<float>(param)));
        return label->GetComponent<PetCollectReward>();
    }
    // A function of this name here hides the base's version for game objects, so the using line
    // below brings that one back as an overload.
    static bool Shown(const Handle<TextMesh>& t) { return t->gameObject()->activeSelf(); }
    using PetWindowsTest::Shown;
};

TEST_F(PetCollectRewardTest, TheLabelShowsCoinsAPowerupOrALife) {
    PetCollectReward* coins = Reward(R::REWARD_COINS, 150);
    EXPECT_EQ(coins->coinsText->text(), "150");
    EXPECT_TRUE(Shown(coins->coinsText));
    EXPECT_TRUE(Shown(coins->coinsIcon));
    EXPECT_FALSE(Shown(coins->powerupCont));
    EXPECT_FALSE(Shown(coins->lifeIcon));

    // For a power-up the second number is its kind and not an amount: it selects the picture put
    // into the container, enlarged to 1.5.
    PetCollectReward* powerup = Reward(R::REWARD_POWERUPS, R::POWERUP_BOOSTER1);
    ASSERT_EQ(powerup->powerupCont->children().size(), 1u);
    EXPECT_FLOAT_EQ(powerup->powerupCont->children()[0]->localScale().x, 1.5f);
    EXPECT_TRUE(Shown(powerup->powerupCont));
    EXPECT_FALSE(Shown(powerup->coinsText));
    EXPECT_FALSE(Shown(powerup->coinsIcon));
    EXPECT_FALSE(Shown(powerup->lifeIcon));

    PetCollectReward* life = Reward(R::REWARD_LIVES, 1);
    EXPECT_TRUE(Shown(life->lifeIcon));
    EXPECT_FALSE(Shown(life->coinsText));
    EXPECT_FALSE(Shown(life->coinsIcon));
    EXPECT_FALSE(Shown(life->powerupCont));

    // Any other kind changes nothing.
    PetCollectReward* other = Reward(R::REWARD_CRACKERS, 40);
    EXPECT_TRUE(other->coinsText->text().empty());
    EXPECT_TRUE(Shown(other->coinsText) && Shown(other->coinsIcon) && Shown(other->powerupCont) &&
                Shown(other->lifeIcon));
}

TEST_F(PetCollectRewardTest, APowerupWithoutAPictureShowsNoneAndIsLogged) {
    // No picture is registered for 99, so the container stays empty and the label is still made.
    PetCollectReward* powerup = Reward(R::REWARD_POWERUPS, 99);
    EXPECT_TRUE(powerup->powerupCont->children().empty());
    EXPECT_TRUE(Logged("no picture for power-up 99"));
}

using PetCollectCrackersTest = PetCollectRewardTest;

TEST_F(PetCollectCrackersTest, TheLabelShowsTheCost) {
    GameObject* label = Instantiate(PetCollectCrackers::kTemplate);
    // This label's "Init" takes a plain integer, the cost, and not the Vector2 of the reward
    // label.
    label->SendMessage("Init", 30);
    EXPECT_EQ(label->GetComponent<PetCollectCrackers>()->amountText->text(), "30");
}

}  // namespace
}  // namespace zb
