// The map's bars on a fixed clock: the lives refill and its timer, coins and crackers, the pets' happiness with the
// time to the next need and its one server refresh per stretch, the pet button with its bubble and the wheel, the
// accessories badge, and the buttons' commands, with a stand-in that answers the hub's and the pet panel's queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/WheelButton.h"
#include "meta/MapBars.h"
#include "tests/gui/FlowFixture.h"

namespace zb {
namespace {

using R = Constants;

// Answers what the bars ask the hub ("MapManager") and the cafe's pet panel ("PetUI"), as the hub would: the cafe
// toggle flips the map and replies with the new map state. Keeps the category of each window command it hears.
class HubAnswers : public SafeEventListener {
  public:
    bool isMap = true, isAcc = false, busy = false;
    bool panelShown = false;
    int32_t panelPet = 0;
    bool answerPanel = true;
    std::vector<std::string> categories;

    void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const IEvent& evt) override {
        const auto* e = dynamic_cast<const WindowEvent*>(&evt);
        if (e == nullptr) return;
        if (!e->category.empty()) categories.push_back(e->name + ":" + e->category);
        if (e->name == "MapManager") {
            if (e->action == "IsMapActive") e->callback(isMap);
            if (e->action == "IsAccActive") e->callback(isAcc);
            if (e->action == "IsAnyCafePetAnimating") e->callback(busy);
            if (e->action == "ToggleCafe") {
                isMap = !isMap;
                e->callback(isMap);
            }
        } else if (e->name == "PetUI" && answerPanel) {
            if (e->action == "IsShown") e->callback(panelShown);
            if (e->action == "GetPetId") e->callback(panelPet);
        }
    }
};

class MapBarsTest : public test::FlowTest {
  protected:
    static constexpr int64_t kStart = 1700000000;

    void SetUp() override {
        test::FlowTest::SetUp();
        now = kStart;
        Time::SetUnixClockOverride([this] { return now * 1000; });
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 6; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(R::MAP_MAIN, levels)});
        // Every pet has one accessory, from level 2 on.
        WritePets({{1, {{2, 1}, {3, 1}}}, {2, {{4, 1}}}, {3, {{5, 1}}}});
        WriteProgression(4);
        AllTutorialsDone();
        MapBars::askRefresh = [this] { ++refreshes; };
        SetHappiness(1000, now);  // full: a time to the next need to show, no refresh to ask
        hub = GameObject::Create("HubAnswers")->AddComponent<HubAnswers>();
        bars = MapBars::Build(gui);
        Frames(2);
    }
    void TearDown() override {
        MapBars::askRefresh = {};
        Time::SetUnixClockOverride({});
        test::FlowTest::TearDown();
    }
    void WriteProgression(int32_t numActions) {
        auto list = std::make_shared<std::vector<std::shared_ptr<R::PetsProgInfo>>>();
        list->push_back(std::make_shared<R::PetsProgInfo>(100, numActions, 30, 100, 250));
        BJSerializer ser;
        R::PetsProgInfo::BinarySerializeList(ser, list);
        WriteResource("Constants_PET_PROGRESSION", ser.Bytes());
        Constants::clearPET_PROGRESSIONCache();
    }
    void SetPet(int32_t id, bool unlocked, int32_t state) {
        auto pet = gm->GetPet(id);
        pet->isUnlocked = unlocked;
        pet->state = state;
        gm->UpdatePet(pet);
    }
    void SetHappiness(int32_t happiness, int64_t lastUpdate) {
        auto h = std::make_shared<GameDataPetHappiness>();
        h->happiness = happiness;
        h->lastUpdateTime = static_cast<int32_t>(lastUpdate);
        gm->SetPetHappiness(h);
    }
    void CompleteLevels(int32_t upTo) {
        for (int32_t id = 1; id <= upTo; ++id) {
            auto r = gm->GetLevel(R::MAP_MAIN, id);
            r->stars = 3;
            gm->UpdateLevel(r);
        }
    }
    static void Update(int32_t type, bool animate = false) {
        EventManager::Instance()->QueueEvent(ValueUpdateEvent(type, animate, 0, 0));
    }
    // The commands sent to a receiver, without the queries the bars ask many times a second.
    std::vector<std::string> Commands(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& c : bus->To(name))
            if (c.rfind("Is", 0) != 0 && c.rfind("GetPetId", 0) != 0) out.push_back(c);
        return out;
    }
    static std::string Text(const Handle<TextMesh>& t) { return t->text(); }
    static bool Shown(const Handle<GameObject>& g) { return g->activeSelf(); }
    GameObject* Find(const char* path) const { return bars->gameObject()->Find(path); }

    int64_t now = kStart;
    int32_t refreshes = 0;
    HubAnswers* hub = nullptr;
    MapBars* bars = nullptr;
};

