// The settings window with the scripted pointer: the switches and lines filled from the record, a clicked switch
// stored once (and an equal record not at all, the music setting kept), one settings action per hide, the value
// updates that refill it, the id line, the privacy page, and the social and support buttons' requests.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/Config.h"
#include "config/Constants.h"
#include "config/Game.h"
#include "core/BuildInfo.h"
#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/SafeEventListener.h"
#include "core/ValueUpdateEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameUtils.h"
#include "gui/GUISwitch.h"
#include "gui/GUIWindow.h"
#include "gui/UrlOpener.h"
#include "level/SettingsWindow.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

// The level flow's services with the social login connected.
class ConnectedSocial : public GameFlowServices {
  public:
    // Once installed, this answer turns the button's text from "Connect" to "Disconnect" and its
    // request from REGISTER to LOG_OUT.
    bool IsFacebookEnabled() const override { return true; }
};

class SettingsWindowTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        CopyShippedTables(true);
        win = SettingsWindow::Build(scene.gui, scene.bg);
        Frames(1);
    }
    void Show() {
        WindowTestOn::Send(SettingsWindow::kName, "Show");
        Seconds(0.6f);
    }
    void Hide() {
        WindowTestOn::Send(SettingsWindow::kName, "Hide");
        Seconds(0.6f);
    }
    // Replaces the whole settings record. The frame lets the update this causes go out before the
    // bus is cleared, so a test's "Value:8" counts start from zero.
    void Store(bool sounds, bool music, bool notifications) {
        auto s = std::make_shared<GameDataSettings>();
        s->sounds = sounds;
        s->music = music;
        s->notifications = notifications;
        gm->SetSettings(s);
        Frames(1);
        bus->Clear();
    }
    // Picks the settings actions out of everything recorded, in order. Nothing empties the list
    // between hides, so the sizes a test sees add up: 1, 2, 3.
    std::vector<ActionData> SettingsActions() const {
        std::vector<ActionData> out;
        for (const auto& a : actions)
            if (a.action == Constants::ACTION_SETTINGS_UPDATE) out.push_back(a);
        return out;
    }
    bool Shown() const { return win->gameObject()->GetComponent<GUIWindow>()->isShown; }

    SettingsWindow* win = nullptr;
};

TEST_F(SettingsWindowTest, ShowingFillsTheSwitchesAndLinesFromTheRecord) {
    // Sounds and notifications are stored with opposite values, here and in the second round, so
    // two switches filled from each other's field would show.
    Store(false, true, true);
    Show();
    EXPECT_FALSE(win->soundsToggle->GetState());
    EXPECT_FALSE(win->soundsToggle->enabledCont->activeSelf());
    EXPECT_TRUE(win->notificationsToggle->GetState());
    EXPECT_EQ(win->facebookButtonText->text(), "Connect");
    EXPECT_EQ(win->soundsToggleText->text(), "Sound:");
    EXPECT_EQ(win->notificationsToggleText->text(), "Notifications:");
    EXPECT_EQ(win->feedbackButtonText->text(), "Support");
    const auto game = GameUtils::ReadableTable(&Constants::getGAME);
    ASSERT_TRUE(game && game->version);
    EXPECT_EQ(win->versionText->text(), "v" + *game->version);
    EXPECT_EQ(win->idText->text(), SettingsWindow::IdLine(gm->UserId(), BuildInfo::IS_DEBUG));
    Hide();

    // The same window is kept and only the services change, so the new button text proves that the
    // login state is read again and not fixed when the window is built.
    GameFlowServices::Install(std::make_unique<ConnectedSocial>());
    Store(true, true, false);
    Show();
    EXPECT_TRUE(win->soundsToggle->GetState());
    EXPECT_FALSE(win->notificationsToggle->GetState());
    EXPECT_EQ(win->facebookButtonText->text(), "Disconnect");
}

