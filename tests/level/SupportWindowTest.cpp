// The support window against the loopback server's desk, with taps and typing through the real pointer and text
// input: the first-contact pane and its hints, a send that fails keeping the text, the conversation's bubbles (in
// order, sized to their texts, long messages wrapped inside them), and a staff reply that opens the window only once
// no level and no other window is open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIScrollableArea.h"
#include "engine/ui/UITextInput.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIWindow.h"
#include "level/SupportMessageScript.h"
#include "level/SupportWindow.h"
#include "net/HttpManager.h"
#include "net/QuorvaneSupport.h"
#include "platform/AndroidUtils.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/RegistrationForm.h"
#include "tests/support/loopback/GameServer.h"

namespace zb {
namespace {

using test::GameServer;
using test::ServerFault;

// Drives a support window in a test scene and checks both ends of it: the widgets it leaves on
// screen and the forms that reach a GameServer. The fixture first registers a player over the
// network and stores the returned id and hash, so the tests start with a player the server knows.
// Dialog texts are recorded in `dialogs`, which the tests poll to learn that a send has ended.
// Replies land between frames, so waiting goes through Until and Wait, which keep the frames
// running.
struct Dialogs : NativePlugin {
    // Not owned: it points at the fixture's `dialogs`, so the plugin must be uninstalled before
    // the fixture goes.
    std::vector<std::string>* shown;
    explicit Dialogs(std::vector<std::string>* s) : shown(s) {}
    // Message and button label are joined with a bar, so that one string comparison checks both.
    void OkDialog(const std::string& message, const std::string& ok) override { shown->push_back(message + "|" + ok); }
};

class SupportWindowTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        ASSERT_TRUE(server.running());
        // Set before RegisterPlayer, whose request already goes through this manager and needs the
        // loopback server's own CA file.
        HttpManager::Instance()->security = {server.caFile(), false};
        QuorvaneSupport::SetBaseUrl(server.Url("support/client.php"));
        AndroidUtils::Install(std::make_unique<Dialogs>(&dialogs));
        RegisterPlayer();
        // The record of open windows is static in GUIWindow, so one left by an earlier test would
        // carry over and could hold back the window tested here.
        GUIWindow::ClearWindowsOpen();
    }
    void TearDown() override {
        // Uninstalls the plugin while the vector it writes to still exists; the fixture's members
        // are destroyed only after TearDown.
        AndroidUtils::Install(nullptr);
        QuorvaneSupport::SetBaseUrl("");
        LevelFlowTest::TearDown();
    }

    // The player registered at the server, as a synchronisation leaves the device.
    void RegisterPlayer() {
        bool done = false;
        HttpRequestResult reply;
        HttpManager::Instance()->SendRequest(
            server.Url("synchronize.php"),
            [&](const HttpRequestResult& r) {
                reply = r;
                done = true;
            },
            25.0f, test::RegistrationForm("0123456789ABCDEF0123456789ABCDEF", GameData().Serialize()),
            HttpRetry::OnEmptyBody);
        // A fatal failure in this helper returns only from the helper, but GoogleTest then skips
        // the test body, so no test runs with an unregistered player.
        ASSERT_TRUE(Until([&] { return done; }));
        const JsonValue v = Json::Deserialize(reply.text);
        // `data` refers into `v`, which therefore has to stay a named local until the last field
        // is read.
        const JsonObject& data = v.AsObject().Find("data")->AsObject();
        userId = data.Find("userId")->AsLong();
        MobilePrefs& prefs = MobilePrefs::Instance();
        prefs.SetUserId(userId);
        prefs.SetAuthHash(data.Find("authHash")->AsString());
        prefs.SetIsUserRegistered(true);
        gm->data.userId = userId;
        // The same id as text, the form in which the desk's requests and PostStaffReply use it.
        id = std::to_string(userId);
    }
    // Frames until `done` or `seconds` of frame time, waiting on the network between them.
    bool Until(const std::function<bool()>& done, float seconds = 20.0f) {
        // The limit counts simulated time, 1/60 s a pass, so 20 s is about 1200 frames. The
        // condition is tested before each pass, so one that already holds costs no frame.
        for (float t = 0; t < seconds && !done(); t += 1.0f / 60.0f) {
            WebRequest::WaitForActivity(3);
            Frames(1);
        }
        // Asked once more after the loop, so that a condition met in the very last frame still
        // counts. The predicate must therefore bear being called again after it has returned true.
        return done();
    }
    SupportWindow* Build() {
        win = SupportWindow::Build(scene.gui, scene.bg);
        Frames(2);
        return win;
    }
    void Show() {
        WindowTestOn::Send(SupportWindow::kName, "Show");
        Seconds(0.6f);
    }
    bool Shown() const { return win->gameObject()->GetComponent<GUIWindow>()->isShown; }
    // Taps the input and types into it as a player does.
    void Type(const Handle<UITextInput>& input, const std::string& text) {
        Tap(input->gameObject());
        // TextTyped names no target field, so a tap that missed has to stop here instead of
        // letting the text go astray.
        ASSERT_TRUE(input->IsFocus());
        Input::TextTyped(text);
        Frames(1);
        // The tests read the typed text back unchanged after this key, so Return must add nothing
        // to the field.
        Key(KeyCode::Return);
    }
    std::string Hint() const { return win->firstContMessage->text(); }
    // Looks at the whole hierarchy, so a spinner also counts as stopped when a parent of it is
    // inactive.
    bool Spinning(bool firstPane) const {
        return (firstPane ? win->firstContLoading : win->convoLoading)->gameObject()->activeInHierarchy();
    }
    // Counts the requests that arrived, not the messages the desk accepted: a try answered with a
    // server error is included. The filter on the action is needed because other desk calls use
    // the same path.
    size_t DeskMessages() const {
        size_t n = 0;
        for (const auto& r : server.Received("/support/client.php"))
            for (const auto& [k, v] : r.form)
                if (k == "action" && v == "send_message") ++n;
        return n;
    }
    // The condition never holds, so the full time passes while network replies can still come in
    // between the frames.
    void Wait(float s) {
        Until([] { return false; }, s);
    }

