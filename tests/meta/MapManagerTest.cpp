// The map's command hub: the reward roll, the crackers action and what it stores when, the three unlock sequences
// frame by frame, sequences that outlive their map, commands and queries with their controllers missing, the taps,
// the mode switches and the record read at creation.
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "config/BJSerializer.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/toolkit/Sprite.h"
#include "game/GameData.h"
#include "gui/GUIUtils.h"
#include "level/InitScript.h"
#include "meta/CafeController.h"
#include "meta/MapManager.h"
#include "platform/AudioMgr.h"
#include "tests/meta/MapFixture.h"

namespace zb {
namespace {

using R = Constants;

// The cafe as the hub sees it: what it was told, and a cutscene that ends when the test says.
class FakeCafe : public CafeController {
  public:
    std::vector<std::string> calls;
    std::function<void()> pendingCutscene;
    bool endAtOnce = false;
    void PlayPetCutscene(int32_t petId, int32_t cutscene, std::function<void()> done) override {
        calls.push_back("cutscene " + std::to_string(petId) + " " + std::to_string(cutscene));
        if (endAtOnce)
            done();
        else
            pendingCutscene = std::move(done);
    }
    void SetPet(int32_t petId, const PetData&, const std::vector<int32_t>&) override {
        calls.push_back("pet " + std::to_string(petId));
    }
    Vector3 GetPetLocalPos(int32_t petId) const override { return {static_cast<float>(petId), 0, 0}; }
};

class FakeAccessories : public AccessoriesController {
  public:
    std::vector<std::string> calls;
    void SelectPet(int32_t petId) override { calls.push_back("pet " + std::to_string(petId)); }
    void SelectPetIndex(int32_t index) override { calls.push_back("index " + std::to_string(index)); }
};

class MapManagerTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 30; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(R::MAP_MAIN, levels)});
        WritePets({{1, {{3, 1}, {4, 1}}}, {2, {{8, 2}}}});
        WriteProgression(1, 30, 100, 250);
        AllTutorialsDone();
        InitScript::INITIALIZING = false;
    }
    void TearDown() override {
        MapManager::restoreOnCreate = true;
        MapTest::TearDown();
    }
    void WriteProgression(int32_t numActions, int32_t cost, int32_t coins, int32_t plus) {
        auto list = std::make_shared<std::vector<std::shared_ptr<R::PetsProgInfo>>>();
        list->push_back(std::make_shared<R::PetsProgInfo>(100, numActions, cost, coins, plus));
        BJSerializer ser;
        R::PetsProgInfo::BinarySerializeList(ser, list);
        WriteResource("Constants_PET_PROGRESSION", ser.Bytes());
        Constants::clearPET_PROGRESSIONCache();
    }
    // The map of the tables with a fake cafe (or none), and the hub over it.
    void BuildMap(bool withCafe = true) {
        BuildWorld(MapScene::MakeLayout(), false);
        if (withCafe) {
            cafe = controller->gameObject()->AddComponent<FakeCafe>();
            cafe->mapCamera = controller->mapCamera;
        }
        BuildHub();
        if (cafe) cafe->calls.clear();  // the pets shown at the hub's start
    }
    void BuildHub() {
        MapManager::restoreOnCreate = false;
        hub = GameObject::Create(MapManager::kName)->AddComponent<MapManager>();
        MapManager::restoreOnCreate = true;
    }
    static void Command(WindowEvent e) {
        e.name = MapManager::kName;
        EventManager::Instance()->TriggerEvent(std::move(e));
    }
    static void Command(const char* action, int32_t param = 0, int32_t param2 = 0) {
        WindowEvent e(MapManager::kName, action, param, param2, 0, 0);
        Command(std::move(e));
    }
    std::optional<bool> Ask(const char* action) {
        std::optional<bool> got;
        WindowEvent e(MapManager::kName, action, std::string(),
                      Callback([&got](const std::any& v) { got = std::any_cast<bool>(v); }));
        Command(std::move(e));
        return got;
    }
    int32_t Played(const std::string& sound) const {
        const auto& calls = AudioMgr::Instance().calls();
        return static_cast<int32_t>(std::count(calls.begin(), calls.end(), "PlaySound(" + sound + ")"));
    }
    MapManager* hub = nullptr;
    FakeCafe* cafe = nullptr;
};

// ============================================================================================================
// The reward roll and the crackers action
// ============================================================================================================

