// The interface utilities served from the game: the player's values are the game manager's own (a change there is
// seen at once), the popups' schedule lives in the stored settings and survives a restart, and the social login
// counts only when the platform has one.
#include <gtest/gtest.h>

#include <memory>

#include "config/Constants.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIServices.h"
#include "gui/GameGUIServices.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

class GameGUIServicesTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1), MakeLevel(3, 1, 2)})});
        WritePowerups();
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        GameGUIServices::Install();
    }
    void TearDown() override {
        GUIServices::Install(nullptr);
        GameTablesTest::TearDown();
    }
    static GUIServices& S() { return GUIServices::Instance(); }
    std::shared_ptr<PetData> Pet(int32_t id, bool unlocked, int32_t state) {
        auto p = std::make_shared<PetData>();
        p->id = id;
        p->isUnlocked = unlocked;
        p->state = state;
        return p;
    }
    GameManager* gm = nullptr;
};

TEST_F(GameGUIServicesTest, ThePlayersValuesAreTheGameManagersOwn) {
    gm->SetLives(2);
    EXPECT_EQ(S().Lives(), 2);
    EXPECT_EQ(S().HighestLevelId(1), 1);
    auto r = gm->GetLevel(1, 1);
    r->stars = 2;
    gm->UpdateLevel(r);
    EXPECT_EQ(S().HighestLevelId(1), 2);

    gm->UpdatePet(Pet(1, true, Constants::PET_STATE_HUNGRY));
    gm->UpdatePet(Pet(2, true, Constants::PET_STATE_NONE));
    gm->UpdatePet(Pet(3, false, Constants::PET_STATE_DIRTY));  // locked: neither counts
    EXPECT_EQ(S().UnlockedPets(), 2);
    EXPECT_EQ(S().UnhappyUnlockedPets(), 1);

    // The wheel counts while its data is not done and has a slot.
    EXPECT_FALSE(S().HasActiveWheel());
    auto wheel = std::make_shared<GameDataWheel>();
    wheel->isDone = false;
    gm->SetWheel(wheel);
    EXPECT_FALSE(S().HasActiveWheel());
    wheel = std::make_shared<GameDataWheel>(*wheel);
    wheel->items.push_back(std::make_shared<DataWheelItem>());
    gm->SetWheel(wheel);
    EXPECT_TRUE(S().HasActiveWheel());
    wheel = std::make_shared<GameDataWheel>(*wheel);
    wheel->isDone = true;
    gm->SetWheel(wheel);
    EXPECT_FALSE(S().HasActiveWheel());
}

TEST_F(GameGUIServicesTest, ThePopupsScheduleIsStoredOnTheDevice) {
    S().SetRatePopup(2, 1700000000);
    S().SetFacebookPopup(3, 1700000500);
    MobilePrefs::ForgetInstance();  // as a restart reads the settings again
    EXPECT_EQ(MobilePrefs::Instance().RatePopupIndex(), 2);
    EXPECT_EQ(S().RatePopupIndex(), 2);
    EXPECT_EQ(S().RatePopupLastTime(), 1700000000);
    EXPECT_EQ(S().FacebookPopupIndex(), 3);
    EXPECT_EQ(S().FacebookPopupLastTime(), 1700000500);
    MobilePrefs::Instance().SetLastWheelTime(1700000900);
    EXPECT_EQ(S().LastWheelTime(), 1700000900);
}

TEST_F(GameGUIServicesTest, ASocialIdWithoutASocialLoginIsNotConnected) {
    gm->SetFbuid("1234567");
    EXPECT_TRUE(gm->IsFacebookValid());
    EXPECT_FALSE(S().IsSocialConnected());  // the platform has no social login
}

TEST_F(GameGUIServicesTest, ARewardedVideoIsReadyUnlessTheLevelFlowHasNone) {
    EXPECT_TRUE(S().IsRewardedVideoAvailable());
    GameFlowServices::Instance().videoMode = GameFlowServices::VideoMode::Fail;
    EXPECT_TRUE(S().IsRewardedVideoAvailable());
    GameFlowServices::Instance().videoMode = GameFlowServices::VideoMode::None;
    EXPECT_FALSE(S().IsRewardedVideoAvailable());
    GameFlowServices::Install(nullptr);
}

}  // namespace
}  // namespace zb
