// The game manager as the owner of the record: buying and rewards at their boundaries, one write per frame,
// actions stored with the change they report, the highest-unlocked cache, pet unlocks, restoring the record
// from storage (a damaged stored text falls back to the last good one), the maps' order in the stored text, and
// records that did not read whole, which Init refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/ValueUpdateEvent.h"
#include "engine/io/Prefs.h"
#include "game/ActionQueue.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "platform/AnalyticsManager.h"
#include "platform/AudioMgr.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

class ValueUpdates : public IEventListener {
  public:
    ValueUpdates() { EventManager::Instance()->AddListener(this, "ValueUpdateEvent"); }
    void HandleEvent(const IEvent& evt) override { types.push_back(static_cast<const ValueUpdateEvent&>(evt).type); }
    std::vector<int32_t> types;
};

class GameManagerRecordTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WritePowerups();
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1), MakeLevel(3, 1, 2)})});
        AudioMgr::Instance().clearCalls();
        AnalyticsManager::Instance().clearCalls();
        gm = GameManager::Instance();
        gm->Restore();  // the new player's record, as start-up gives it
        Frames(1);
    }
    // The stored record, as the next start reads it.
    static GameData Stored() { return GameData::FromText(Prefs::GetString("gameData")); }
    static int64_t Writes() { return MobilePrefs::Instance().commitCount(); }

    GameManager* gm = nullptr;
};

TEST_F(GameManagerRecordTest, ChangesOfOneFrameAreWrittenOnceAfterTheUpdates) {
    ValueUpdates events;
    const int64_t before = Writes();
    EXPECT_TRUE(gm->Buy(300, Constants::CURRENCY_COINS));
    EXPECT_TRUE(gm->Buy(5, Constants::CURRENCY_CRACKERS));
    gm->AddReward(Constants::REWARD_COINS, 50);
    EXPECT_EQ(Writes(), before);  // nothing yet: the frame is not over
    Frames(1);
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_EQ(Stored().coins, 750);
    EXPECT_EQ(Stored().crackers, 95);
    Frames(2);
    EXPECT_EQ(Writes(), before + 1);  // nothing changed since
    EXPECT_EQ(events.types,
              (std::vector<int32_t>{ValueUpdateEvent::COINS, ValueUpdateEvent::CRACKERS, ValueUpdateEvent::COINS}));
    EXPECT_EQ(AudioMgr::Instance().calls(), (std::vector<std::string>{"PlaySound(gui_coins)", "PlaySound(gui_coins)"}));
}

TEST_F(GameManagerRecordTest, BuyingAtTheBoundaries) {
    struct Case {
        int32_t balance, amount;
        bool bought;
        int32_t left;
    } cases[] = {{900, 900, true, 0}, {899, 900, false, 899}, {0, 0, true, 0}, {5, 6, false, 5}};
    for (const Case& c : cases) {
        for (int32_t currency : {Constants::CURRENCY_COINS, Constants::CURRENCY_CRACKERS}) {
            gm->data.coins = gm->data.crackers = c.balance;
            gm->shouldCommit = false;
            AudioMgr::Instance().clearCalls();
            EXPECT_EQ(gm->CanBuy(c.amount, currency), c.bought);
            EXPECT_EQ(gm->Buy(c.amount, currency), c.bought);
            EXPECT_EQ(currency == Constants::CURRENCY_COINS ? gm->Coins() : gm->Crackers(), c.left);
            EXPECT_EQ(gm->shouldCommit, c.bought);
            EXPECT_EQ(AudioMgr::Instance().calls().size(), c.bought ? 1u : 0u);
        }
    }
}

TEST_F(GameManagerRecordTest, RewardsAtTheBoundaries) {
    struct Case {
        int32_t type, param, lives;
        int32_t wantLives, wantCoins, wantPowerup4;
        bool dirty;
    } cases[] = {
        {Constants::REWARD_LIVES, 3, 4, 7, 1000, 2, true},   // may pass the maximum
        {Constants::REWARD_LIVES, 3, 5, 5, 1000, 2, false},  // at the maximum: nothing
        {Constants::REWARD_COINS, 250, 5, 5, 1250, 2, true},
        {Constants::REWARD_POWERUPS, 4, 5, 5, 1000, 3, true},    // exactly one, whatever the param says
        {Constants::REWARD_POWERUPS, 99, 5, 5, 1000, 2, false},  // not in the table
        {Constants::REWARD_MOVES, 5, 5, 5, 1000, 2, false},
    };
    for (const Case& c : cases) {
        gm->Init(GameData::Default());
        gm->data.lives = c.lives;
        gm->shouldCommit = false;
        gm->AddReward(c.type, c.param);
        EXPECT_EQ(gm->Lives(), c.wantLives) << c.type;
        EXPECT_EQ(gm->Coins(), c.wantCoins) << c.type;
        EXPECT_EQ(gm->GetPowerup(4)->amount, c.wantPowerup4) << c.type;
        EXPECT_EQ(gm->shouldCommit, c.dirty) << c.type;
    }
}

