// The social login in a real SDL2 window under Xvfb, with the developer's local account and the loopback server:
// another device's player linked the same account first, so connecting from the settings with the mouse shows
// "Success" and then this device plays that player's progress (their coins in the map's bar, "Disconnect" in the
// settings). The pictures are written as PNGs (into $ZB_SHOTS when set) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialData.h"
#include "level/FacebookConnectDialog.h"
#include "level/MenuScene.h"
#include "level/SettingsWindow.h"
#include "meta/MapBars.h"
#include "meta/MapScene.h"
#include "net/ConnectionManager.h"
#include "net/HttpManager.h"
#include "platform/SocialLoginPlugin.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"
#include "tests/support/NewPlayer.h"
#include "tests/support/RegistrationForm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/loopback/GameServer.h"

namespace zb {
namespace {

// Runs one account switch from end to end. The fixture points the game's process-wide managers at
// its own server. The test first acts as the other device through Post, then builds the menu and
// map and works them with mouse clicks. Until drives both halves, running frames and letting
// requests progress until a condition holds. Click needs cam, which is null until the test has
// built the scenes, and TearDown puts the shared managers back.
class SocialLoginSdlTest : public test::SdlTestWindow<540, 960> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        // GoogleTest still calls TearDown after a skip, so the cleanup there has to cope with none
        // of the steps below having run.
        if (IsSkipped()) return;
        test::FreshWindowState();
        SocialLoginPlugin::Install(std::make_unique<LocalSocialLogin>(test::FreshTempFolder("social-sdl")));
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        GUITutorials::Reset();
        // With every tutorial entered as done, none is left to start over the map while the test
        // clicks. The ids go in after Init has been handed the default data.
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        ConnectionManager::UseServer(server.Url(), server.caFile());
        // Post goes straight through HttpManager, so it needs the server's certificate file here
        // as well as in ConnectionManager.
        HttpManager::Instance()->security = {server.caFile(), false};
    }
    void TearDown() override {
        // The server is a member and outlives TearDown, so the managers let go of it while it
        // still exists.
        ConnectionManager::UseServer("", "");
        SocialLoginPlugin::Install(nullptr);
        test::ForgetRunStatics();
        GameFlowServices::Install(nullptr);
        SdlTestWindow::TearDown();
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        Resources::SetFolder({});
    }
    // The limit counts frames, not time. The condition is asked before each frame and again after
    // the loop, so one met by the very last frame still counts; it may run twice in a row and
    // should have no side effects.
    bool Until(const std::function<bool()>& done, int frames = 1800) {
        for (int i = 0; i < frames && !done(); ++i) {
            // Without this wait, quick frames could use up the limit before the server has
            // answered.
            if (WebRequest::RunningCount() > 0) WebRequest::WaitForActivity(5);
            Frames(1);
        }
        return done();
    }
    // One form POST to the server outside the game (the other device).
    std::string Post(const std::string& path, std::vector<HttpRequestParam> fields) {
        // The callback writes to these locals by reference, which is why Post waits for it before
        // returning.
        bool done = false;
        std::string text;
        HttpManager::Instance()->SendRequest(
            server.Url(path),
            [&](const HttpRequestResult& r) {
                text = r.text;
                done = true;
            },
            25.0f, std::move(fields), HttpRetry::OnEmptyBody);
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(Until([&] { return done; }));
        return text;
    }
    void Click(const GameObject* g) {
        // A failure here leaves only Click; the test body carries on.
        ASSERT_NE(g, nullptr);
        ClickWithMouse(cam, g);
    }

    test::GameServer server;
    GameManager* gm = nullptr;
    GameObject* root = nullptr;
    Camera* cam = nullptr;
};