// ---- lives

TEST_F(MapBarsTest, LivesRefillByTimeNeverPastTheMaximum) {
    const auto start = static_cast<int32_t>(now);
    gm->SetLives(2);
    gm->SetLastLifeTime(start - 2500);  // two full recharge times and a part
    Seconds(1.1f);
    EXPECT_EQ(gm->Lives(), 4);
    EXPECT_EQ(gm->LastLifeTime(), start - 100);
    EXPECT_EQ(Text(bars->livesAmount), "4");
    EXPECT_EQ(Text(bars->livesText), "18:20");
    // However long ago, never above the maximum.
    gm->SetLastLifeTime(start - 100000);
    Seconds(1.1f);
    EXPECT_EQ(gm->Lives(), R::MAX_LIVES);
    EXPECT_EQ(Text(bars->livesAmount), "5");
    EXPECT_EQ(Text(bars->livesText), "Full!");
}

TEST_F(MapBarsTest, LivesComeOnlyOnceMoreThanTheRechargeTimeHasPassed) {
    const auto start = static_cast<int32_t>(now);
    gm->SetLives(R::MAX_LIVES - 1);
    gm->SetLastLifeTime(start - R::LIVES_RECHARGE_TIME);
    bars->updateLives();
    EXPECT_EQ(gm->Lives(), R::MAX_LIVES - 1);
    EXPECT_EQ(Text(bars->livesText), "00:00");
    now += 1;
    bars->updateLives();
    EXPECT_EQ(gm->Lives(), R::MAX_LIVES);
    EXPECT_EQ(gm->LastLifeTime(), start);
    EXPECT_EQ(Text(bars->livesText), "Full!");
}

TEST_F(MapBarsTest, LivesAboveTheMaximumShowTheBonusAndStopTheRefill) {
    gm->SetLives(R::MAX_LIVES + 2);
    gm->SetLastLifeTime(static_cast<int32_t>(now) - 100000);
    Seconds(1.1f);
    EXPECT_EQ(gm->Lives(), R::MAX_LIVES + 2);
    EXPECT_EQ(gm->LastLifeTime(), static_cast<int32_t>(now) - 100000);
    EXPECT_EQ(Text(bars->livesText), "+2");
    EXPECT_EQ(Text(bars->livesAmount), "7");
}

// ---- coins and crackers

TEST_F(MapBarsTest, CoinsAndCrackersFollowTheirOwnUpdatesOnly) {
    gm->SetCoins(120);
    gm->SetCrackers(7);
    Update(ValueUpdateEvent::COINS);
    Frames(1);
    EXPECT_EQ(Text(bars->coinsText), "120");
    EXPECT_NE(Text(bars->crackersText), "7");
    Update(ValueUpdateEvent::CRACKERS);
    Frames(1);
    EXPECT_EQ(Text(bars->crackersText), "7");
    // A sum of kinds is no kind: it changes nothing.
    gm->SetCoins(500);
    gm->SetCrackers(9);
    Update(ValueUpdateEvent::COINS | ValueUpdateEvent::CRACKERS);
    Seconds(0.6f);
    EXPECT_EQ(Text(bars->coinsText), "120");
    EXPECT_EQ(Text(bars->crackersText), "7");
    // An animated update counts up to the balance in half a second.
    Update(ValueUpdateEvent::ALL, true);
    Seconds(0.2f);
    const int32_t midway = std::stoi(Text(bars->coinsText));
    EXPECT_GT(midway, 120);
    EXPECT_LT(midway, 500);
    Seconds(0.5f);
    EXPECT_EQ(Text(bars->coinsText), "500");
    EXPECT_EQ(Text(bars->crackersText), "9");
}