TEST_F(GameManagerRecordTest, StockAndPetsAreHandedOutAsCopiesAccessoriesLive) {
    auto stock = gm->GetPowerup(5);
    stock->amount = 40;
    EXPECT_EQ(gm->GetPowerup(5)->amount, 2);  // the copy changed, not the record
    gm->UpdatePowerup(stock);
    EXPECT_EQ(gm->GetPowerup(5)->amount, 40);
    gm->shouldCommit = false;
    EXPECT_EQ(gm->GetPowerup(77)->amount, 0);  // unknown ids get an entry
    EXPECT_TRUE(gm->shouldCommit);
    auto accessories = gm->GetPetAccessories(3);
    accessories->accessoriesOwned.push_back(2);
    EXPECT_EQ(gm->GetPetAccessories(3)->accessoriesOwned, (std::vector<int32_t>{2}));
}

TEST_F(GameManagerRecordTest, TheHighestUnlockedLevelIsCachedAndRefreshedByUpdates) {
    EXPECT_EQ(gm->GetHighestUnlockedLevelId(1), 1);
    EXPECT_EQ(gm->GetHighestUnlockedLevelId(9), 0);  // no such map
    auto level = gm->GetLevel(1, 1);
    level->stars = 1;
    // Changing the live entry is not an update: the cache holds.
    EXPECT_EQ(gm->GetHighestUnlockedLevelId(1), 1);
    gm->UpdateLevel(level);
    EXPECT_EQ(gm->GetHighestUnlockedLevelId(1), 2);
    for (int32_t id : {2, 3}) {
        auto next = gm->GetLevel(1, id);
        next->stars = 3;
        gm->UpdateLevel(next);
    }
    EXPECT_EQ(gm->GetHighestUnlockedLevelId(1), 3);  // all completed: the last
    EXPECT_EQ(gm->GetAllStars(1), 7);
    gm->Init(GameData::Default());  // another record: the cache starts over
    EXPECT_EQ(gm->GetHighestUnlockedLevelId(1), 1);
}

TEST_F(GameManagerRecordTest, ATutorialDoneIsStoredInTheSameWriteAsItsAction) {
    const int64_t before = Writes();
    gm->SetTutorialDone(1);
    EXPECT_EQ(Writes(), before + 1);
    // Read the device as a restart would: the action and the tutorial are both there.
    MobilePrefs::ForgetInstance();
    MobilePrefs& prefs = MobilePrefs::Instance();
    ASSERT_EQ(prefs.LocalHistory().size(), 1u);
    EXPECT_EQ(prefs.LocalHistory()[0]->action, Constants::ACTION_TUTORIAL_DONE);
    EXPECT_EQ(prefs.LocalHistory()[0]->intParam1, 1);
    EXPECT_EQ(prefs.LocalHistory()[0]->id, 2);  // the stored last id starts at 1
    EXPECT_EQ(prefs.LastLocalHistoryId(), 2);
    EXPECT_TRUE(prefs.RestoreGameData().tutorialsDone == std::vector<int32_t>{1});
    EXPECT_EQ(AnalyticsManager::Instance().calls(), (std::vector<std::string>{"TutorialDone(1)"}));
    gm->SetTutorialDone(1);  // once only
    EXPECT_EQ(MobilePrefs::Instance().LocalHistory().size(), 1u);
}

TEST_F(GameManagerRecordTest, QueuingAnActionStoresThePendingRecordChangeWithIt) {
    gm->AddReward(Constants::REWARD_CRACKERS, 100);  // not saved until the frame ends...
    auto action = std::make_shared<ActionData>(Constants::ACTION_CRACKERS_BOUGHT);
    action->intParam1 = 100;
    ActionQueue::QueueAction(action);  // ...but the action takes it along
    EXPECT_FALSE(gm->shouldCommit);
    EXPECT_EQ(Stored().crackers, 200);
    EXPECT_NE(Prefs::GetString("localHistory").find("\"action\":12"), std::string::npos);
    // Codes that are sent but never kept do not join the stored list.
    ActionQueue::QueueAction(std::make_shared<ActionData>(Constants::ACTION_GET_WHEEL));
    EXPECT_EQ(MobilePrefs::Instance().LocalHistory().size(), 1u);
    EXPECT_EQ(MobilePrefs::Instance().LastLocalHistoryId(), 3);
}