TEST_F(MapManagerTest, TheRewardRollTable) {
    struct Case {
        int32_t roll, seed, lives;
        std::vector<int32_t> powerups;
        int32_t type, param;
    };
    const std::vector<int32_t> three{2, 5, 7};
    const Case cases[] = {
        {11, 4, 3, three, R::REWARD_POWERUPS, 5},  // the power-up at seed mod count
        {0, -4, 5, three, R::REWARD_POWERUPS, 5},  // a negative seed counts as its size
        {11, 0, 3, {}, R::REWARD_COINS, 150},      // no power-up available
        {12, 0, 4, three, R::REWARD_LIVES, 1},     {24, 0, 4, three, R::REWARD_LIVES, 1},
        {12, 0, 5, three, R::REWARD_COINS, 90},  // full lives: coins, less a tenth at index 0
        {12, 7, 6, three, R::REWARD_COINS, 100},   {25, 2, 0, three, R::REWARD_COINS, 110},
        {2475, 1, 0, three, R::REWARD_COINS, 100},
    };
    for (const Case& c : cases) {
        const auto r = MapManager::RollReward(c.roll, c.seed, c.lives, c.powerups, 100);
        EXPECT_EQ(r.type, c.type) << c.roll << "/" << c.seed << "/" << c.lives;
        EXPECT_EQ(r.param, c.param) << c.roll << "/" << c.seed << "/" << c.lives;
    }
}

TEST_F(MapManagerTest, TheFirstActionGivesTheBoosterAndTheSeedAdvancesAllTheSame) {
    BuildMap();
    gm->data.petHappiness->randomSeed = 0;
    const int32_t booster = gm->GetPowerup(R::POWERUP_BOOSTER1)->amount;
    hub->PetCrackersAction(1, R::PET_CRACKERS_ACTION_FEED, 0, Callback());
    // seed 0 -> 12345 (chance 0): a power-up roll, but the first action always gives booster 1.
    EXPECT_EQ(gm->PetHappiness()->randomSeed, 12345);
    EXPECT_EQ(gm->GetPowerup(R::POWERUP_BOOSTER1)->amount, booster + 1);
    // 12345 -> 1406932606 (chance 65, roll 65): coins, 100 at index 1406932606 mod 3 = 1.
    const int32_t coins = gm->Coins();
    hub->PetCrackersAction(1, R::PET_CRACKERS_ACTION_FEED, 0, Callback());
    EXPECT_EQ(gm->PetHappiness()->randomSeed, 1406932606);
    EXPECT_EQ(gm->Coins(), coins + 100);
}

TEST_F(MapManagerTest, TheActionIsCreditedAtOnceAndOnlyTheLabelsWaitForTheCutscene) {
    BuildMap();
    auto pet = gm->GetPet(1);
    pet->isUnlocked = true;
    pet->state = R::PET_STATE_HUNGRY | R::PET_STATE_DIRTY;
    pet->nextCollectTime = 5;  // not the first action
    gm->UpdatePet(pet);
    gm->data.petHappiness->happiness = 900;
    gm->data.petHappiness->randomSeed = 1406932606;  // chance 30: coins
    bool called = false;
    hub->PetCrackersAction(1, R::PET_CRACKERS_ACTION_FEED, R::PET_STATE_HUNGRY, Callback([&] { called = true; }));
    // Before the cutscene ends the record already holds the reward, the happiness (capped at 1000), the seed, the
    // pet's new collect time and its state, and the action is queued after them.
    EXPECT_EQ(gm->PetHappiness()->happiness, R::MAX_PET_HAPPINESS);
    EXPECT_EQ(gm->PetHappiness()->randomSeed, 654583775);
    EXPECT_EQ(gm->GetPet(1)->state, R::PET_STATE_DIRTY);
    EXPECT_GE(gm->GetPet(1)->nextCollectTime, Utils::GetUnixTimestamp() + 60 - 1);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].action, R::ACTION_PET_HAPPINESS_ACTION);
    EXPECT_EQ(actions[0].intParam1, 1);
    EXPECT_EQ(actions[0].intParam2, R::PET_STATE_HUNGRY);
    EXPECT_EQ(cafe->calls, std::vector<std::string>{"cutscene 1 11"});
    EXPECT_FALSE(called);
    const int32_t coins = gm->Coins();
    ASSERT_TRUE(cafe->pendingCutscene);
    cafe->pendingCutscene();
    EXPECT_TRUE(called);
    EXPECT_EQ(gm->Coins(), coins);  // nothing paid twice
    EXPECT_EQ(cafe->calls.back(), "pet 1");
}

