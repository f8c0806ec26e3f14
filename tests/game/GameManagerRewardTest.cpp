// A reward credited without being told (the lucky wheel credits its prize when the spin starts and tells the bars
// at the stop): the same balances as a told reward, saved, and no value update until the one RewardUpdateType
// names; and wheel data read from outside text, refused whole when it is not a JSON object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/SafeEventListener.h"
#include "core/ValueUpdateEvent.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

class ValueLog : public SafeEventListener {
  public:
    std::vector<int32_t> types;
    void Awake() override { EventManager::Instance()->AddListener(this, "ValueUpdateEvent"); }
    void HandleEvent(const IEvent& evt) override {
        if (const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt)) types.push_back(v->type);
    }
};

class GameManagerRewardTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WritePowerups();
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        gm->SetLives(2);
        log = GameObject::Create("Values")->AddComponent<ValueLog>();
        Frames(2);
        log->types.clear();
        gm->shouldCommit = false;
    }
    // The balance a reward of the type changes.
    int32_t Balance(int32_t type, int32_t param) {
        switch (type) {
            case Constants::REWARD_COINS:
                return gm->Coins();
            case Constants::REWARD_CRACKERS:
                return gm->Crackers();
            case Constants::REWARD_LIVES:
                return gm->Lives();
            case Constants::REWARD_POWERUPS:
                return gm->GetPowerup(param)->amount;
            default:
                return 0;
        }
    }
    GameManager* gm = nullptr;
    ValueLog* log = nullptr;
};

TEST_F(GameManagerRewardTest, AQuietRewardCreditsTheSameAndIsToldOnlyWhenAsked) {
    struct Case {
        int32_t type, param, gain, update;
    };
    const Case cases[] = {{Constants::REWARD_COINS, 100, 100, ValueUpdateEvent::COINS},
                          {Constants::REWARD_CRACKERS, 7, 7, ValueUpdateEvent::CRACKERS},
                          {Constants::REWARD_LIVES, 1, 1, ValueUpdateEvent::LIVES},
                          {Constants::REWARD_POWERUPS, 3, 1, ValueUpdateEvent::POWERUPS},
                          {Constants::REWARD_MOVES, 5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int32_t before = Balance(c.type, c.param);
        gm->AddReward(c.type, c.param, false);
        Frames(2);
        EXPECT_EQ(Balance(c.type, c.param), before + c.gain);
        EXPECT_TRUE(log->types.empty());
        EXPECT_EQ(GameManager::RewardUpdateType(c.type), c.update);
        // Told, the same reward changes the same and says so.
        gm->AddReward(c.type, c.param);
        Frames(2);
        EXPECT_EQ(Balance(c.type, c.param), before + 2 * c.gain);
        if (c.gain > 0 && c.type != Constants::REWARD_POWERUPS) {
            EXPECT_EQ(log->types, std::vector<int32_t>{c.update});
        }
        log->types.clear();
    }
    // What changed quietly was saved with the record.
    const GameData stored = GameData::FromText(MobilePrefs::Instance().GameDataString());
    EXPECT_EQ(stored.coins, gm->Coins());
}

TEST_F(GameManagerRewardTest, WheelDataIsReadOnlyFromAJsonObject) {
    auto wheel = GameManager::ReadWheel(
        R"({"isDone":false,"items":[{"type":1,"param":10,"typeEndGame":4,"paramEndGame":2}],"rewardType":1,)"
        R"("rewardParam":10})");
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(wheel->isDone);
    ASSERT_EQ(wheel->items.size(), 1u);
    EXPECT_EQ(wheel->items[0]->paramEndGame, 2);
    for (const char* bad : {"", "   ", "[]", "42", "\"wheel\"", "{\"isDone\":", "{\"items\":[{]}"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GameManager::ReadWheel(bad), nullptr);
    }
}

}  // namespace
}  // namespace zb