TEST_F(SocialLoginSdlTest, ConnectingTheLocalAccountPlaysItsOtherDevicesProgress) {
    // The other device: a player with 4321 coins who linked the local account.
    GameData theirs = GameData::Default();
    // This amount goes out in the registration form and must come back below as both gm->Coins()
    // and the text in the map's bar.
    theirs.coins = 4321;
    const std::string device = "FEDCBA9876543210FEDCBA9876543210";
    const JsonValue reg =
        Json::Deserialize(Post("synchronize.php", test::RegistrationForm(device, theirs.Serialize())));
    // The user id sits inside "data", while both session ids are at the top level of the reply.
    const int64_t other = reg.AsObject().Find("data")->AsObject().Find("userId")->AsLong();
    ActionData link(91);
    link.id = 1;
    link.timeParam1 = -1;
    // The token comes from the plugin class installed in SetUp, so both devices present the same
    // account.
    link.stringParam1 = LocalSocialLogin::kToken;
    const std::string sid = reg.AsObject().Find("sessionId")->AsString();
    const int32_t gd = reg.AsObject().Find("gameSessionId")->AsInt();
    // The brackets make a list of one action. Post returns after the reply, so the link is sent
    // before this device starts.
    Post("actions.php?sid=" + sid + "&gd_sid=" + std::to_string(gd), {{"actions", "[" + link.Serialize() + "]"},
                                                                      {"device_hash", device},
                                                                      {"platform", "2"},
                                                                      {"game", "3"},
                                                                      {"client_version", "1"}});

    // This device: a fresh player, synchronised, on the map.
    root = MenuScene::Build();
    MapScene::Build(false);
    cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
    ConnectionManager* cm = ConnectionManager::Instance();
    ASSERT_TRUE(Until([&] { return cm->IsSynchronized(); })) << server.Count("/synchronize.php") << " syncs";
    const int64_t mine = MobilePrefs::Instance().UserId();
    // If the ids were equal, the later wait for the other player's id would prove nothing.
    ASSERT_NE(mine, other);
    Frames(30);
    Shot("social-before.png");

    Click(GameObject::FindGlobal("MapUI")->FindDeep("SettingsButton"));
    GameObject* settings = root->Find(std::string("GUIWindowContainer/") + SettingsWindow::kName);
    ASSERT_TRUE(Until([&] { return settings->GetComponent<GUIWindow>()->isShown; }, 60));
    Frames(40);
    EXPECT_EQ(settings->GetComponent<SettingsWindow>()->facebookButtonText->text(), "Connect");
    Click(settings->FindDeep("FacebookButton"));
    GameObject* dialog = root->Find(std::string("GUIWindowContainer/") + FacebookConnectDialog::kName);
    // Uses the default limit of 1800 frames rather than 60, as connecting involves the server.
    ASSERT_TRUE(Until([&] { return dialog->GetComponent<GUIWindow>()->isShown; })) << "the result dialog";
    Frames(40);
    EXPECT_EQ(dialog->GetComponent<FacebookConnectDialog>()->titleText->text(), "Success");
    Shot("social-connected.png");

    // Both conditions matter: the id alone could change before the other player's progress has
    // arrived.
    ASSERT_TRUE(Until([&] { return gm->UserId() == other && cm->IsSynchronized(); })) << "switched";
    EXPECT_EQ(gm->Coins(), 4321);
    Click(dialog->FindDeep("OkButton"));
    Frames(60);
    EXPECT_EQ(GameObject::FindGlobal(MapBars::kName)->GetComponent<MapBars>()->coinsText->text(), "4321");
    Click(GameObject::FindGlobal("MapUI")->FindDeep("SettingsButton"));
    // The pointer found before the switch is used again, so the settings window must survive the
    // change of player.
    ASSERT_TRUE(Until([&] { return settings->GetComponent<GUIWindow>()->isShown; }, 60));
    Frames(40);
    EXPECT_EQ(settings->GetComponent<SettingsWindow>()->facebookButtonText->text(), "Disconnect");
    Shot("social-switched.png");
}

}  // namespace
}  // namespace zb