TEST_F(MapManagerTest, ThePetRecordIsStoredEvenWhenNoStateWasCleared) {
    BuildMap();
    cafe->endAtOnce = true;
    // A locked pet whose first action it is: no bits to clear, and its collect time must still be kept.
    hub->PetCrackersAction(2, R::PET_CRACKERS_ACTION_WASH, R::PET_STATE_DIRTY, Callback());
    EXPECT_GT(gm->GetPet(2)->nextCollectTime, 0);
    // So the next action is not a first one: no second booster.
    const int32_t booster = gm->GetPowerup(R::POWERUP_BOOSTER1)->amount;
    gm->data.petHappiness->randomSeed = 12345;  // chance 65: coins
    hub->PetCrackersAction(2, R::PET_CRACKERS_ACTION_WASH, R::PET_STATE_DIRTY, Callback());
    EXPECT_EQ(gm->GetPowerup(R::POWERUP_BOOSTER1)->amount, booster);
}

TEST_F(MapManagerTest, HappinessRestartsItsClockFromZeroAndPlayPicksAFreeAction) {
    BuildMap();
    cafe->endAtOnce = true;
    gm->data.petHappiness->happiness = 0;
    gm->data.petHappiness->lastUpdateTime = 100;
    hub->PetCrackersAction(1, R::PET_CRACKERS_ACTION_PLAY, 0, Callback());
    EXPECT_EQ(gm->PetHappiness()->happiness, 250);
    EXPECT_GE(gm->PetHappiness()->lastUpdateTime, Utils::GetUnixTimestamp() - 1);
    const std::string played = cafe->calls.front();
    EXPECT_TRUE(played == "cutscene 1 1" || played == "cutscene 1 3" || played == "cutscene 1 5") << played;
}

// ============================================================================================================
// Commands with controllers missing
// ============================================================================================================

TEST_F(MapManagerTest, EveryCommandWithItsControllersMissingDoesNothing) {
    BuildHub();  // no map scene at all
    const char* commands[] = {"UnlockPet",
                              "UnlockPetTutorial",
                              "UnlockLevel",
                              "MoveToLevel",
                              "MoveToPetLevel",
                              "LockController",
                              "UnlockController",
                              "LockCafe",
                              "UnlockCafe",
                              "HardLockCafe",
                              "HardUnlockCafe",
                              "RestorePetUI",
                              "InteractPet",
                              "LockCafePetState",
                              "PlayPetCutscene",
                              "EnablePetDragging",
                              "ZoomBack",
                              "ZoomBackDirect",
                              "PetCrackersAction",
                              "HideCamera",
                              "ShowCamera",
                              "EnableCafe",
                              "LeaveCafe",
                              "ToggleCafe",
                              "SetCafeZoomLevel",
                              "RestoreCafeZoomLevel",
                              "ToggleAcc",
                              "EnableAccFromMap",
                              "SetPetAccessories",
                              "PlayPetAccessoriesEffect",
                              "PlayCafeAccessoryEffect",
                              "PlayCafePetAnimation",
                              "SetCafePetAccessories",
                              "NoSuchCommand"};
    const int32_t seed = gm->PetHappiness()->randomSeed;
    int32_t answered = 0;
    for (const char* a : commands) {
        // With a callback and without one: neither is called, nothing breaks.
        Command(a, 1, 1);
        WindowEvent e(MapManager::kName, a, std::string(), Callback([&answered] { ++answered; }));
        e.param = 1;
        Command(std::move(e));
    }
    Seconds(5.0f);
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(gm->PetHappiness()->randomSeed, seed);
    for (const char* q : {"IsMapActive", "IsAccActive", "IsMapLoaded", "IsAnyCafePetAnimating"}) {
        EXPECT_EQ(Ask(q), std::optional<bool>(false)) << q;
        Command(q);  // a query without a callback has nobody to answer
    }
}

TEST_F(MapManagerTest, TheMapIsLoadedOnlyWithItsCafeAndTheCrackersActionNeedsTheCafe) {
    BuildMap(false);
    EXPECT_EQ(Ask("IsMapActive"), std::optional<bool>(true));
    EXPECT_EQ(Ask("IsMapLoaded"), std::optional<bool>(false));
    Command(WindowEvent(MapManager::kName, "PetCrackersAction", Callback(), 1, R::PET_CRACKERS_ACTION_FEED, 0, 0));
    EXPECT_TRUE(actions.empty());
    // The scene's own cafe (which does nothing yet) makes the map loaded.
    controller->gameObject()->AddComponent<CafeController>();
    EventManager::Instance()->TriggerEvent(ValueUpdateEvent(ValueUpdateEvent::MAP_LOADED, true, 0, 0));
    EXPECT_EQ(Ask("IsMapLoaded"), std::optional<bool>(true));
}

