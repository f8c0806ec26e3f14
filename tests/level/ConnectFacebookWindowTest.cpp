// The social login's windows in the level flow, with the fake social plug-in: the nag popup's "Save Progress!" window
// answers its "Show" and its button asks to connect, and the end-of-level window lays out its social part by the
// connection (an invitation to connect while not connected).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/SafeEventListener.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/MobilePrefs.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/GameGUIServices.h"
#include "level/EndGameWindow.h"
#include "level/FacebookConnectDialog.h"
#include "platform/SocialLoginPlugin.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

struct SocialRequests : SafeEventListener {
    std::vector<int32_t> types;
    void Awake() override { EventManager::Instance()->AddListener(this, "FacebookEvent"); }
    void HandleEvent(const IEvent& evt) override {
        if (const auto* f = dynamic_cast<const FacebookEvent*>(&evt)) types.push_back(f->type);
    }
};

class ConnectFacebookWindowTest : public test::LevelEndTest {
  protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        auto fake = std::make_unique<FakeSocialLogin>();
        social = fake.get();
        SocialLoginPlugin::Install(std::move(fake));
        requests = GameObject::Create("SocialRequests")->AddComponent<SocialRequests>();
        Frames(1);
    }
    void TearDown() override {
        SocialLoginPlugin::Install(nullptr);
        LevelEndTest::TearDown();
    }
    void Connected() {
        social->sessionValid = true;
        gm->SetFbuid("100004567");
    }
    FakeSocialLogin* social = nullptr;
    SocialRequests* requests = nullptr;
};

TEST_F(ConnectFacebookWindowTest, TheNagPopupsWindowOpensAndItsButtonAsksToConnect) {
    ConnectFacebookWindow* win = ConnectFacebookWindow::Build(scene.gui, scene.bg);
    Frames(1);
    EXPECT_EQ(win->titleText->text(), "Save Progress!");
    EXPECT_EQ(win->buttonText->text(), "Connect");
    // The game's own answers, for a player at level 12 who was never asked.
    struct AtLevel12 : GameGUIServices {
        int32_t HighestLevelId(int32_t) const override { return Constants::FACEBOOK_WINDOW_FROM_LEVEL; }
    };
    GUIServices::Install(std::make_unique<AtLevel12>());
    GUIServices& s = GUIServices::Instance();
    s.SetFacebookPopup(0, 0);
    ASSERT_TRUE(GUIUtils::ShowNagPopup());
    Seconds(0.6f);
    GUIWindow* w = win->gameObject()->GetComponent<GUIWindow>();
    ASSERT_TRUE(w->isShown) << "the window answers the popup's Show";
    Tap(win->gameObject()->FindDeep("ConnectButton"));
    Seconds(0.6f);
    EXPECT_EQ(requests->types, std::vector<int32_t>{FacebookEvent::REGISTER});
    EXPECT_FALSE(w->isShown);
    // Once connected, the popup is not shown again.
    Connected();
    s.SetFacebookPopup(0, 0);
    EXPECT_FALSE(GUIUtils::ShowNagPopup());
}

TEST_F(ConnectFacebookWindowTest, TheEndWindowsSocialPartFollowsTheConnection) {
    EndGameWindow* end = EndGameWindow::Build(scene.gui, scene.bg);
    InitScript::MAP_STARTED = true;
    log->mapLoaded = true;
    Frames(1);
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        if (connected) Connected();
        EventManager::Instance()->TriggerEvent(test::EndWindowShow(test::WonLevel(1, 1, 1, 2, 3000, 0)));
        Frames(2);
        EXPECT_EQ(end->facebookCont->activeSelf(), !connected) << "the invitation shows only while not connected";
        EXPECT_FLOAT_EQ(EndGameWindow::GetContPos(),
                        connected ? EndGameWindow::windowContMain : EndGameWindow::windowContFbCont);
        if (!connected) {
            Seconds(2.0f);  // the window in place and its count-up done
            Tap(end->facebookCont->Find("Connect"));
            Seconds(0.6f);
            EXPECT_EQ(requests->types, std::vector<int32_t>{FacebookEvent::REGISTER});
        }
    }
}

}  // namespace
}  // namespace zb
