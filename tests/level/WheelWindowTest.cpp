// The lucky wheel's window with the scripted pointer, on a player past the wheel's level: the slots as the wheel data
// lays them out, the stop angle of every slot, the ticks, the cool-down's boundary, a spin after a watched video
// (the reward credited once, with the cool-down, and shown at the stop), videos that fail or are not there, moves won
// in out-of-moves mode reaching the board, rewards that stand in no slot, the server's new data, and a game killed
// mid-spin keeping its reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/Config.h"
#include "config/Constants.h"
#include "core/BuildInfo.h"
#include "core/EventManager.h"
#include "core/FormatUtils.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/io/Prefs.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIWindow.h"
#include "gui/GameGUIServices.h"
#include "gui/InGameOkDialog.h"
#include "gui/RewardContScript.h"
#include "gui/WheelButton.h"
#include "gui/WheelItemScript.h"
#include "level/OutOfMovesWindow.h"
#include "level/WheelWindow.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/KilledChild.h"

namespace zb {
namespace {

using Mode = GameFlowServices::VideoMode;

// One slot of the wheel data: the normal slot, then the out-of-moves one.
struct Slot {
    int32_t type = 0, param = 0, typeEndGame = 0, paramEndGame = 0;
};

std::shared_ptr<GameDataWheel> MakeWheel(const std::vector<Slot>& slots, int32_t rewardType, int32_t rewardParam,
                                         int32_t endType = 0, int32_t endParam = 0) {
    auto w = std::make_shared<GameDataWheel>();
    w->isDone = false;
    for (const Slot& s : slots) {
        auto item = std::make_shared<DataWheelItem>();
        item->type = s.type;
        item->param = s.param;
        item->typeEndGame = s.typeEndGame;
        item->paramEndGame = s.paramEndGame;
        w->items.push_back(item);
    }
    w->rewardType = rewardType;
    w->rewardParam = rewardParam;
    w->endGameRewardType = endType;
    w->endGameRewardParam = endParam;
    return w;
}

constexpr int32_t C = Constants::REWARD_COINS, K = Constants::REWARD_CRACKERS, P = Constants::REWARD_POWERUPS,
                  M = Constants::REWARD_MOVES, L = Constants::REWARD_LIVES;

// Eight slots of every kind; coins 100 in slot 2 only.
std::vector<Slot> EverySlot() {
    return {{K, 5, M, 3},   {L, 2, C, 50}, {C, 100, M, 5}, {P, 3, P, 3},
            {C, 50, K, 10}, {K, 10, L, 1}, {L, 1, C, 100}, {C, 250, M, 3}};
}

class WheelWindowTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        // The game's own services: the wheel's state is read from the record, the stored settings and the video.
        GameGUIServices::Install();
        WheelWindow::SetDebugShortcuts(false);
        Time::SetUnixClockOverride([this] { return now * 1000; });
        PastTheWheelsLevel();
        gm->SetWheel(MakeWheel(EverySlot(), C, 100));
        win = WheelWindow::Build(scene.gui, scene.bg);
        Frames(1);
    }
    void TearDown() override {
        WheelWindow::SetDebugShortcuts(BuildInfo::IS_DEBUG);
        Time::SetUnixClockOverride({});
        LevelFlowTest::TearDown();
    }
    // Nine levels of the main map with the first eight done: the highest unlocked is 9.
    void PastTheWheelsLevel() {
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 9; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(1, levels)});
        for (int32_t id = 1; id <= 8; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
    }
    void Show(bool outOfTurns = false) {
        WheelButton::QueueWheelWindow(outOfTurns);
        Seconds(0.6f);
    }
    bool Shown() const { return win->gameObject()->GetComponent<GUIWindow>()->isShown; }
    GameObject* CloseButton() const { return win->gameObject()->GetComponent<GUIWindow>()->closeButton->gameObject(); }
    // The slots on the wheel: label by slot index ("" where a slot is empty).
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels(WheelWindow::kSlots);
        for (GameObject* slot : win->wheelItemsCont->children()) {
            if (!slot->activeSelf()) continue;
            int32_t index = -1;
            for (int32_t i = 0; i < WheelWindow::kSlots; ++i)
                if ((slot->localPosition() - WheelWindow::SlotPosition(i)).magnitude() < 0.01f) index = i;
            EXPECT_GE(index, 0) << "a slot off every slot's place";
            if (index < 0) continue;
            const Vector3 e = slot->localRotation().eulerAngles();
            EXPECT_NEAR(std::fmod(e.z - WheelWindow::SlotRotation(index) + 720.0f, 360.0f), 0.0f, 0.01f) << index;
            auto* label = slot->FindDeep("WheelItemText")->GetComponent<WheelItemScript>();
            labels[static_cast<size_t>(index)] = label->paramText->text();
        }
        return labels;
    }
    void SpinWithVideo() {
        Tap(win->spinButton.get());
        Seconds(GameFlowServices::kVideoSeconds + 0.1f);
    }
    int32_t StoredLastWheelTime() const { return MobilePrefs::Instance().LastWheelTime(); }
    // Frames until `done` holds, at most `frames`; whether it holds.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
    int64_t Queued(int32_t code) const {
        const std::vector<int32_t> codes = ActionCodes();
        return std::count(codes.begin(), codes.end(), code);
    }

    int64_t now = 1800000000;
    WheelWindow* win = nullptr;
};