TEST_F(SettingsWindowTest, AClickedSwitchIsStoredOnceAndTheMusicSettingIsKept) {
    // Music starts false while both switches start true, so a switch's value written into the
    // music field would be noticed.
    Store(true, false, true);
    Show();
    Tap(win->soundsToggle->gameObject());
    Frames(1);
    ASSERT_TRUE(gm->Settings());
    EXPECT_FALSE(gm->Settings()->sounds);
    EXPECT_FALSE(gm->Settings()->music);  // no switch of the window sets it
    EXPECT_TRUE(gm->Settings()->notifications);
    EXPECT_EQ(bus->Count("Value:8"), 1);
    // Either the commit is still pending or the saved text already holds the new value; which one
    // depends on whether the frame has committed. The text is parsed only when no commit is
    // pending.
    EXPECT_TRUE(gm->shouldCommit ||
                GameData::FromText(MobilePrefs::Instance().GameDataString()).settings->sounds == false);

    // The switches' change reports the same values again: nothing is stored.
    const auto stored = gm->Settings();
    // Called by hand with the switches unchanged. The check below compares shared pointers, that
    // is addresses, so even an equal but newly made record would fail it.
    win->OnDataUpdate();
    Frames(1);
    EXPECT_EQ(gm->Settings(), stored);
    EXPECT_EQ(bus->Count("Value:8"), 1);

    Tap(win->notificationsToggle->gameObject());
    Frames(1);
    EXPECT_FALSE(gm->Settings()->notifications);
    EXPECT_FALSE(gm->Settings()->music);
    // Counted since Store: one update for the sounds switch and one for this.
    EXPECT_EQ(bus->Count("Value:8"), 2);
    // The window's own update does not refill it.
    EXPECT_FALSE(win->soundsToggle->GetState());
    EXPECT_TRUE(Shown());
}

TEST_F(SettingsWindowTest, EveryHideSendsTheSettingsOnceChangedOrNot) {
    Store(true, false, true);
    Show();
    Hide();
    ASSERT_EQ(SettingsActions().size(), 1u);
    // Compared as exact text, so the field order and the missing spaces count too. Nothing was
    // clicked in this round, yet the action is still sent.
    EXPECT_EQ(SettingsActions()[0].stringParam1, R"({"sounds":true,"music":false,"notifications":true})");
    Show();
    Tap(win->soundsToggle->gameObject());
    Hide();
    ASSERT_EQ(SettingsActions().size(), 2u);
    EXPECT_EQ(SettingsActions()[1].stringParam1, R"({"sounds":false,"music":false,"notifications":true})");
    // The close button hides it as well.
    Show();
    Tap(win->gameObject()->GetComponent<GUIWindow>()->closeButton->gameObject());
    Seconds(0.6f);
    EXPECT_EQ(SettingsActions().size(), 3u);
}

TEST_F(SettingsWindowTest, OnlyTheSocialTheLocationAndTheWholeUpdatesRefillIt) {
    // The type is matched as a whole value, not bit by bit: FACEBOOK | GPS contains two types that
    // refill on their own, yet together they do not.
    const std::pair<int32_t, bool> cases[] = {{ValueUpdateEvent::FACEBOOK, true},
                                              {ValueUpdateEvent::GPS, true},
                                              {ValueUpdateEvent::ALL, true},
                                              {ValueUpdateEvent::FACEBOOK | ValueUpdateEvent::GPS, false},
                                              {ValueUpdateEvent::SETTINGS, false}};
    Store(true, true, true);
    Show();
    for (const auto& [type, refills] : cases) {
        SCOPED_TRACE(type);
        // Puts the switch at odds with the record, which says true. A refill turns it back to true
        // and no refill leaves it false, so the state read below equals `refills`.
        win->soundsToggle->SetState(false);
        EventManager::Instance()->QueueEvent(ValueUpdateEvent(type, true, 0, 0));
        Frames(2);
        EXPECT_EQ(win->soundsToggle->GetState(), refills);
    }
}