TEST_F(GameManagerRecordTest, WheelAndPushTokensReachStorage) {
    auto wheel = std::make_shared<GameDataWheel>();
    wheel->isDone = false;
    wheel->rewardType = Constants::REWARD_COINS;
    gm->SetWheel(wheel);
    gm->SetPushTokensAndroid({"new-token"});
    Frames(1);
    GameData stored = Stored();
    EXPECT_FALSE(stored.wheel->isDone);
    EXPECT_EQ(stored.pushTokensAndroid, (std::vector<std::string>{"new-token"}));
    EXPECT_EQ(stored.petHappiness->happiness, Constants::INITIAL_HAPPINESS);
}

TEST_F(GameManagerRecordTest, PetsUnlockOnceWithTheirFirstMood) {
    WritePets({{1, {}}, {2, {{1, 1}}}, {3, {{1, 1}, {2, 3}}}});
    gm->Init(GameData::Default());
    EXPECT_EQ(gm->GetNumUnlockedPets(), 1);  // pet 1 has no band aids: due at once
    EXPECT_EQ(gm->GetPet(1)->state, Constants::PET_STATE_HUNGRY);
    auto level = gm->GetLevel(1, 1);
    level->stars = 1;
    gm->UpdateLevel(level);
    EXPECT_EQ(gm->GetLevelUncollectedBandAidStar(*gm->GetLevel(1, 2)), 3);
    EXPECT_EQ(gm->CheckPetUnlocks(), 2);
    EXPECT_EQ(gm->GetPet(2)->state, Constants::PET_STATE_DIRTY);
    level = gm->GetLevel(1, 2);
    level->stars = 3;
    gm->UpdateLevel(level);
    EXPECT_EQ(gm->CheckPetUnlocks(), 3);
    EXPECT_EQ(gm->GetPet(3)->state, Constants::PET_STATE_UNHAPPY);
    EXPECT_EQ(gm->CheckPetUnlocks(), 0);
    EXPECT_EQ(gm->GetUnlockedPets(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(gm->GetPetBandAids(3), 2);
    EXPECT_EQ(gm->GetNumUnhappyPets(), 3);
    EXPECT_EQ(gm->GetFirstUnhappyPet(), gm->data.pets[0]);  // the stored entry itself
}

TEST_F(GameManagerRecordTest, ADamagedStoredRecordIsSetAsideAndTheLastGoodOneRestored) {
    gm->AddReward(Constants::REWARD_COINS, 234);
    Frames(1);
    const std::string good = Prefs::GetString("gameData");
    const std::string damaged = good.substr(0, good.size() / 2);  // a torn value
    Prefs::SetString("gameData", damaged);
    Prefs::Save();

    MobilePrefs::ForgetInstance();
    gm->Restore();
    EXPECT_EQ(gm->Coins(), 1234);
    EXPECT_EQ(Prefs::GetString("gameData"), good);
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UnreadableKey("gameData")), damaged);  // kept, not deleted
    EXPECT_TRUE(Logged("kept aside"));

    // A text that does not read back valid is refused by the setter and never written over the good one.
    EXPECT_FALSE(MobilePrefs::Instance().SetGameDataString("{\"coins\":5,\"maps\":[1]}"));
    EXPECT_EQ(Prefs::GetString("gameData"), good);
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UnreadableKey("gameData") + "2"), "{\"coins\":5,\"maps\":[1]}");
}

TEST_F(GameManagerRecordTest, WithNoReadableRecordANewPlayerStartsAndTheBadTextsStay) {
    gm->AddReward(Constants::REWARD_COINS, 234);  // unlike a new player's, so that adopting that one shows
    Frames(1);
    Prefs::SetString("gameData", "{\"maps\":5}");
    Prefs::SetString(MobilePrefs::LAST_GOOD_GAME_DATA_KEY, "garbage");
    MobilePrefs::ForgetInstance();
    gm->Restore();
    EXPECT_EQ(gm->Coins(), Constants::STARTING_COINS);
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UnreadableKey("gameData")), "{\"maps\":5}");
    EXPECT_EQ(Prefs::GetString(MobilePrefs::UnreadableKey("gameData") + "2"), "garbage");
    EXPECT_TRUE(Logged("No readable player record"));
}

TEST_F(GameManagerRecordTest, RestoringSavesAPendingChangeFirst) {
    gm->AddReward(Constants::REWARD_COINS, 1);
    gm->Restore();  // as the map does when it starts on its own
    EXPECT_EQ(gm->Coins(), 1001);
}