// ---- the layout

TEST_F(WheelWindowTest, TheSlotsAreLaidOutFromTheItemsOfTheMode) {
    struct Case {
        const char* name;
        std::vector<Slot> items;
        bool outOfTurns;
        std::vector<std::string> labels;
    };
    std::vector<Slot> ten(10, Slot{C, 7, 0, 0});
    const Case cases[] = {
        // Power-ups read "1x" whatever their id; moves are no prize where no board takes them.
        {"normal", EverySlot(), false, {"5", "2x", "100", "1x", "50", "10", "1x", "250"}},
        {"out of moves", EverySlot(), true, {"3x", "50", "5x", "1x", "10", "1x", "100", "3x"}},
        {"ten items", ten, false, {"7", "7", "7", "7", "7", "7", "7", "7"}},
        {"three items", {{C, 100}, {K, 5}, {L, 3}}, false, {"100", "5", "3x", "", "", "", "", ""}},
        // A kind outside 1-5, an amount below one and an unknown power-up leave their slot empty.
        {"bad items", {{9, 5}, {C, 0}, {P, 42}, {C, 100}, {M, 3}}, false, {"", "", "", "100", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->SetWheel(MakeWheel(c.items, C, 100, C, 100));
        Show(c.outOfTurns);
        EXPECT_EQ(Labels(), c.labels);
        WindowTestOn::Send(WheelWindow::kName, "Hide");
        Seconds(0.6f);
    }
}

TEST_F(WheelWindowTest, ARewardInSeveralSlotsLandsOnEachOfThemAndOnNoOther) {
    gm->SetWheel(MakeWheel({{C, 100}, {K, 5}, {C, 100}, {C, 50}, {C, 100}}, C, 100));
    std::set<int32_t> landed;
    for (int i = 0; i < 40; ++i) {
        Show();
        landed.insert(win->finalQuadrant);
    }
    EXPECT_EQ(landed, (std::set<int32_t>{0, 2, 4}));
}

TEST_F(WheelWindowTest, EveryStopAngleLeavesTheRewardsSlotUnderThePointer) {
    for (int32_t q = 0; q < WheelWindow::kSlots; ++q) {
        for (float p : WheelWindow::kStopOffsets) {
            SCOPED_TRACE(testing::Message() << "slot " << q << ", p " << p);
            const float stop = WheelWindow::StopAngle(q, p);
            EXPECT_FLOAT_EQ(stop, 1440.0f + std::fmod(45.0f * static_cast<float>(q) + p, 360.0f));
            // The pointer stands at 97.5 degrees of the wheel's frame; the slot's centre turned by the stop lies
            // within half a slot of it.
            const float centre = 67.5f - 45.0f * static_cast<float>(q) + stop;
            float off = std::fmod(97.5f - centre, 360.0f);
            if (off > 180.0f) off -= 360.0f;
            if (off < -180.0f) off += 360.0f;
            EXPECT_LT(std::fabs(off), 22.5f);
        }
    }
    // From an angle already turned, the stop still comes four whole turns and the slot's offset later.
    EXPECT_FLOAT_EQ(WheelWindow::StopAngle(3, 27.0f, 350.0f), 350.0f + 162.0f - 350.0f + 360.0f + 1440.0f);
}

TEST_F(WheelWindowTest, TicksTruncateTowardZero) {
    const std::pair<float, int32_t> cases[] = {
        {0.0f, 0},     // round(-7.5) = -8, -8 / 15 = 0 (not -1)
        {-10.0f, -1},  // -17.5 -> -18 -> -1
        {22.0f, 0},    // 14.5 -> 14 (half to even) -> 0
        {23.0f, 1},    // 15.5 -> 16 -> 1
        {37.4f, 2},    // 29.9 -> 30 -> 2
        {1447.5f, 96},
    };
    for (const auto& [value, tick] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(win->TickOf(value), tick);
    }
}

// ---- availability

TEST_F(WheelWindowTest, AtTheCoolDownsLastSecondTheWheelIsGreyAndTurnsReadyByItself) {
    MobilePrefs::Instance().SetLastWheelTime(static_cast<int32_t>(now - Config::WHEEL_DELAY_TIME));
    Show();
    EXPECT_FALSE(win->isEnabled);
    EXPECT_FALSE(win->spinButton->activeSelf());
    EXPECT_TRUE(win->timeLeftText->gameObject()->activeSelf());
    EXPECT_EQ(win->timeLeftText->text(), "00:00");
    EXPECT_TRUE(win->wheelItemsCont->children().empty());
    EXPECT_EQ(win->wheelSpriteMid->color(), win->colorGray);
    ++now;  // one second later the cool-down is over
    Frames(2);
    EXPECT_TRUE(win->isEnabled);
    EXPECT_TRUE(win->spinButton->activeSelf());
    EXPECT_FALSE(win->timeLeftText->gameObject()->activeSelf());
    EXPECT_EQ(win->wheelSpriteMid->color(), Color::white());
    EXPECT_EQ(Labels()[2], "100");
}

// ---- a spin

TEST_F(WheelWindowTest, AWatchedVideoSpinsCreditsTheRewardOnceAndShowsItAtTheStop) {
    const int32_t coins = gm->Coins();
    Show();
    ASSERT_TRUE(win->isEnabled);
    EXPECT_EQ(win->finalQuadrant, 2);
    SpinWithVideo();
    ASSERT_TRUE(win->isSpinning);
    EXPECT_TRUE(FlowCalled("ShowRewardedVideo(false)"));
    EXPECT_TRUE(FlowCalled("WheelShown(ref=bottom_bar)"));
    EXPECT_TRUE(FlowCalled("WheelSpin(ref=bottom_bar)"));
    // Credited with the cool-down's start, in the same stored record; the bars are told only at the stop.
    EXPECT_EQ(gm->Coins(), coins + 100);
    EXPECT_EQ(StoredLastWheelTime(), now);
    EXPECT_EQ(GameData::FromText(MobilePrefs::Instance().GameDataString()).coins, coins + 100);
    EXPECT_EQ(bus->Count("Value:1"), 0);

    // No closing while it turns, by the button or by the back key.
    Tap(CloseButton());
    Key(KeyCode::Escape);
    Seconds(0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(bus->To(WheelWindow::kName).size(), 1u);  // the show only

    Seconds(6.0f);                                    // the stop, then the reward half a second later
    const float rest = win->angle - 1440.0f - 90.0f;  // slot 2 starts at 90 degrees of turn
    EXPECT_TRUE(std::fabs(rest - 10.0f) < 0.01f || std::fabs(rest - 27.0f) < 0.01f || std::fabs(rest - 48.0f) < 0.01f)
        << win->angle;
    EXPECT_TRUE(win->rewardCont->rewardCont->activeSelf());
    EXPECT_EQ(gm->Coins(), coins + 100);
    EXPECT_EQ(bus->Count("Value:1"), 1);
    EXPECT_EQ(win->creatureText->text(), "Congratulations!");

    Seconds(2.0f);  // cooling
    EXPECT_FALSE(win->isSpinning);
    EXPECT_FALSE(win->isEnabled);
    EXPECT_TRUE(win->wheelItemsCont->children().empty());
    EXPECT_EQ(win->wheelSpriteMid->color(), win->colorGray);
    EXPECT_EQ(win->timeLeftText->text(), FormatUtils::FormatTimeLeftMS(Config::WHEEL_DELAY_TIME));
    EXPECT_TRUE(Shown());  // a prize that is not moves leaves the window open

    // The data of the next spin is asked for ten seconds after the stop.
    EXPECT_EQ(Queued(Constants::ACTION_GET_WHEEL), 0);
    Seconds(8.0f);
    EXPECT_EQ(Queued(Constants::ACTION_GET_WHEEL), 1);
    EXPECT_EQ(gm->Coins(), coins + 100);

    // Closed and opened again while cooling: the grey wheel without slots and the countdown.
    Tap(CloseButton());
    Seconds(0.6f);
    EXPECT_FALSE(Shown());
    const int32_t later = Config::WHEEL_DELAY_TIME / 2;
    now += later;
    Show();
    EXPECT_FALSE(win->spinButton->activeSelf());
    EXPECT_TRUE(win->wheelItemsCont->children().empty());
    EXPECT_EQ(win->timeLeftText->text(), FormatUtils::FormatTimeLeftMS(Config::WHEEL_DELAY_TIME - later));
}

// A cool-down that ends while the wheel fades to grey (a short one, or a slow frame) leaves a white, ready wheel.
TEST_F(WheelWindowTest, ACoolDownEndingDuringTheFadeToGreyLeavesTheWheelWhite) {
    Show();
    SpinWithVideo();
    ASSERT_TRUE(win->isSpinning);
    ASSERT_TRUE(RunUntil([&] { return !win->isSpinning; }, 9 * 60));
    now += Config::WHEEL_DELAY_TIME + 1;
    Seconds(1.0f);
    EXPECT_TRUE(win->isEnabled);
    EXPECT_EQ(win->wheelSpriteMid->color(), Color::white());
    EXPECT_EQ(win->wheelSpriteInner->color(), Color::white());
    EXPECT_EQ(Labels()[2], "100");
}

TEST_F(WheelWindowTest, AVideoThatFailsOrIsNotThereChangesNothing) {
    for (Mode mode : {Mode::Fail, Mode::None}) {
        SCOPED_TRACE(mode == Mode::Fail ? "fails" : "none");
        GameFlowServices::Instance().videoMode = mode;
        const int32_t coins = gm->Coins();
        Show();
        SpinWithVideo();
        EXPECT_FALSE(win->isSpinning);
        EXPECT_EQ(gm->Coins(), coins);
        EXPECT_EQ(StoredLastWheelTime(), 0);
        GameObject* dialog = GameObject::FindGlobal(InGameOkDialog::kName);
        const bool dialogShown = dialog && dialog->GetComponent<GUIWindow>()->isShown;
        EXPECT_EQ(dialogShown, mode == Mode::None);
        if (dialogShown) {
            EXPECT_NE(dialog->FindDeep("Body")->GetComponent<TextMesh>()->text().find("no video is available"),
                      std::string::npos);
            Tap(dialog->GetComponent<GUIWindow>()->closeButton->gameObject());
            Seconds(1.5f);
            EXPECT_FALSE(dialog->GetComponent<GUIWindow>()->isShown);
            EXPECT_TRUE(Shown());
            EXPECT_TRUE(win->isEnabled);
        }
        // A video there now spins at once: the broken-off one does not block the button.
        GameFlowServices::Instance().videoMode = Mode::Complete;
        SpinWithVideo();
        EXPECT_TRUE(win->isSpinning);
        Seconds(9.0f);
        MobilePrefs::Instance().SetLastWheelTime(0);
        Tap(CloseButton());
        Seconds(0.6f);
    }
}

TEST_F(WheelWindowTest, MovesWonOutOfMovesReachTheBoardTwoAndAHalfSecondsAfterTheStop) {
    gm->SetWheel(MakeWheel(EverySlot(), C, 100, M, 5));
    OutOfMovesWindow* out = OutOfMovesWindow::Build(scene.gui, scene.bg);
    Frames(1);
    EventManager::Instance()->TriggerEvent(WindowEvent(OutOfMovesWindow::kName, "Show", true, 1, 9, Callback()));
    Seconds(0.6f);
    ASSERT_TRUE(out->plusxButton->activeSelf());
    Tap(out->wheelButton.get());
    Seconds(0.6f);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(win->isOutOfTurns);
    EXPECT_EQ(win->finalQuadrant, 2);  // the out-of-moves slots: moves 5 in slot 2 only
    Tap(win->spinButton.get());
    int32_t started = -1;
    for (int i = 0; i < 600 && started < 0; ++i) {
        Frames(1);
        if (win->isSpinning) started = runner->frame();
    }
    ASSERT_GE(started, 0);
    Seconds(9.0f);
    const int32_t board = bus->FrameOf("Board:PlusXMoves(5)");
    ASSERT_GE(board, 0);
    // 6 s of spin, 2.3 s to the hand-over, 0.2 s to the board.
    EXPECT_NEAR(static_cast<float>(board - started) / 60.0f, 8.5f, 0.1f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bus->Count("Board:PlusXMoves"), 1);
}

// ---- bad input

TEST_F(WheelWindowTest, ARewardInNoSlotOffersNoSpinAndSpendsNothing) {
    struct Case {
        const char* name;
        int32_t type, param;
    };
    const Case cases[] = {{"not on the wheel", C, 999},
                          {"unknown kind", 7, 100},
                          {"no amount", C, 0},
                          {"unknown power-up", P, 42},
                          {"moves with no board", M, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every reward but the first stands in a slot of its own, where the wheel must not land either.
        std::vector<Slot> slots = EverySlot();
        if (c.type != C || c.param != 999) slots[1] = {c.type, c.param};
        gm->SetWheel(MakeWheel(slots, c.type, c.param));
        GameFlowServices::Instance().clearCalls();
        Show();
        EXPECT_FALSE(win->hasSlotForReward());
        EXPECT_FALSE(win->isEnabled);
        EXPECT_FALSE(win->spinButton->activeSelf());
        win->Spin();
        Seconds(GameFlowServices::kVideoSeconds + 0.5f);
        EXPECT_FALSE(win->isSpinning);
        EXPECT_FALSE(FlowCalled("ShowRewardedVideo(false)"));
        EXPECT_EQ(StoredLastWheelTime(), 0);
        WindowTestOn::Send(WheelWindow::kName, "Hide");
        Seconds(0.6f);
    }
}

TEST_F(WheelWindowTest, NewWheelDataThatDoesNotParseKeepsTheCurrentData) {
    const auto before = gm->Wheel();
    for (const char* bad : {"{\"isDone\":false,", "[1,2,3]", "", "\"text\""}) {
        SCOPED_TRACE(bad);
        WheelWindow::onWheelData(bad);
        Frames(1);
        EXPECT_EQ(gm->Wheel(), before);
    }
    EXPECT_EQ(bus->Count("Value:128"), 0);
    WheelWindow::onWheelData(
        R"({"isDone":false,"items":[{"type":1,"param":10,"typeEndGame":4,"paramEndGame":2}],"rewardType":1,)"
        R"("rewardParam":10,"endGameRewardType":4,"endGameRewardParam":2})");
    Frames(1);
    ASSERT_NE(gm->Wheel(), before);
    ASSERT_EQ(gm->Wheel()->items.size(), 1u);
    EXPECT_EQ(gm->Wheel()->endGameRewardParam, 2);
    EXPECT_EQ(bus->Count("Value:128"), 1);
}

// The developer build's spin without a video exists in developer builds only.
TEST_F(WheelWindowTest, OnlyADeveloperBuildSpinsWithoutAVideo) {
    WheelWindow::SetDebugShortcuts(true);
    GameFlowServices::Instance().videoMode = Mode::None;
    Show();
    Tap(win->spinButton.get());
    EXPECT_EQ(win->isSpinning, BuildInfo::IS_DEBUG);
    EXPECT_EQ(WheelWindow::DebugShortcuts(), BuildInfo::IS_DEBUG);
}

// ---- a game killed mid-spin

class WheelWindowKillTest : public WheelWindowTest {};

TEST_F(WheelWindowKillTest, AGameKilledMidSpinKeepsTheRewardAndTheCoolDown) {
    const std::filesystem::path saves = folder / "saves";
    ASSERT_TRUE(test::RunAndKill([&](const auto& ready) {
        Prefs::Open(saves);
        MobilePrefs::ForgetInstance();
        gm->Restore();
        PastTheWheelsLevel();
        gm->SetWheel(MakeWheel(EverySlot(), C, 100));
        gm->SaveNow();
        Show();
        SpinWithVideo();
        if (!win->isSpinning) return;
        Seconds(3.0f);  // mid-spin
        Prefs::WaitForSaves();
        ready();
    })) << "the child did not spin";

    SettingsStore store(saves);
    const GameData record = GameData::FromText(store.GetString("gameData"));
    ASSERT_TRUE(record.isValid);
    EXPECT_EQ(record.coins, GameData::Default().coins + 100);
    EXPECT_EQ(store.GetInt("lastWheelTime"), now);
}

}  // namespace
}  // namespace zb