    GameServer server{[] {
        GameServer::Options o;
        o.lifetimeSeconds = 300;
        return o;
    }()};
    std::vector<std::string> dialogs;
    // Null until Build has run, so Shown, Hint and Spinning may be called only after it.
    SupportWindow* win = nullptr;
    int64_t userId = 0;
    std::string id;
};

TEST_F(SupportWindowTest, TheFirstContactPaneHintsThenSendsWhatWasTyped) {
    Build();
    Show();
    ASSERT_TRUE(win->firstCont->activeInHierarchy()) << "no conversation yet";
    EXPECT_FALSE(win->conversationCont->activeInHierarchy());
    EXPECT_EQ(win->titles[0]->text(), "Support");
    EXPECT_EQ(win->sendTexts[0]->text(), "Send");

    // Both fields are empty here and the name's hint wins, so the name is checked before the
    // message.
    Tap(win->firstContButton.get());
    EXPECT_EQ(Hint(), "Please enter your name");
    Type(win->nameInput, "Ana");
    EXPECT_EQ(win->nameInput->Text(), "Ana");
    Tap(win->firstContButton.get());
    EXPECT_EQ(Hint(), "Please enter your message") << "a name without a message";
    // Both refused taps must be stopped on the device, before anything is sent.
    EXPECT_EQ(DeskMessages(), 0u);

    Type(win->emailInput, "ana@example.com");
    Type(win->messageInput, "My crackers are gone");
    // The button's own call, so that the state while the message is on its way is seen before any reply can land.
    win->SendFirst();
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(Spinning(true)) << "the spinner shows instead of the button";
    EXPECT_FALSE(win->firstContButton->activeInHierarchy());
    EXPECT_EQ(win->messageInput->Text(), "My crackers are gone") << "kept until the desk confirms";
    ASSERT_TRUE(Until([&] { return !dialogs.empty(); }));
    // Comparing the whole vector also shows that no other dialog came up along the way.
    EXPECT_EQ(dialogs, std::vector<std::string>{std::string(SupportWindow::kThanks) + "|OK"});
    Seconds(0.6f);
    EXPECT_FALSE(Shown()) << "the window hides after the thanks";
    EXPECT_FALSE(Spinning(true));
    EXPECT_EQ(win->messageInput->Text(), "");
    EXPECT_EQ(win->nameInput->Text(), "");

    const auto sent = server.Received("/support/client.php").back().form;
    std::vector<std::string> values;
    // The hash and the parameters are swapped for markers, so one comparison can pin the order of
    // all eight fields and the exact text of the other six.
    for (const auto& [k, v] : sent) values.push_back(k == "hash" ? "<hash>" : k == "params" ? "<params>" : v);
    EXPECT_EQ(values, (std::vector<std::string>{"send_message", id, "zembrolia", "<hash>", "<params>", "Ana",
                                                "ana@example.com", "My crackers are gone"}));
    // Index 4 is the place where the comparison above expects the parameters. Below, only the
    // presence of the keys is checked, not their values.
    const JsonValue params = Json::Deserialize(sent[4].second);
    for (const char* key : {"level", "coins_bought", "platform", "version"})
        EXPECT_NE(params.AsObject().Find(key), nullptr) << key;
}