// ============================================================================================================
// The sequences
// ============================================================================================================

TEST_F(MapManagerTest, TheLevelUnlockSequenceFrameByFrame) {
    BuildMap();
    Frames(2);
    const int32_t start = runner->frame();
    hub->UnlockLevel(5, true);
    MapLevelInner* button = controller->levelController->Button(5);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(controller->isAnimatingCustom);
    EXPECT_TRUE(button->isLocked);
    EXPECT_TRUE(button->lockedCont->activeSelf());
    Seconds(0.55f);
    EXPECT_EQ(Played("level_unlock"), 0);
    Seconds(0.1f);  // 0.6 s: the button rises
    EXPECT_EQ(Played("level_unlock"), 1);
    EXPECT_TRUE(button->unlockedCont->activeSelf());
    Seconds(0.9f);  // 1.55 s
    EXPECT_FALSE(controller->isAnimating);
    Seconds(0.1f);  // 1.65 s: the glide to the level
    EXPECT_TRUE(controller->isAnimating);
    EXPECT_FALSE(bus->Heard("StartGameWindow:Show"));
    Seconds(0.4f);  // 2.05 s: the start window, and the map is free again
    EXPECT_FALSE(controller->isAnimatingCustom);
    EXPECT_TRUE(bus->Has("StartGameWindow:Show(1,5,0,0)"));
    EXPECT_NEAR((bus->FrameOf("StartGameWindow:Show") - start) / 60.0f, 2.0f, 2.5f / 60.0f);
}

TEST_F(MapManagerTest, ThePetUnlockSequenceFrameByFrame) {
    BuildMap();
    GameObject* bandAid = GameObject::Create("BandAid", scene.gui);
    bandAid->AddComponent<Sprite>();
    Frames(2);
    MapPet* pet = controller->Pet(1);
    ASSERT_NE(pet, nullptr);
    hub->UnlockPet(1, 5, true, true, bandAid);
    EXPECT_TRUE(controller->isAnimatingCustom);
    EXPECT_EQ(pet->interactions, 1);
    // The camera looks at the pet; the counter shows one band aid less until it lands.
    EXPECT_EQ(controller->mapCamera->Position(), pet->gameObject()->localPosition());
    const Vector3 from = bandAid->position();
    Seconds(0.35f);
    EXPECT_EQ(bandAid->position(), from);
    Seconds(0.1f);  // 0.45 s: the band aid flies
    EXPECT_NE(bandAid->position(), from);
    Seconds(0.8f);  // 1.25 s
    EXPECT_EQ(Played("gnome"), 0);
    Seconds(0.1f);
    EXPECT_EQ(Played("gnome"), 1);
    Seconds(1.15f);  // 2.5 s: the glide from the pet to the level; the level looks locked
    EXPECT_TRUE(controller->levelController->Button(5)->isLocked);
    Seconds(1.15f);  // 3.65 s: it rises
    EXPECT_EQ(Played("level_unlock"), 1);
    EXPECT_FALSE(bus->Heard("StartGameWindow:Show"));
    Seconds(0.9f);  // 4.55 s
    EXPECT_TRUE(bus->Has("StartGameWindow:Show(1,5,0,0)"));
    EXPECT_FALSE(controller->isAnimatingCustom);
}

TEST_F(MapManagerTest, AnUnlockedPetShowsItsWindowAndTheTutorialSequenceEndsOnTheStartWindow) {
    BuildMap();
    auto pet = gm->GetPet(1);
    pet->isUnlocked = true;
    gm->UpdatePet(pet);
    GameObject* bandAid = GameObject::Create("BandAid");
    hub->UnlockPet(1, 6, true, true, bandAid);
    Frames(2);
    EXPECT_TRUE(bus->Has("PetUnlockWindow:Show(1,0,0,0)"));
    EXPECT_FALSE(controller->isAnimatingCustom);
    EXPECT_TRUE(controller->isAnimating);  // the glide to the level
    EXPECT_EQ(GameObject::FindGlobal("BandAid"), nullptr);

    GUIUtils::SetNagDisabled(true);
    hub->UnlockPetTutorial(2, 7, nullptr);
    EXPECT_TRUE(controller->levelController->Button(7)->isLocked);
    Seconds(1.65f);
    EXPECT_EQ(Played("level_unlock"), 0);
    Seconds(0.1f);  // 1.75 s
    EXPECT_EQ(Played("level_unlock"), 1);
    Seconds(1.8f);  // 3.55 s
    EXPECT_TRUE(controller->isAnimatingCustom);
    Seconds(0.1f);
    EXPECT_TRUE(bus->Has("StartGameWindow:Show(1,7,0,0)"));
    EXPECT_FALSE(controller->isAnimatingCustom);
    EXPECT_FALSE(GUIUtils::NagDisabled());
}

