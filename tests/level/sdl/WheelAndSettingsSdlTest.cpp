// The lucky wheel and the settings in a real SDL2 window under Xvfb, with the mouse: from the stand-in map's bar the
// wheel opens, a spin after the video lands on the prize, which is credited and shown before the wheel turns grey;
// the settings window opens from its button and a click on the sound switch stores the setting; the rate window's
// button puts the next request off. The pictures are
// written as PNGs (into $ZB_SHOTS when set) for a person to look at.
#include <gtest/gtest.h>

#include <memory>

#include "config/Constants.h"
#include "core/BuildInfo.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUISwitch.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/RateWindow.h"
#include "gui/RewardContScript.h"
#include "gui/RewardedVideoScreen.h"
#include "gui/TutorialData.h"
#include "gui/WheelButton.h"
#include "level/MenuScene.h"
#include "level/SettingsWindow.h"
#include "level/WheelWindow.h"
#include "meta/MapBars.h"
#include "meta/MapScene.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

// Plays the wheel, the settings and the rate window with the mouse, each test starting from
// freshly built scenes. EightSlots supplies a wheel with a fixed prize, which SetUp hands to the
// game manager before the scenes are built, along with some level progress, finished tutorials and
// a frozen Unix clock. The tests click objects through the GUI camera, wait on window or wheel
// state with a limit, and then check the game data or preferences as well as the screen. TearDown
// puts back the clock and the debug shortcuts, which outlive a single test.
std::shared_ptr<GameDataWheel> EightSlots() {
    auto w = std::make_shared<GameDataWheel>();
    w->isDone = false;
    // Each pair is a slot's type and its parameter, in the order in which the slots are added.
    const int32_t kinds[8][2] = {{2, 5}, {5, 2}, {1, 100}, {3, 3}, {1, 50}, {2, 10}, {5, 1}, {1, 250}};
    for (const auto& k : kinds) {
        auto item = std::make_shared<DataWheelItem>();
        item->type = k[0];
        item->param = k[1];
        w->items.push_back(item);
    }
    // The prize is fixed here and not drawn, which lets the wheel test expect exactly 100 more
    // coins.
    w->rewardType = Constants::REWARD_COINS;
    w->rewardParam = 100;
    return w;
}

class WheelAndSettingsSdlTest : public test::SdlTestWindow<540, 960> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        test::FreshWindowState();
        WheelWindow::SetDebugShortcuts(false);
        // The cool-down counts the Unix clock: a slow machine must not end it during the test.
        Time::SetUnixClockOverride([] { return int64_t{1800000000000}; });
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        // Levels 1 to 8 of map 1 get two stars each, stored before the scenes are built so that
        // these start from a player with progress.
        for (int32_t id = 1; id <= 8; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        // The wheel is not done yet, so the map's button should show its exclamation mark; the
        // wheel test waits for that first.
        gm->SetWheel(EightSlots());
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
    }
    void TearDown() override {
        test::ForgetRunStatics();
        Time::SetUnixClockOverride({});
        WheelWindow::SetDebugShortcuts(BuildInfo::IS_DEBUG);
        GameFlowServices::Install(nullptr);
        SdlTestWindow::TearDown();
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        Resources::SetFolder({});
    }
    // Hides the base method of the same name to supply the camera and a null check. The call below
    // must stay qualified: an unqualified name would find only this one-argument version.
    void ClickWithMouse(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        SdlTestWindow::ClickWithMouse(cam, g);
    }
    GameObject* Window(const char* name) const { return root->Find(std::string("GUIWindowContainer/") + name); }

    GameManager* gm = nullptr;
    GameObject* root = nullptr;
    Camera* cam = nullptr;
};