TEST_F(SupportWindowTest, AFailedSendKeepsTheTextForAnotherTry) {
    Build();
    Show();
    Type(win->nameInput, "Ana");
    Type(win->messageInput, "Please help");
    // The fault is spent on one request: the second try further down is sent without any reset and
    // gets the thanks.
    server.faults().Then(ServerFault::ServerError);
    Tap(win->firstContButton.get());
    ASSERT_TRUE(Until([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0], std::string(SupportWindow::kSendFailed) + "|OK");
    Seconds(0.6f);
    EXPECT_TRUE(Shown()) << "the window stays with the text";
    EXPECT_EQ(win->nameInput->Text(), "Ana");
    EXPECT_EQ(win->messageInput->Text(), "Please help");
    EXPECT_TRUE(win->firstContButton->activeInHierarchy());
    // Closed and opened again, the draft is still there.
    WindowTestOn::Send(SupportWindow::kName, "Hide");
    Seconds(0.6f);
    Show();
    EXPECT_EQ(win->messageInput->Text(), "Please help");
    // Nothing has been typed since the failure, so a success now means that the kept draft was
    // enough to send.
    Tap(win->firstContButton.get());
    ASSERT_TRUE(Until([&] { return dialogs.size() == 2; }));
    EXPECT_EQ(dialogs[1], std::string(SupportWindow::kThanks) + "|OK");
    EXPECT_EQ(DeskMessages(), 2u) << "one refused try, one posted";
    Seconds(0.6f);

    // In the conversation pane a failure shows as a note from "System" and the reply box keeps its text.
    Show();
    // The message posted above has started a conversation, so the same "Show" now leads to the
    // other pane.
    ASSERT_TRUE(win->conversationCont->activeInHierarchy());
    Type(win->messageInputConvo, "Still waiting");
    server.faults().Then(ServerFault::ServerError);
    // Called directly, as with the first pane, so that the spinner is seen before a frame can
    // bring the reply.
    win->SendConvo();
    EXPECT_TRUE(Spinning(false));
    EXPECT_FALSE(win->convoButton->activeInHierarchy());
    // A failure in this pane is shown as a bubble, so the stopping spinner is what marks the end
    // of the send.
    ASSERT_TRUE(Until([&] { return !Spinning(false); }));
    const auto bubbles = win->Bubbles();
    // One bubble for the posted "Please help" and one for the note; the refused "Still waiting"
    // gets none.
    ASSERT_EQ(bubbles.size(), 2u);
    const auto* note = bubbles.back()->GetComponent<SupportMessageScript>();
    EXPECT_EQ(note->nameText->text(), "System");
    EXPECT_EQ(note->messageText->text(), std::string(SupportWindow::kSendFailed) + " ");
    EXPECT_EQ(win->messageInputConvo->Text(), "Still waiting");
    EXPECT_EQ(QuorvaneSupport::Instance()->GetCached()->messages.size(), 1u) << "the note is not the desk's";
}

TEST_F(SupportWindowTest, TheConversationsBubblesAreInOrderSizedToTheirTextsAndWrapped) {
    const std::string longText =
        "I played level twelve three times and every time the board stopped moving after the second cascade, "
        "so I lost my lives without being able to finish it.";
    server.PostStaffReply("zembrolia", id, "Kim", "Hello! How can we help?");
    Build();
    bool sent = false;
    // Goes past the window's form straight to the support singleton. It becomes the second message
    // because one staff reply is already on the server and the next is posted only once `sent` is
    // true.
    QuorvaneSupport::Instance()->SendSupportMessage("Ana", "", longText,
                                                    [&](std::shared_ptr<SupportConversation>) { sent = true; });
    ASSERT_TRUE(Until([&] { return sent; }));
    server.PostStaffReply("zembrolia", id, "Kim", "Thanks, we are looking into it.");
    // The last staff reply was posted after the send had been answered, so it takes a fetch to
    // bring the cache to three messages.
    win->Fetch();
    ASSERT_TRUE(Until([&] { return QuorvaneSupport::Instance()->GetCached()->messages.size() == 3; }));
    Show();
    ASSERT_TRUE(win->conversationCont->activeInHierarchy());
    const auto bubbles = win->Bubbles();
    ASSERT_EQ(bubbles.size(), 3u);
    struct Want {
        const char* tpl;
        const char* name;
        float x;
    } want[] = {{"SupportMessageSupport", "Kim", win->rightX},
                {"SupportMessageUser", "You", win->leftX},
                {"SupportMessageSupport", "Kim", win->rightX}};
    // Bubbles stack downwards from 0. With a first height of 50 and a spacing of 10, for instance,
    // the second one has to sit at -60.
    float y = 0.0f;
    for (size_t i = 0; i < bubbles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bubbles[i]->name(), want[i].tpl);
        const auto* b = bubbles[i]->GetComponent<SupportMessageScript>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->nameText->text(), want[i].name);
        EXPECT_FLOAT_EQ(bubbles[i]->localPosition().x, want[i].x);
        EXPECT_FLOAT_EQ(bubbles[i]->localPosition().y, y);
        const Vector2 message = b->messageText->Measure();
        // The wider of name and message decides the width, plus one offset; the height is the
        // message's plus two. With a name 40 wide, a message of 200 by 30 and an offset of 10, the
        // bubble is 210 by 50.
        EXPECT_FLOAT_EQ(b->dimensions.x, std::max(b->nameText->width(), message.x) + b->offset);
        EXPECT_FLOAT_EQ(b->dimensions.y, message.y + 2 * b->offset);
        EXPECT_EQ(b->bg->dimensions(), b->dimensions) << "the background takes the size";
        EXPECT_LE(message.x, SupportMessageScript::kWrapWidth);
        y -= win->spacing + b->dimensions.y;
    }
    const auto* longOne = bubbles[1]->GetComponent<SupportMessageScript>();
    const auto* shortOne = bubbles[0]->GetComponent<SupportMessageScript>();
    // If the short text takes one line, passing 2.5 times its height needs at least three lines.
    EXPECT_GT(longOne->messageText->Measure().y, 2.5f * shortOne->messageText->Measure().y) << "wrapped";
    // The whole bubble stays inside the conversation's view, sideways.
    EXPECT_LE(win->leftX + longOne->dimensions.x, win->rightX);
    UIScrollableArea* area = win->scrollableArea.get();
    // After the loop -y is the sum of three heights and three spacings, so the gap below the last
    // bubble is part of the content.
    EXPECT_FLOAT_EQ(area->ContentLength(), -y);
    EXPECT_FLOAT_EQ(area->Value(), 1.0f) << "scrolled to the newest";
    EXPECT_FALSE(QuorvaneSupport::Instance()->GetCached()->HasUnread()) << "shown is read";
}