TEST_F(MapManagerTest, ASequenceWhoseMapIsGoneDoesNothingMore) {
    BuildMap();
    hub->UnlockLevel(5, true);
    Seconds(0.3f);
    DestroyImmediate(map);
    Seconds(3.0f);
    EXPECT_EQ(Played("level_unlock"), 0);
    EXPECT_FALSE(bus->Heard("StartGameWindow:Show"));
    // And a hub that is gone: the steps are skipped too.
    BuildMap();
    hub->UnlockLevel(6, true);
    DestroyImmediate(hub->gameObject());
    Seconds(3.0f);
    EXPECT_EQ(Played("level_unlock"), 0);
}

// ============================================================================================================
// Taps, modes and creation
// ============================================================================================================

TEST_F(MapManagerTest, TapsOpenAPlayableLevelAndALockedPetOnly) {
    BuildMap();
    AudioMgr::Instance().clearCalls();
    hub->LevelSelected(9);  // not reached yet
    hub->LevelSelected(1);
    Frames(2);
    EXPECT_FALSE(bus->Heard("StartGameWindow:Show(1,9,0,0)"));
    EXPECT_TRUE(bus->Has("StartGameWindow:Show(1,1,0,0)"));
    EXPECT_EQ(Played("gui_button"), 1);
    auto pet = gm->GetPet(2);
    pet->isUnlocked = true;
    gm->UpdatePet(pet);
    hub->PetSelected(2);
    hub->PetSelected(1);
    Frames(2);
    EXPECT_TRUE(bus->Has("PetUnlockWindow:Show(1,0,0,0)"));
    EXPECT_FALSE(bus->Has("PetUnlockWindow:Show(2,0,0,0)"));
}

TEST_F(MapManagerTest, TheModesAreGuarded) {
    BuildMap();
    auto* acc = controller->gameObject()->AddComponent<FakeAccessories>();
    EventManager::Instance()->TriggerEvent(ValueUpdateEvent(ValueUpdateEvent::MAP_LOADED, true, 0, 0));
    Command("LeaveCafe");  // in map mode: nothing
    Command("ToggleAcc");  // in map mode: nothing
    EXPECT_TRUE(controller->isEnabled);
    EXPECT_TRUE(acc->calls.empty());
    Command("EnableCafe");
    EXPECT_FALSE(controller->isEnabled);
    EXPECT_TRUE(cafe->IsEnabled());
    Seconds(1.0f);
    const Vector3 inCafe = controller->mapCamera->Position();
    EXPECT_EQ(inCafe, (Vector3{1, 0, 0}));  // pet 1, no pet being unhappy
    Command("EnableCafe");                  // shown already: nothing
    Command("ToggleAcc");                   // param 0: the pet at index 1
    EXPECT_EQ(acc->calls, std::vector<std::string>{"index 1"});
    EXPECT_TRUE(acc->IsEnabled());
    EXPECT_EQ(Ask("IsAccActive"), std::optional<bool>(true));
    Command("ToggleAcc");
    EXPECT_FALSE(acc->IsEnabled());
    EXPECT_TRUE(cafe->IsEnabled());
    Seconds(1.0f);
    std::optional<bool> mapShown;
    Command(WindowEvent(MapManager::kName, "ToggleCafe", std::string(),
                        Callback([&mapShown](const std::any& v) { mapShown = std::any_cast<bool>(v); })));
    EXPECT_EQ(mapShown, std::optional<bool>(true));
    EXPECT_TRUE(controller->isEnabled);
    Seconds(1.0f);
    EXPECT_EQ(controller->mapCamera->Position(), controller->getAccessVal(controller->pos));
}

TEST_F(MapManagerTest, CreatedOutsideStartUpItCommitsThePendingRecordBeforeReadingIt) {
    gm->SetCoins(100);
    gm->SaveNow();
    gm->SetCoins(777);  // changed, not saved yet
    GameObject::Create(MapManager::kName)->AddComponent<MapManager>();
    EXPECT_EQ(gm->Coins(), 777);
    EXPECT_EQ(GameManager::Instance()->GetSyncData().coins, 777);
}

}  // namespace
}  // namespace zb