// ---- happiness and the pet button

TEST_F(MapBarsTest, WithNoUnlockedPetThePetButtonAndTheHappinessAreHidden) {
    SetPet(1, false, R::PET_STATE_HUNGRY);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->petCont));
    EXPECT_FALSE(Shown(bars->happinessCont));
    SetPet(1, true, R::PET_STATE_NONE);
    Seconds(0.2f);
    EXPECT_TRUE(Shown(bars->petCont));
    EXPECT_TRUE(Shown(bars->happinessCont));
    // Nor while a cafe pet is busy (the pet button), nor in the accessories view (the happiness).
    hub->busy = true;
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->petCont));
    hub->busy = false;
    hub->isMap = false;
    hub->isAcc = true;
    Seconds(0.2f);
    EXPECT_TRUE(Shown(bars->petCont));
    EXPECT_EQ(bars->petSprite->spriteName(), "pet_icon");
    EXPECT_FALSE(Shown(bars->happinessCont));
    EXPECT_FALSE(bars->wheelButton->IsShown());
}

TEST_F(MapBarsTest, UnhappyPetsAskForAVisitOnTheMapOnly) {
    SetPet(1, true, R::PET_STATE_HUNGRY);
    SetPet(2, true, R::PET_STATE_NONE);
    Update(ValueUpdateEvent::PETS);
    Seconds(0.2f);
    EXPECT_TRUE(Shown(bars->petTextCont));
    EXPECT_EQ(Text(bars->petAmount), "Visit me!");
    EXPECT_TRUE(bars->wasActive);
    EXPECT_EQ(bars->happinessSprite->spriteName(), "map_ui_unhappy");
    EXPECT_EQ(Text(bars->happinessText), "1");
    EXPECT_EQ(Text(bars->happinessTimeText), "");
    SetPet(2, true, R::PET_STATE_DIRTY | R::PET_STATE_UNHAPPY);
    Update(ValueUpdateEvent::PETS);
    Seconds(0.2f);
    EXPECT_EQ(Text(bars->petAmount), "Visit us!");
    EXPECT_EQ(Text(bars->happinessText), "2");
    // In the cafe: no bubble, no attention, the other icon, no wheel.
    hub->isMap = false;
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->petTextCont));
    EXPECT_FALSE(bars->wasActive);
    EXPECT_EQ(bars->petSprite->spriteName(), "pet_icon2");
    EXPECT_FALSE(bars->wheelButton->IsShown());
    hub->isMap = true;
    Seconds(0.2f);
    EXPECT_TRUE(bars->wheelButton->IsShown());
    EXPECT_TRUE(bars->wasActive);
    // All happy again: the bubble goes and the animation stops.
    SetPet(1, true, R::PET_STATE_NONE);
    SetPet(2, true, R::PET_STATE_NONE);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->petTextCont));
    EXPECT_FALSE(bars->wasActive);
}

TEST_F(MapBarsTest, HappyPetsShowTheTimeToTheNextNeedAndAskTheServerOncePerStretchWithout) {
    SetPet(1, true, R::PET_STATE_NONE);
    // Four actions a step: 250 of 1000 happiness, 43 s a unit, 10 s of slack.
    SetHappiness(1000, now);
    Seconds(1.1f);
    EXPECT_EQ(bars->happinessSprite->spriteName(), "map_ui_happy");
    EXPECT_EQ(Text(bars->happinessText), "");
    EXPECT_EQ(Text(bars->happinessTimeText), "2h 59m");  // 250 x 43 + 10 = 10760 s
    EXPECT_EQ(refreshes, 0);
    // Past the time: blank, and one refresh however long it stays so.
    now += 10760;
    Seconds(3.1f);
    EXPECT_EQ(Text(bars->happinessTimeText), "");
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(bars->shouldCheckHappiness);
    // A time again (the server's news), then none: a second refresh.
    SetHappiness(1000, now);
    Seconds(1.1f);
    EXPECT_EQ(Text(bars->happinessTimeText), "2h 59m");
    EXPECT_FALSE(bars->shouldCheckHappiness);
    SetHappiness(1000, now - 200000);
    Seconds(2.1f);
    EXPECT_EQ(refreshes, 2);
    // A time too far ahead (a clock put back) counts as none too.
    SetHappiness(1000, now + 100000);
    Seconds(1.1f);
    EXPECT_EQ(Text(bars->happinessTimeText), "");
    EXPECT_EQ(refreshes, 2);
}