TEST_F(SupportWindowTest, AStaffReplyDuringALevelOpensTheWindowAfterItWhenNoOtherWindowIsOpen) {
    Build();
    // The baseline: with no staff reply the window has to stay closed by itself.
    Wait(1.5f);
    EXPECT_FALSE(Shown()) << "nothing unread";
    GameUtils::SetGameActive(true);
    server.PostStaffReply("zembrolia", id, "Kim", "We restored your lives.");
    win->Fetch();
    // The wish to open is held in this flag while a level or another window stands in the way, and
    // is cleared once the window has opened.
    ASSERT_TRUE(Until([&] { return win->shouldShow; }));
    Wait(3.0f);
    EXPECT_FALSE(Shown()) << "not during a level";
    // Shown() sees only the present state; the event count would also catch a window that had
    // opened and closed again during the wait.
    EXPECT_EQ(bus->Count("SupportWindow:Show"), 0);

    GameUtils::SetGameActive(false);
    MakeWindow("OtherWindow", GUIBuilder::Kind::Popup);
    WindowTestOn::Send("OtherWindow", "Show");
    Wait(3.0f);
    EXPECT_FALSE(Shown()) << "not over another window";
    WindowTestOn::Send("OtherWindow", "Hide");
    // The limit equals the two waits that saw nothing, which shows that those were long enough for
    // an opening to be noticed.
    ASSERT_TRUE(Until([&] { return Shown(); }, 3.0f));
    EXPECT_EQ(bus->Count("SupportWindow:Show"), 1);
    EXPECT_FALSE(win->shouldShow);
    ASSERT_TRUE(win->conversationCont->activeInHierarchy());
    ASSERT_EQ(win->Bubbles().size(), 1u);
    // Read at the desk as well: a later fetch finds nothing new and the window stays as it is.
    ASSERT_TRUE(Until([&] {
        // The list is read afresh on each pass, since the request may still be on its way when the
        // window is already up.
        for (const auto& r : server.Received("/support/client.php"))
            for (const auto& [k, v] : r.form)
                if (v == "mark_as_read") return true;
        return false;
    }));
}

TEST_F(SupportWindowTest, APlayerTheServerDoesNotKnowSendsNothing) {
    // Takes back only the flag; the user id and hash from RegisterPlayer stay, so the flag alone
    // has to stop the send.
    MobilePrefs::Instance().SetIsUserRegistered(false);
    Build();
    Show();
    Type(win->nameInput, "Ana");
    Type(win->messageInput, "hello");
    Tap(win->firstContButton.get());
    Wait(1.0f);
    // Counts every request to the desk, not just sent messages, so fetches must keep quiet for
    // this player as well.
    EXPECT_EQ(server.Count("/support/client.php"), 0u);
    EXPECT_FALSE(Spinning(true));
    EXPECT_NE(Hint(), "") << "the player is told why";
}

}  // namespace
}  // namespace zb