TEST_F(GameManagerRecordTest, TheStoredRecordKeepsTheOrderOfItsMaps) {
    Prefs::SetString("gameData", R"({"maps":{"3":[{"id":1,"stars":2}],"1":[{"id":1,"stars":1}]}})");
    MobilePrefs::ForgetInstance();
    gm->Restore();
    EXPECT_EQ(gm->GetAllStars(3), 2);
    gm->GetLevel(2, 1);  // a map first played now
    Frames(1);
    EXPECT_EQ(MapKeys(Prefs::GetString("gameData")), (std::vector<std::string>{"3", "1", "2"}));
}

TEST_F(GameManagerRecordTest, InitRefusesARecordThatDidNotReadWholeAndKeepsTheCurrentOne) {
    gm->AddReward(Constants::REWARD_COINS, 234);
    auto level = gm->GetLevel(1, 1);
    level->stars = 2;
    gm->UpdateLevel(level);
    Frames(1);
    const std::string kept = Prefs::GetString("gameData");

    std::vector<GameData> refused;
    for (const char* text : {R"({"coins":5,"maps":[1]})", R"({"coins":5,"lives":)", ""})
        refused.push_back(GameData::FromText(text));
    refused.emplace_back();  // made, never read
    for (size_t i = 0; i < refused.size(); ++i) {
        ASSERT_FALSE(refused[i].isValid) << i;
        logLines.clear();
        ValueUpdates events;
        gm->Init(std::move(refused[i]));
        EXPECT_TRUE(gm->data.isValid) << i;
        EXPECT_EQ(gm->Coins(), 1234) << i;
        EXPECT_EQ(gm->GetLevel(1, 1)->stars, 2) << i;
        EXPECT_EQ(gm->GetHighestUnlockedLevelId(1), 2) << i;
        EXPECT_TRUE(Logged("refused; the current record is kept")) << i;
        Frames(1);
        EXPECT_TRUE(events.types.empty()) << i;  // nothing changed, so nothing is announced
        EXPECT_EQ(Prefs::GetString("gameData"), kept) << i;
    }
    // The next save stores the kept record with its change.
    gm->AddReward(Constants::REWARD_COINS, 1);
    Frames(1);
    GameData stored = Stored();
    EXPECT_EQ(stored.coins, 1235);
    ASSERT_EQ(stored.maps[1].size(), 2u);
    EXPECT_EQ(stored.maps[1][0]->stars, 2);
}

// A manager that has not been given a record yet.
class GameManagerFirstRecordTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WritePowerups();
        WriteMaps({MakeMap(1, {MakeLevel(1, 1)})});
        WritePets({{1, {}}});  // due at once: adopting any record unlocks it, which is a change to save
    }
};

TEST_F(GameManagerFirstRecordTest, ARefusedFirstRecordGivesANewPlayersRecordAndLeavesTheStoredOne) {
    GameData player = GameData::Default();
    player.coins = 4321;
    const std::string stored = player.Serialize();
    Prefs::SetString("gameData", stored);
    Prefs::SetString(MobilePrefs::LAST_GOOD_GAME_DATA_KEY, stored);

    GameManager* gm = GameManager::Instance();
    gm->Init(GameData::FromText(R"({"coins":5,"maps":[1]})"));
    EXPECT_TRUE(gm->data.isValid);
    EXPECT_EQ(gm->Coins(), Constants::STARTING_COINS);
    EXPECT_EQ(gm->data.powerups.size(), 7u);
    EXPECT_EQ(gm->GetNumUnlockedPets(), 1);  // adopted like any record
    EXPECT_TRUE(Logged("a new player's record is used"));
    Frames(2);
    EXPECT_EQ(Prefs::GetString("gameData"), stored);  // the stand-in is not written over what is stored

    gm->Restore();
    EXPECT_EQ(gm->Coins(), 4321);
    gm->Init(GameData());  // from now on there is a current record to keep
    EXPECT_EQ(gm->Coins(), 4321);
}

// The record in memory belongs to the store it was restored from: once another store is open, it is not saved over
// that store's player until a Restore reads that player.
TEST_F(GameManagerRecordTest, ARecordFromAnotherStoreIsNeverSavedOverThisOnesPlayer) {
    gm->AddReward(Constants::REWARD_COINS, 11);
    Frames(1);
    const std::string theOtherPlayer = Prefs::GetString("gameData");
    Prefs::OpenInMemory();
    Prefs::SetString("gameData", theOtherPlayer);
    gm->AddReward(Constants::REWARD_COINS, 5);
    Frames(1);
    EXPECT_EQ(Prefs::GetString("gameData"), theOtherPlayer);
    EXPECT_TRUE(Logged("adopted from other settings"));
    gm->Restore();
    gm->AddReward(Constants::REWARD_COINS, 7);
    Frames(1);
    EXPECT_EQ(Stored().coins, GameData::FromText(theOtherPlayer).coins + 7);
}

}  // namespace
}  // namespace zb