TEST_F(MapBarsTest, TheTimeToTheNextNeedWaitsForTheHappinessTutorialAndForAProgression) {
    SetPet(1, true, R::PET_STATE_NONE);
    SetHappiness(1000, now);
    gm->data.tutorialsDone.erase(
        std::remove(gm->data.tutorialsDone.begin(), gm->data.tutorialsDone.end(), R::TUTORIAL_RESET_HAPPINESS),
        gm->data.tutorialsDone.end());
    bars->updateHappiness();
    EXPECT_EQ(Text(bars->happinessTimeText), "");
    gm->SetTutorialDone(R::TUTORIAL_RESET_HAPPINESS);
    bars->updateHappiness();
    EXPECT_EQ(Text(bars->happinessTimeText), "2h 59m");
    // A progression without actions has no step: no time, no division by zero, no refresh that could not help.
    WriteProgression(0);
    bars->updateHappiness();
    EXPECT_EQ(Text(bars->happinessTimeText), "");
    EXPECT_EQ(refreshes, 0);
}

// ---- the accessories button

TEST_F(MapBarsTest, TheAccessoriesBadgeCountsTheUnseenInTheCafeOnly) {
    for (int32_t id = 1; id <= 3; ++id) SetPet(id, true, R::PET_STATE_NONE);
    CompleteLevels(3);  // level 4 is the highest unlocked: every pet's accessory (from level 2) is there
    auto stats = std::make_shared<GameDataStats>(*gm->Stats());
    stats->SetLastSeenAccessories(1);
    gm->SetStats(stats);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->accIcon));  // on the map
    hub->isMap = false;
    Seconds(0.2f);
    ASSERT_TRUE(Shown(bars->accIcon));
    EXPECT_TRUE(Shown(bars->accBadge));
    EXPECT_EQ(Text(bars->accBadgeText), "2");
    stats = std::make_shared<GameDataStats>(*gm->Stats());
    stats->SetLastSeenAccessories(3);
    gm->SetStats(stats);
    Seconds(0.2f);
    EXPECT_TRUE(Shown(bars->accIcon));
    EXPECT_FALSE(Shown(bars->accBadge));
    // Not in the accessories view itself, nor while a pet is busy.
    hub->isAcc = true;
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->accIcon));
    hub->isAcc = false;
    hub->busy = true;
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->accIcon));
}

TEST_F(MapBarsTest, TheAccessoriesButtonWaitsForItsLevel) {
    SetPet(1, true, R::PET_STATE_NONE);
    hub->isMap = false;
    CompleteLevels(1);  // level 2 is the highest unlocked: not above the accessory's level
    Seconds(0.2f);
    EXPECT_FALSE(Shown(bars->accIcon));
    CompleteLevels(2);
    Seconds(0.2f);
    EXPECT_TRUE(Shown(bars->accIcon));
}

TEST_F(MapBarsTest, ShowBotLeftHidesThePetAndAccessoriesButtonsUntilAllowedAgain) {
    SetPet(1, true, R::PET_STATE_NONE);
    CompleteLevels(3);
    hub->isMap = false;
    Seconds(0.2f);
    ASSERT_TRUE(Shown(bars->petCont));
    ASSERT_TRUE(Shown(bars->accIcon));
    WindowEvent off(MapBars::kName, "ShowBotLeft", 0.0f);
    off.animate = false;
    EventManager::Instance()->TriggerEvent(off);
    EXPECT_FALSE(Shown(bars->petCont));
    EXPECT_FALSE(Shown(bars->accIcon));
    Seconds(0.5f);
    EXPECT_FALSE(Shown(bars->petCont));
    // Addressed to another object, it is not the bars'.
    WindowEvent other("MapTopBar", "ShowBotLeft", 0.0f);
    EventManager::Instance()->TriggerEvent(other);
    EXPECT_FALSE(bars->showBotLeft);
    EventManager::Instance()->TriggerEvent(WindowEvent(MapBars::kName, "ShowBotLeft", 0.0f));
    EXPECT_TRUE(Shown(bars->petCont));
    EXPECT_TRUE(Shown(bars->accIcon));
}

