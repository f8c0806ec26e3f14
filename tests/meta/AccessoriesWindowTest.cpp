// The accessories window over the view, driven by taps through the scripted pointer: the four ways a tap on a slot
// goes (wear an owned one, try one on, take the worn one off, the tutorial's hat), buying with the coins or through
// the coin shop, locked, surplus and cut slots, the pet shown for a position, and a player killed right after a
// purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/Json.h"
#include "core/SafeEventListener.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/SettingsStore.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/MobilePrefs.h"
#include "gui/GUITutorials.h"
#include "gui/WindowCommand.h"
#include "level/TutorialHooks.h"
#include "platform/AudioMgr.h"
#include "tests/meta/AccessoriesFixture.h"
#include "tests/support/KilledChild.h"

namespace zb {
namespace {

using C = Constants;

// The coin shop as the window sees it: the reply callback of its "Show", kept until the test closes it.
class FakeCoinShop : public SafeEventListener {
  public:
    // Holds the reply of the latest "Show"; empty before the first one and again once CloseShop
    // has used it.
    Callback callback;
    std::string category;
    int shows = 0;
    void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    // An event that WindowCommandFor turns down comes back as null and is ignored, as is every
    // action but "Show". A later "Show" overwrites the kept reply, so the test can answer just the
    // latest one.
    void HandleEvent(const IEvent& evt) override {
        const WindowEvent* e = WindowCommandFor(evt, *this);
        if (e == nullptr || e->action != "Show") return;
        ++shows;
        category = e->category;
        callback = e->callback;
    }
    // The reply is moved out and the member cleared before the call, so a reply that asks for the
    // shop again would store a new callback that nothing here wipes. Closing twice after one
    // "Show" replies once. The reply gets an empty any, so the window has to look at the coins
    // itself to learn whether some were bought.
    void CloseShop() {
        Callback c = std::move(callback);
        callback = Callback();
        if (c) c(std::any());
    }
};

// The helpers read two states that tests must keep apart: the window's own accessoriesActive,
// which includes an accessory being tried on, and the saved record, which does not.
class AccessoriesWindowTest : public test::AccessoriesTest {
  protected:
    std::shared_ptr<PetAccessoriesData> Record(int32_t petId) { return gm->GetPetAccessories(petId); }
    // Counts exact matches over the whole call log, so an expected count of 1 also proves that
    // entering the view did not play the sound.
    int32_t Played(const std::string& sound) const {
        const auto& calls = AudioMgr::Instance().calls();
        return static_cast<int32_t>(std::count(calls.begin(), calls.end(), "PlaySound(" + sound + ")"));
    }
    bool BuyShown() const { return window->buyButton->activeSelf(); }
    // Slots count from 0 while the accessory ids of the default pets count from 1: TapSlot(1) taps
    // accessory 2.
    void TapSlot(int32_t i) { Tap(Icon(i)->gameObject()); }
    void TapBuy() { Tap(window->buyButton.get()); }
    static std::string FrameOf(const AccessoryIcon* icon) { return icon->unlockedSprite->spriteName(); }
    // The accessories tutorial due, every other one done.
    void AccessoriesTutorialDue() {
        // Removing the id from the done list is what makes the tutorial due again; the check below
        // confirms that nothing else holds it back. A failed ASSERT returns from this helper
        // alone, not from the test that called it.
        auto& done = gm->data.tutorialsDone;
        done.erase(std::remove(done.begin(), done.end(), GUITutorials::TUTORIAL_ACCESSORIES), done.end());
        ASSERT_TRUE(GUITutorials::Instance().IsTutorialActive(GUITutorials::TUTORIAL_ACCESSORIES));
    }
};

using Ids = std::vector<int32_t>;

// ============================================================================================================
// The four ways of a tap
// ============================================================================================================

TEST_F(AccessoriesWindowTest, AnOwnedAccessoryIsWornSavedAndReported) {
    // Own takes the pet, the ids it owns and the ids it wears: here accessories 1 and 2 are owned
    // and none is worn.
    Own(1, {1, 2}, {});
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(1);
    TapSlot(1);
    EXPECT_EQ(Record(1)->accessoriesActive, Ids{2});
    // The queue must hold exactly this one action before actions[0] is read; the ASSERT ends the
    // test rather than index an empty list.
    ASSERT_EQ(ActionCodes(), Ids{C::ACTION_ACCESSORIES_ACTIVE});
    EXPECT_EQ(actions[0].intParam1, 1);
    EXPECT_EQ(actions[0].intList, Ids{2});
    EXPECT_TRUE(bus->Heard("Value:256"));
    EXPECT_EQ(Worn(1), std::vector<std::string>{"Pet1Acc2"});
    EXPECT_EQ(HubHeard("PlayPetAccessoriesEffect").size(), 1u);
    EXPECT_EQ(Played("change_hat"), 1);
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(FrameOf(Icon(1)), AccessoryIcon::kFrameSelected);
    EXPECT_EQ(FrameOf(Icon(0)), AccessoryIcon::kFrame);
}

TEST_F(AccessoriesWindowTest, ATriedOnAccessoryShowsItsPriceAndIsGoneAfterAPetChange) {
    Own(1, {1}, {1});
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(1);
    EXPECT_EQ(Worn(1), std::vector<std::string>{"Pet1Acc1"});
    TapSlot(1);
    // Trying on replaces the worn accessory in the window's list and on the pet, while the record
    // checked below still says 1.
    EXPECT_EQ(window->accessoriesActive, Ids{2});
    EXPECT_EQ(Worn(1), std::vector<std::string>{"Pet1Acc2"});
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(window->buyAmount->text(), "80");
    // accessoryId is the accessory the buy button stands for, and 0 means there is no offer.
    EXPECT_EQ(window->accessoryId, 2);
    EXPECT_EQ(Record(1)->accessoriesActive, Ids{1}) << "never saved";
    EXPECT_EQ(Record(1)->accessoriesOwned, Ids{1});
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(Played("change_hat"), 1);

    view->SelectPet(2);
    Frames(2);
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(window->accessoryId, 0) << "the offer was for the other pet";
    // Coming back to pet 1 reloads the list from the record, so the tried-on 2 is dropped and the
    // saved 1 is worn again.
    view->SelectPet(1);
    Frames(2);
    EXPECT_EQ(window->accessoriesActive, Ids{1});
    EXPECT_EQ(Worn(1), std::vector<std::string>{"Pet1Acc1"});
    EXPECT_TRUE(actions.empty());
}

TEST_F(AccessoriesWindowTest, TheWornOneTakenOffSavesAndQueuesAnEmptyList) {
    Own(1, {1, 2}, {2});
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(1);
    // The slot has to start out selected, because the same tap on an unselected owned accessory
    // would put it on.
    EXPECT_TRUE(Icon(1)->isSelected);
    TapSlot(1);
    EXPECT_TRUE(Record(1)->accessoriesActive.empty());
    EXPECT_EQ(Record(1)->accessoriesOwned, (Ids{1, 2}));
    ASSERT_EQ(ActionCodes(), Ids{C::ACTION_ACCESSORIES_ACTIVE});
    // An empty list is still queued as an action: without it, taking off the last accessory would
    // go unreported.
    EXPECT_TRUE(actions[0].intList.empty());
    EXPECT_TRUE(Worn(1).empty());
    EXPECT_EQ(FrameOf(Icon(1)), AccessoryIcon::kFrame);
    // Taking off what is not worn only sends the worn list again.
    const size_t sent = HubHeard("SetPetAccessories").size();
    // The command takes an accessory id, not a slot. Accessory 1 is owned but not worn, so the
    // record does not change and no second action is queued.
    window->AccessoryToggled(1, false);
    Frames(1);
    EXPECT_EQ(HubHeard("SetPetAccessories").size(), sent + 1);
    EXPECT_EQ(actions.size(), 1u);
}

// The tutorial's hat, tapped with the coins for it or one short: paid or given, worn, earlier ones kept.
class AccessoriesWindowTutorialTest : public AccessoriesWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AccessoriesWindowTutorialTest, TheHatIsPaidWhenTheCoinsAllowElseGivenAndEarlierOnesStayOwned) {
    const bool enough = GetParam();
    Own(1, {2}, {2});
    // The hat costs 50, so 50 coins pay for it exactly and 49 take the other branch.
    gm->SetCoins(enough ? 50 : 49);
    BuildView(DefaultPets(), {1, 2, 3});
    AccessoriesTutorialDue();
    // The notices are shared static state; clearing them here means the one looked for at the end
    // was raised by entering the view or by the tap.
    TutorialHooks::notices.clear();
    Enter(1);
    TapSlot(0);
    // The new id goes behind those already owned, which gives 2 then 1. The worn list is replaced
    // instead, so accessory 2 comes off but stays owned.
    EXPECT_EQ(Record(1)->accessoriesOwned, (Ids{2, 1}));
    EXPECT_EQ(Record(1)->accessoriesActive, Ids{1});
    // One coin short means the hat is free: the 49 coins stay untouched rather than being taken as
    // part payment.
    EXPECT_EQ(gm->Coins(), enough ? 0 : 49);
    // A hat that was given queues no purchase action, only the worn list.
    EXPECT_EQ(ActionCodes(), enough ? (Ids{C::ACTION_ACCESSORY_BOUGHT, C::ACTION_ACCESSORIES_ACTIVE})
                                    : Ids{C::ACTION_ACCESSORIES_ACTIVE});
    // The worn list is the last action in both cases, at index 1 after a purchase and at index 0
    // without one, hence back().
    EXPECT_EQ(actions.back().intList, Ids{1});
    EXPECT_EQ(FlowCalled("CoinsSpent(accessory1_1,50)"), enough);
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(Worn(1), std::vector<std::string>{"Pet1Acc1"});
    EXPECT_NE(std::find(TutorialHooks::notices.begin(), TutorialHooks::notices.end(), "AccessoryBoughtTutorial(0)"),
              TutorialHooks::notices.end());
}

INSTANTIATE_TEST_SUITE_P(Coins, AccessoriesWindowTutorialTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Enough" : "OneShort"; });

TEST_F(AccessoriesWindowTest, DuringTheTutorialAnotherAccessoryIsOnlyTriedOn) {
    // With no coins, the tutorial's gift would show up as an owned accessory. Accessory 2 is not
    // the tutorial's hat, so it takes the normal try-on path and gets a buy button.
    gm->SetCoins(0);
    BuildView(DefaultPets(), {1, 2, 3});
    AccessoriesTutorialDue();
    Enter(1);
    TapSlot(1);
    EXPECT_TRUE(Record(1)->accessoriesOwned.empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(BuyShown());
}

// ============================================================================================================
// Buying
// ============================================================================================================

TEST_F(AccessoriesWindowTest, BuyingWithExactlyThePriceLeavesNoCoinsAndReportsThePurchaseFirst) {
    gm->SetCoins(80);
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(1);
    TapSlot(1);
    TapBuy();
    EXPECT_EQ(gm->Coins(), 0);
    // The order matters as well as the content: the purchase is queued before the list that wears
    // the accessory, so whoever replays the actions sees it owned first.
    ASSERT_EQ(ActionCodes(), (Ids{C::ACTION_ACCESSORY_BOUGHT, C::ACTION_ACCESSORIES_ACTIVE}));
    EXPECT_EQ(actions[0].intParam1, 1);
    EXPECT_EQ(actions[0].intParam2, 2);
    EXPECT_EQ(actions[1].intParam1, 1);
    EXPECT_EQ(actions[1].intList, Ids{2});
    EXPECT_EQ(Record(1)->accessoriesOwned, Ids{2});
    EXPECT_EQ(Record(1)->accessoriesActive, Ids{2});
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(Icon(1)->ownedSprite->gameObject()->activeSelf());
    EXPECT_TRUE(FlowCalled("CoinsSpent(accessory1_2,80)"));
    EXPECT_TRUE(FlowCalled("AccessoryBought(1,2,Straw Hat)"));
    // The button gone, a second buy has nothing to pay for.
    window->BuyAccessory();
    // Still the two actions from before, so the repeated call queued neither a purchase nor a worn
    // list.
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(AccessoriesWindowTest, TooFewCoinsOpenTheCoinShopAndTheAccessoryIsBoughtOnItsReply) {
    auto* shop = GameObject::Create("BuyCoinsWindow")->AddComponent<FakeCoinShop>();
    // Accessory 2 costs 80, so 30 coins fall short and the tap has to go through the shop.
    gm->SetCoins(30);
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(1);
    TapSlot(1);
    TapBuy();
    EXPECT_EQ(shop->shows, 1);
    EXPECT_EQ(shop->category, "accessory");
    // While the shop is open nothing is charged, queued or added to the record; the purchase waits
    // for the reply.
    EXPECT_EQ(gm->Coins(), 30);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(Record(1)->accessoriesOwned.empty());
    // Closed without buying coins: nothing.
    shop->CloseShop();
    EXPECT_TRUE(actions.empty());
    // The first reply was used up by CloseShop, so a second tap is needed to hand the shop a new
    // one.
    TapBuy();
    // The coins arrive while the shop is open. The reply checks the balance again and completes
    // the purchase without another tap: 100 - 80 leaves 20.
    gm->SetCoins(100);
    shop->CloseShop();
    EXPECT_EQ(gm->Coins(), 20);
    EXPECT_EQ(ActionCodes(), (Ids{C::ACTION_ACCESSORY_BOUGHT, C::ACTION_ACCESSORIES_ACTIVE}));
    EXPECT_EQ(Record(1)->accessoriesOwned, Ids{2});
}

// ============================================================================================================
// The slots
// ============================================================================================================

TEST_F(AccessoriesWindowTest, LockedSurplusAndCutSlots) {
    // Each accessory is id, name, price and the level that unlocks it. Pet 1 mixes unlocked and
    // locked ones and leaves the fourth slot over; pet 2 has two more than the slots can hold.
    BuildView({{1, {{1, "Top Hat", 50, 1}, {2, "Crown", 90, 4}, {3, "Cape", 70, 3}}},
               {2, {{1, "a", 1, 1}, {2, "b", 1, 1}, {3, "c", 1, 1}, {4, "d", 1, 1}, {5, "e", 1, 1}, {6, "f", 1, 1}}}},
              {1, 2});
    Enter(1);
    // Level 4 is the highest unlocked: its accessory is still locked, level 3's is not.
    EXPECT_TRUE(Icon(1)->lockedCont->activeSelf());
    EXPECT_FALSE(Icon(1)->unlockedCont->activeSelf());
    EXPECT_EQ(Icon(1)->unlockLevelText->text(), "Level 4");
    // A locked slot gets no model, so the accessory is not revealed before its level.
    EXPECT_TRUE(Icon(1)->accCont->children().empty());
    EXPECT_TRUE(Icon(2)->unlockedCont->activeSelf());
    ASSERT_EQ(Icon(2)->accCont->children().size(), 1u);
    EXPECT_EQ(Icon(2)->accCont->children()[0]->name(), "Pet1Acc3GUI");
    EXPECT_FALSE(Icon(2)->ownedSprite->gameObject()->activeSelf());
    // Pet 1 has three accessories, so the fourth slot shows neither of its two states.
    EXPECT_FALSE(Icon(3)->unlockedCont->activeSelf());
    EXPECT_FALSE(Icon(3)->lockedCont->activeSelf());
    // A locked slot offers nothing, nor does a command for it.
    TapSlot(1);
    // This goes past the icon straight to the window with the locked accessory's id, 2, so the
    // window must refuse it on its own.
    window->AccessoryToggled(2, true);
    Frames(1);
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(window->accessoriesActive.empty());
    EXPECT_TRUE(Worn(1).empty());

    view->SelectPet(2);
    Frames(2);
    // The slots take the first four of pet 2's accessories, ids 1 to 4; 5 and 6 are left out and
    // the log says so.
    for (int32_t i = 0; i < AccessoriesWindow::kIcons; ++i) EXPECT_EQ(Icon(i)->accId, i + 1);
    EXPECT_TRUE(Logged("pet 2 has 6 accessories and the window 4 slots"));
}

TEST_F(AccessoriesWindowTest, APositionShowsThePetStandingThere) {
    BuildView(DefaultPets(), {1, 3});
    Enter(1);
    // With pet 2 locked, index 2 leads to pet 3, which shows that the index is not a pet id.
    view->SelectPetIndex(2);
    Frames(2);
    EXPECT_EQ(window->petId, 3);
    EXPECT_EQ(Icon(0)->accCont->children().at(0)->name(), "Pet3Acc1GUI");
    EXPECT_FALSE(Icon(1)->unlockedCont->activeSelf());
    TapSlot(0);
    EXPECT_EQ(Worn(3), std::vector<std::string>{"Pet3Acc1"});
    // Pet 1 was shown first, so a window still holding the old pet would dress the wrong one.
    EXPECT_TRUE(Worn(1).empty());
}

TEST_F(AccessoriesWindowTest, ShowingDressesEveryPetAsSavedAndCountsTheAccessoriesSeen) {
    Own(2, {1}, {1});
    BuildView(DefaultPets(), {1, 2, 3});
    EXPECT_EQ(gm->Stats()->LastSeenAccessories(), 0);
    Enter(1);
    // Pet 2 is dressed although the view was entered on pet 1: showing the window applies the
    // saved lists to the other pets too.
    EXPECT_EQ(Worn(2), std::vector<std::string>{"Pet2Acc1"});
    EXPECT_TRUE(Worn(3).empty());
    EXPECT_EQ(gm->Stats()->LastSeenAccessories(), GameUtils::GetNumUnlockedPetAccessories());
    // Keeps the comparison above from passing with zero on both sides.
    EXPECT_GT(gm->Stats()->LastSeenAccessories(), 0);
}

TEST_F(AccessoriesWindowTest, APetTheTableLacksShowsNothingAndAddsNothingToTheRecord) {
    BuildView(DefaultPets(), {1, 2, 3});
    Send(AccessoriesWindow::kName, "Select");  // before any pet was shown
    WindowEvent update(AccessoriesWindow::kName, "Update", 0.0f);
    // The pet id travels in param, and the default table has no pet 9.
    update.param = 9;
    EventManager::Instance()->TriggerEvent(update);
    Send(AccessoriesWindow::kName, "Select");
    Frames(1);
    for (int32_t i = 0; i < AccessoriesWindow::kIcons; ++i) EXPECT_FALSE(Icon(i)->unlockedCont->activeSelf());
    // Asking for a pet's accessories must not leave an entry behind for an id the table does not
    // know.
    for (const auto& entry : gm->data.petAccessories) EXPECT_LE(entry->petId, 3);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(Logged("no pet 9 in the pet table"));
}

// ============================================================================================================
// A kill right after a purchase
// ============================================================================================================

TEST_F(AccessoriesWindowTest, APlayerKilledRightAfterAPurchaseKeepsTheAccessoryAndBothActions) {
    // The folder is shared by the killed run and the checks after it; what reached the disk there
    // is all that the checks can see.
    const std::filesystem::path saves = folder / "saves";
    ASSERT_TRUE(test::RunAndKill([&](const auto& ready) {
        Prefs::Open(saves);
        // The old instance is dropped after the store is opened and before the restore, so that
        // the record is read from and saved to this folder.
        MobilePrefs::ForgetInstance();
        gm->Restore();
        gm->SetCoins(80);
        gm->SaveNow();
        // Puts the starting record with 80 coins on disk first, so the 0 coins read back below can
        // come only from the save made by the purchase.
        Prefs::WaitForSaves();
        BuildView(DefaultPets(), {1, 2, 3});
        Enter(1);
        TapSlot(1);
        window->BuyAccessory();  // and no frame after it
        // Waits for writes already requested. It runs no frame, so a save put off to a later frame
        // would be missing after the kill.
        Prefs::WaitForSaves();
        ready();
    }));
    // A fresh store on the same folder reads the files themselves, not anything still held in
    // memory by gm.
    SettingsStore store(saves);
    GameData record = GameData::FromText(store.GetString("gameData"));
    ASSERT_TRUE(record.isValid);
    EXPECT_EQ(record.coins, 0);
    // Stays empty if the record has no entry for pet 1, and the comparison then fails.
    Ids owned;
    for (const auto& a : record.petAccessories)
        if (a && a->petId == 1) owned = a->accessoriesOwned;
    EXPECT_EQ(owned, Ids{2});
    const JsonValue history = Json::Deserialize(store.GetString("localHistory"));
    ASSERT_TRUE(history.IsArray());
    Ids codes;
    for (const auto& a : history.AsArray()) {
        const int32_t code = ActionData::Deserialize(a)->action;
        // The history may hold other actions as well; filtering keeps the order of these two,
        // which is checked next.
        if (code == C::ACTION_ACCESSORY_BOUGHT || code == C::ACTION_ACCESSORIES_ACTIVE) codes.push_back(code);
    }
    EXPECT_EQ(codes, (Ids{C::ACTION_ACCESSORY_BOUGHT, C::ACTION_ACCESSORIES_ACTIVE}));
}

}  // namespace
}  // namespace zb