TEST_F(WheelAndSettingsSdlTest, TheWheelIsSpunWithTheMouse) {
    WheelButton* button = GameObject::FindGlobal(MapBars::kName)->GetComponent<MapBars>()->wheelButton.get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(RunUntil([&] { return button->exclamationMark->activeInHierarchy(); }, 120)) << "no ready wheel";
    Shot("wheel-map.png");
    ClickWithMouse(button->mainCont->Find("Button"));
    GameObject* window = Window(WheelWindow::kName);
    auto* wheel = window->GetComponent<WheelWindow>();
    ASSERT_TRUE(RunUntil([&] { return window->GetComponent<GUIWindow>()->isShown; }, 60));
    Frames(40);
    Shot("wheel-ready.png");
    // Read before the click, because the prize is credited by the time the wheel is seen turning,
    // not when it stops.
    const int32_t coins = gm->Coins();
    ClickWithMouse(wheel->spinButton.get());
    ASSERT_TRUE(RunUntil([&] { return root->Find(RewardedVideoScreen::kName) != nullptr; }, 10)) << "no video";
    Frames(30);
    Shot("wheel-video.png");
    // The spin starts only after the video, hence the longer limit.
    ASSERT_TRUE(RunUntil([&] { return wheel->isSpinning; }, 240));
    // With 500 coins before, say, this expects 600 while the wheel still turns.
    EXPECT_EQ(gm->Coins(), coins + 100);
    Frames(90);
    Shot("wheel-spinning.png");
    ASSERT_TRUE(RunUntil([&] { return wheel->rewardCont->rewardCont->activeSelf(); }, 480));
    Frames(20);
    Shot("wheel-reward.png");
    // The reward appears first and the spin may count as running while it is shown, so the end is
    // waited for separately.
    ASSERT_TRUE(RunUntil([&] { return !wheel->isSpinning; }, 240));
    Frames(40);
    Shot("wheel-cooling.png");
    // The same sum as at the start of the spin: showing the reward must not credit it a second
    // time.
    EXPECT_EQ(gm->Coins(), coins + 100);
    // The wheel has been used and the frozen clock cannot run its cool-down out, so it has to stay
    // disabled.
    EXPECT_FALSE(wheel->isEnabled);
    ClickWithMouse(window->GetComponent<GUIWindow>()->closeButton->gameObject());
    EXPECT_TRUE(RunUntil([&] { return !window->GetComponent<GUIWindow>()->isShown; }, 60));
}

TEST_F(WheelAndSettingsSdlTest, TheSoundIsSwitchedOffWithTheMouse) {
    ClickWithMouse(GameObject::FindGlobal("MapUI")->FindDeep("SettingsButton"));
    GameObject* window = Window(SettingsWindow::kName);
    ASSERT_TRUE(RunUntil([&] { return window->GetComponent<GUIWindow>()->isShown; }, 60));
    Frames(40);
    Shot("settings.png");
    auto* settings = window->GetComponent<SettingsWindow>();
    // The click flips the switch, so the check for "off" below means something only if the sound
    // starts on.
    ASSERT_TRUE(settings->soundsToggle->GetState());
    ClickWithMouse(settings->soundsToggle->gameObject());
    Frames(5);
    // Read from the game's settings and not from the switch, to show that the click reached the
    // stored value. The two neighbouring settings must stay as they were.
    EXPECT_FALSE(gm->Settings()->sounds);
    EXPECT_TRUE(gm->Settings()->music);
    EXPECT_TRUE(gm->Settings()->notifications);
    Shot("settings-sound-off.png");
}

TEST_F(WheelAndSettingsSdlTest, TheRateWindowIsAnsweredWithTheMouse) {
    // This window is asked for by a queued event, not by a click, so it is waited for over the
    // following frames.
    EventManager::Instance()->QueueEvent(WindowEvent(RateWindow::kName, "Show", 0.0f));
    GameObject* window = Window(RateWindow::kName);
    ASSERT_TRUE(RunUntil([&] { return window->GetComponent<GUIWindow>()->isShown; }, 60));
    Frames(40);
    Shot("rate.png");
    ClickWithMouse(window->FindDeep("RateButton"));
    EXPECT_TRUE(RunUntil([&] { return !window->GetComponent<GUIWindow>()->isShown; }, 60));
    // The answer is recorded as the window's own constant, so the test compares with that and not
    // with the frozen clock.
    EXPECT_EQ(MobilePrefs::Instance().RatePopupLastTime(), RateWindow::kRatedTime);
}

}  // namespace
}  // namespace zb