// ---- the buttons

TEST_F(MapBarsTest, ThePetButtonTogglesTheCafeAndTheReplySetsItsIcon) {
    SetPet(1, true, R::PET_STATE_NONE);
    Seconds(0.2f);
    Tap(Find("MapBotLeftBar/PetCont/PetButton"));
    EXPECT_EQ(Commands("MapManager"), std::vector<std::string>{"ToggleCafe(0,0,0,0)"});
    EXPECT_FALSE(hub->isMap);
    EXPECT_EQ(bars->petSprite->spriteName(), "pet_icon2");
    Tap(Find("MapBotLeftBar/PetCont/PetButton"));
    EXPECT_TRUE(hub->isMap);
    EXPECT_EQ(bars->petSprite->spriteName(), "pet_icon");
}

TEST_F(MapBarsTest, LeavingTheCafeClosesThePetPanelFirstAndTheAccessoriesViewGoesBackToTheCafe) {
    SetPet(1, true, R::PET_STATE_NONE);
    hub->isMap = false;
    hub->panelShown = true;
    bars->ToggleCafe();
    Frames(1);
    EXPECT_EQ(Commands("PetUI"), std::vector<std::string>{"Hide(0,0,0,0)"});
    EXPECT_EQ(Commands("MapManager"),
              (std::vector<std::string>{"ZoomBackDirect(0,0,0,0)", "HardUnlockCafe(0,0,0,0)", "ToggleCafe(0,0,0,0)"}));
    bus->Clear();
    hub->isAcc = true;
    bars->ToggleCafe();
    Frames(1);
    EXPECT_EQ(Commands("MapManager"), std::vector<std::string>{"ToggleAcc(0,0,0,0)"});
    EXPECT_TRUE(Commands("PetUI").empty());
}

TEST_F(MapBarsTest, TheAccessoriesButtonTakesThePanelsPetIntoTheAccessoriesView) {
    hub->panelShown = true;
    hub->panelPet = 2;
    bars->ToggleAcc();
    Frames(1);
    EXPECT_EQ(Commands("PetUI"), std::vector<std::string>{"Hide(0,0,0,0)"});
    EXPECT_EQ(Commands("MapManager"),
              (std::vector<std::string>{"ZoomBackDirect(0,0,0,0)", "HardUnlockCafe(0,0,0,0)", "ToggleAcc(2,0,0,0)"}));
    // With no panel to answer: no pet, and nothing to close.
    bus->Clear();
    hub->answerPanel = false;
    bars->ToggleAcc();
    Frames(1);
    EXPECT_EQ(Commands("MapManager"), std::vector<std::string>{"ToggleAcc(0,0,0,0)"});
}

TEST_F(MapBarsTest, TheShopAndSettingsButtonsOpenTheirWindows) {
    EXPECT_TRUE(bus->Heard("GoalsComplete:Hide"));
    const struct {
        const char* button;
        const char* window;
    } cases[] = {{"MapTopBar/Lives/LivesButton", "BuyLivesWindow"},
                 {"MapTopBar/Coins/CoinsButton", "BuyCoinsWindow"},
                 {"MapTopBar/Crackers/CrackersButton", "BuyCrackersWindow"},
                 {"MapBotRightBar/SettingsButton", "SettingsWindow"}};
    for (const auto& c : cases) {
        bus->Clear();
        Tap(Find(c.button));
        EXPECT_EQ(bus->To(c.window), std::vector<std::string>{"Show(0,0,0,0)"}) << c.button;
    }
    EXPECT_EQ(hub->categories, std::vector<std::string>{"BuyCrackersWindow:top_bar"});
}

}  // namespace
}  // namespace zb