TEST_F(SettingsWindowTest, TheIdLineEndsWithDebugOnlyInADeveloperBuild) {
    EXPECT_EQ(SettingsWindow::IdLine(1234, true), "ID: 1234 Debug");
    EXPECT_EQ(SettingsWindow::IdLine(1234, false), "ID: 1234");
    // The id is 64-bit.
    EXPECT_EQ(SettingsWindow::IdLine(9007199254740993, false), "ID: 9007199254740993");
    // Set before the show, because the line is expected to be filled in by then.
    gm->data.userId = 1234;
    Show();
    EXPECT_EQ(win->idText->text(), BuildInfo::IS_DEBUG ? "ID: 1234 Debug" : "ID: 1234");
}

TEST_F(SettingsWindowTest, ThePrivacyLinkOpensTheDeploymentsSecurePage) {
    // Swaps the program that opens links for a small shell script that writes its first argument
    // to a file, so the address is read back without a browser.
    const std::filesystem::path dir = test::FreshTempFolder("settings-privacy");
    const std::filesystem::path out = dir / "url";
    const std::filesystem::path opener = dir / "opener";
    {
        std::ofstream f(opener);
        // printf '%s' adds no newline and leaves percent signs in the address alone, so the file
        // can be compared with the configured address as it is.
        f << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << out.string() << "\"\n";
    }
    // The script needs the execute permission to be started. The block above has already closed
    // the stream, so its text is complete on disk.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string saved = UrlOpener::program();
    UrlOpener::program() = opener.string();
    Show();
    Tap(win->gameObject()->FindDeep("PrivacyButton"));
    // program() gives a reference to shared state, so the old value goes back at once and later
    // tests do not inherit the script. This relies on the tap having started the opener already.
    UrlOpener::program() = saved;
    // The opener is a separate process, so its file may appear after the tap returns. The wait
    // ends when the file exists, or after about 2 s (100 times 20 ms).
    for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    const std::string url((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(url, Config::PRIVACY_URL());
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    std::filesystem::remove_all(dir);
}

// The social button asks the social login to connect, or to disconnect when connected, and the support button opens
// the chat; both close the settings after their request.
TEST_F(SettingsWindowTest, TheSocialButtonConnectsOrDisconnectsAndSupportOpensTheChat) {
    // Records the type of each social event in order of arrival, so the comparisons below catch a
    // wrong request as well as a repeated one.
    struct SocialRequests : SafeEventListener {
        std::vector<int32_t> types;
        void Awake() override { EventManager::Instance()->AddListener(this, "FacebookEvent"); }
        void HandleEvent(const IEvent& evt) override {
            if (const auto* f = dynamic_cast<const FacebookEvent*>(&evt)) types.push_back(f->type);
        }
    };
    auto* social = GameObject::Create("SocialRequests")->AddComponent<SocialRequests>();
    // The unconnected round must come first: the installed services stay in place, so the support
    // button below is also pressed while connected.
    for (const bool connected : {false, true}) {
        if (connected) GameFlowServices::Install(std::make_unique<ConnectedSocial>());
        Show();
        // Cleared after the show, so that its own command is not among the lines compared.
        bus->Clear();
        social->types.clear();
        Tap(win->gameObject()->FindDeep("FacebookButton"));
        Seconds(0.6f);
        EXPECT_EQ(social->types, std::vector<int32_t>{connected ? FacebookEvent::LOG_OUT : FacebookEvent::REGISTER});
        EXPECT_EQ(bus->To(SettingsWindow::kName), std::vector<std::string>{"Hide(0,0,0,0)"});
        EXPECT_FALSE(Shown());
    }
    Show();
    bus->Clear();
    social->types.clear();
    Tap(win->gameObject()->FindDeep("FeedbackButton"));
    Seconds(0.6f);
    // The whole bus is compared, not one window's lines: the chat is asked to show before the
    // settings hide, and no other line may appear.
    EXPECT_EQ(bus->lines, (std::vector<std::string>{"SupportWindow:Show(0,0,0,0)", "SettingsWindow:Hide(0,0,0,0)"}));
    EXPECT_TRUE(social->types.empty()) << "no social request from support";
}

}  // namespace
}  // namespace zb
