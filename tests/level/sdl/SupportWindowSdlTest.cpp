// The support chat in a real SDL2 window under Xvfb, against the loopback server's desk: opened from the settings
// with the mouse, the first-contact form filled with the keyboard and sent, then the staff's answer and a long
// message shown as bubbles. The pictures are written as PNGs (into $ZB_SHOTS when set) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/ui/UITextInput.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialData.h"
#include "level/MenuScene.h"
#include "level/SupportMessageScript.h"
#include "level/SupportWindow.h"
#include "meta/MapScene.h"
#include "net/HttpManager.h"
#include "net/QuorvaneSupport.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"
#include "tests/support/NewPlayer.h"
#include "tests/support/RegistrationForm.h"
#include "tests/support/loopback/GameServer.h"

namespace zb {
namespace {

// Plays one support conversation from end to end, with the loopback server standing for both the
// game's backend and the support desk. SetUp points the HTTP client and the support address at
// that server, registers a player and only then builds the menu and map scenes. The test drives
// these with mouse clicks and pushed text, and waits through Until, which serves the network and
// the frames in turn. The user id from registration ties the staff's reply to the player who
// wrote. TearDown replaces the process-wide settings, so the next test does not inherit them.
class SupportWindowSdlTest : public test::SdlTestWindow<540, 960> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        // A skip in the base SetUp only returns from that function, so this override has to leave
        // by itself. TearDown runs even then.
        if (IsSkipped()) return;
        test::FreshWindowState();
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        HttpManager::Instance()->security = {server.caFile(), false};
        QuorvaneSupport::SetBaseUrl(server.Url("support/client.php"));
        // Needs the certificate file set above, and gm, into whose data it writes the user id.
        Register();
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
    }
    void TearDown() override {
        QuorvaneSupport::SetBaseUrl("");
        test::ForgetRunStatics();
        GameFlowServices::Install(nullptr);
        SdlTestWindow::TearDown();
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        Resources::SetFolder({});
    }
    // Runs one frame a round until the condition holds or the rounds run out. The condition is
    // tested before each round and once more at the end, so one met by the last frame still
    // counts, and one already true costs no frame. It is therefore called again after it succeeds
    // and must have no side effects.
    bool Until(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i) {
            WebRequest::WaitForActivity(3);
            Frames(1);
        }
        return done();
    }
    void Register() {
        bool done = false;
        std::string text;
        HttpManager::Instance()->SendRequest(
            server.Url("synchronize.php"),
            [&](const HttpRequestResult& r) {
                text = r.text;
                done = true;
            },
            25.0f, test::RegistrationForm("0123456789ABCDEF0123456789ABCDEF", GameData().Serialize()),
            HttpRetry::OnEmptyBody);
        ASSERT_TRUE(Until([&] { return done; }));
        const JsonValue v = Json::Deserialize(text);
        const JsonObject& data = v.AsObject().Find("data")->AsObject();
        userId = data.Find("userId")->AsLong();
        // The preferences and the game data must name the same player; the fixture's copy serves
        // to address the staff's reply later.
        MobilePrefs::Instance().SetUserId(userId);
        MobilePrefs::Instance().SetAuthHash(data.Find("authHash")->AsString());
        MobilePrefs::Instance().SetIsUserRegistered(true);
        gm->data.userId = userId;
    }
    // Returns void because ASSERT macros may only stand in void functions; a null object fails the
    // test before the click is tried.
    void Click(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        ClickWithMouse(cam, g);
    }
    void TypeInto(const Handle<UITextInput>& input, const char* text) {
        Click(input->gameObject());
        ASSERT_TRUE(input->IsFocus());
        // A text event carries a few bytes only, as a keyboard sends them.
        const std::string all = text;
        // Sixteen bytes go in per frame: the 132-byte first message takes nine events, the last of
        // four bytes. The cut counts bytes, not characters, so a multi-byte character could be
        // split; the texts here are plain ASCII.
        for (size_t at = 0; at < all.size(); at += 16) {
            SdlBackend::PushText(all.substr(at, 16).c_str());
            Frames(1);
        }
        // Equality with the whole text also means that the field must have been empty before.
        ASSERT_EQ(input->Text(), all);
        Frames(1);
    }

    test::GameServer server;
    GameManager* gm = nullptr;
    GameObject* root = nullptr;
    Camera* cam = nullptr;
    int64_t userId = 0;
};

TEST_F(SupportWindowSdlTest, APlayerWritesToSupportAndReadsTheAnswer) {
    Click(GameObject::FindGlobal("MapUI")->FindDeep("SettingsButton"));
    Frames(40);
    Click(root->FindDeep("FeedbackButton"));
    GameObject* window = root->Find(std::string("GUIWindowContainer/") + SupportWindow::kName);
    ASSERT_NE(window, nullptr);
    auto* win = window->GetComponent<SupportWindow>();
    ASSERT_TRUE(Until([&] { return window->GetComponent<GUIWindow>()->isShown; }, 60));
    Frames(40);
    // The player has just been registered and has written nothing yet, so the form for a first
    // contact is expected instead of the conversation.
    ASSERT_TRUE(win->firstCont->activeInHierarchy());
    Shot("support-first.png");
    TypeInto(win->nameInput, "Ana");
    TypeInto(win->emailInput, "ana@example.com");
    TypeInto(win->messageInput,
             "Hello! After the last update my crackers went from 240 to 0 while I was feeding the pets in the "
             "cafe. Could you have a look, please?");
    Shot("support-first-typed.png");
    Click(win->firstContButton.get());
    // The window hides after the send, and this waits with the long default limit because the
    // network is involved. It also keeps the order: the staff's reply is posted only after the
    // player's message.
    ASSERT_TRUE(Until([&] { return !window->GetComponent<GUIWindow>()->isShown; }));

    server.PostStaffReply("zembrolia", std::to_string(userId), "Kim",
                          "Hi Ana, sorry about that! We have put your crackers back.");
    // The reply so far exists only on the server. Fetching while the window is hidden is what
    // should bring it back up.
    win->Fetch();
    ASSERT_TRUE(Until([&] { return window->GetComponent<GUIWindow>()->isShown; })) << "opens by itself";
    Frames(40);
    ASSERT_TRUE(win->conversationCont->activeInHierarchy());
    // The player's first message and the staff's reply.
    ASSERT_EQ(win->Bubbles().size(), 2u);
    TypeInto(win->messageInputConvo, "Thank you!");
    Shot("support-conversation.png");
    Click(win->convoButton.get());
    // The third bubble comes after a further exchange with the server, so it is waited for and not
    // checked at once.
    ASSERT_TRUE(Until([&] { return win->Bubbles().size() == 3; }));
    Frames(5);
    Shot("support-conversation-reply.png");
    const auto* newest = win->Bubbles().back()->GetComponent<SupportMessageScript>();
    // The bubble's text ends in a space that was not typed, and the comparison is exact.
    EXPECT_EQ(newest->messageText->text(), "Thank you! ");
    EXPECT_EQ(win->messageInputConvo->Text(), "") << "emptied once the desk had it";
}

}  // namespace
}  // namespace zb
