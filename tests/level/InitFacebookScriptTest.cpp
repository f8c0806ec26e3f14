// The social login over the fake social plug-in, against the loopback game server through the real connection
// manager: the enabled check and the start check, connecting (the token to the server, "Connected"), a failed
// login, the switch to the server user an account already belongs to (and the switch refused for user 0), logging
// out, a whole run's log without secrets, and the result dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/SafeEventListener.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameFlowServices.h"
#include "level/FacebookConnectDialog.h"
#include "level/GCMMgr.h"
#include "level/InitFacebookScript.h"
#include "net/QuorvaneSupport.h"
#include "platform/PushPlugin.h"
#include "platform/SocialLoginPlugin.h"
#include "tests/net/ConnectionFixture.h"

namespace zb {
namespace {

using test::GameServer;

// A missing field and a field that is no string both read as "", so a check against "" passes
// whether the server dropped the value or emptied it.
std::string StringField(const JsonObject& o, const char* key) {
    const JsonValue* v = o.Find(key);
    return v && v->IsString() ? v->AsString() : std::string();
}

// What the social login says on the bus: window commands, value updates and social requests, in order.
class BusLines : public SafeEventListener {
  public:
    // Kept in order of delivery. Tests clear it before the step they judge, so lines from the
    // start or from connecting don't count.
    std::vector<std::string> lines;
    void Awake() override {
        for (const char* name : {"WindowEvent", "ValueUpdateEvent", "FacebookEvent"})
            EventManager::Instance()->AddListener(this, name);
    }
    // Each event becomes one text line: a window command reads
    // "FacebookConnectDialog:Show(Connected)", or "SettingsWindow:Hide" when its category is
    // empty. The other two kinds give only the number of their type, such as "Facebook:8".
    void HandleEvent(const IEvent& evt) override {
        if (const auto* w = dynamic_cast<const WindowEvent*>(&evt))
            lines.push_back(w->name + ":" + w->action + (w->category.empty() ? "" : "(" + w->category + ")"));
        else if (const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt))
            lines.push_back("Value:" + std::to_string(v->type));
        else if (const auto* f = dynamic_cast<const FacebookEvent*>(&evt))
            lines.push_back("Facebook:" + std::to_string(f->type));
    }
};

// Ties the fake plug-in, the bus recorder and the script under test to the server fixture. A
// typical test calls Synchronised, Start and ConnectNow in that order, then judges three sides:
// the lines on the bus, the actions the server received, and the player's stored state.
class InitFacebookScriptTest : public test::ConnectionFixture {
  protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        auto fake = std::make_unique<FakeSocialLogin>();
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
        // plug-in slot owns the fake from then on, and the tests steer it through this pointer.
        social = fake.get();
        SocialLoginPlugin::Install(std::move(fake));
        GameFlowServices::Install(nullptr);
        bus = GameObject::Create("BusLines")->AddComponent<BusLines>();
    }
    void TearDown() override {
        // The fake goes before the base fixture is taken down; `social` must not be used after
        // this.
        SocialLoginPlugin::Install(nullptr);
        ConnectionFixture::TearDown();
    }
    // A player the server knows, synchronised.
    void Synchronised() {
        // A failed ASSERT in a helper returns from the helper only. The calling test is marked as
        // failed but runs on.
        ASSERT_TRUE(SyncUp());
        ASSERT_TRUE(Settle());
    }
    // The script makes its start check from the state it finds, so registration, social id and
    // session must be set before this call.
    InitFacebookScript* Start() {
        script = InitFacebookScript::Build(nullptr);
        return script;
    }
    // The event is queued, not handled on the spot: nothing happens until the test steps a frame
    // with Frame, Run or RunUntil.
    void Queue(int32_t type) { EventManager::Instance()->QueueEvent(FacebookEvent(type)); }
    // Compares whole lines and ignores their position; tests that care about order look at `lines`
    // themselves.
    bool Has(const std::string& line) const {
        return std::find(bus->lines.begin(), bus->lines.end(), line) != bus->lines.end();
    }
    // The social actions the server was sent, as (code, token) in order.
    std::vector<std::pair<int32_t, std::string>> SocialSent() const {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const auto& b : Batches()) {
            // The "actions" field of a batch is itself JSON text, so it is parsed a second time to
            // reach the single actions.
            const JsonValue list = Json::Deserialize(FieldOf(b, "actions"));
            for (const JsonValue& v : list.AsArray()) {
                const int32_t code = v.AsObject().Find("action")->AsInt();
                // 91 carries the social token to the server and 93 is what logging out sends.
                // Other actions in the same batch, such as a stats update, are left out so that
                // counts of social actions stay exact.
                if (code == 91 || code == 93) {
                    const JsonValue* s = v.AsObject().Find("stringParam1");
                    // An action without a text parameter is still listed, with an empty token, so
                    // it can't vanish from the count.
                    out.emplace_back(code, s && s->IsString() ? s->AsString() : "");
                }
            }
        }
        return out;
    }
    // Connects the player as a person does: REGISTER, the plug-in's login screen accepted, the server's answer.
    void ConnectNow() {
        Queue(FacebookEvent::REGISTER);
        // The emptiness test comes first because back() on an empty vector is undefined. The login
        // has to be the latest plug-in call, which shows that the script is now waiting for the
        // person.
        ASSERT_TRUE(RunUntil(
            [&] { return !social->calls().empty() && social->calls().back() == "LogIn(user_friends,email)"; }, 5.0f));
        ASSERT_TRUE(social->HasSubscribers()) << "subscribed between the login and its outcome";
        social->OpenSession();
        // The script must have let go of the plug-in's events by the time OpenSession returns, or
        // a later login would be handled twice.
        EXPECT_FALSE(social->HasSubscribers());
        // The dialog comes with the server's answer and not with the plug-in's, hence the longer
        // wait.
        ASSERT_TRUE(RunUntil([&] { return Has("FacebookConnectDialog:Show(Connected)"); }, 30.0f));
    }

    // None of these three pointers owns its object.
    FakeSocialLogin* social = nullptr;
    BusLines* bus = nullptr;
    InitFacebookScript* script = nullptr;
};

TEST_F(InitFacebookScriptTest, IsEnabledOnlyWithASessionAndASocialIdOfTwoOrMoreCharacters) {
    // The rows cover both conditions: "10001" without a session stays disabled, and with a session
    // "7" is disabled while "12" is enabled, which puts the limit between one and two characters.
    const struct {
        const char* fbUid;
        bool session;
        bool enabled;
    } cases[] = {
        {"", false, false},      {"", true, false},     {"7", true, false}, {"7", false, false},
        {"10001", false, false}, {"10001", true, true}, {"12", true, true},
    };
    for (const auto& c : cases) {
        GameManager::Instance()->SetFbuid(c.fbUid);
        social->sessionValid = c.session;
        EXPECT_EQ(InitFacebookScript::IsFacebookEnabled(), c.enabled) << c.fbUid << " " << c.session;
        EXPECT_EQ(GameFlowServices::Instance().IsFacebookEnabled(), c.enabled) << "the level flow asks the same";
    }
    // The calls made by the loop are dropped first, so the list shows what a single check does to
    // the plug-in.
    social->clearCalls();
    InitFacebookScript::IsFacebookEnabled();
    EXPECT_TRUE(social->calls().empty()) << "no side effects";
}

TEST_F(InitFacebookScriptTest, TheStartCheckSendsTheTokenAgainOrRenewsALapsedSession) {
    // The first three rows each lack one condition or have too short an id, and nothing happens.
    // With a lapsed session the plug-in is logged out and initialised again before a renewal (8)
    // is queued; with a live one only the check (1) is queued.
    const struct {
        bool registered;
        const char* fbUid;
        bool session;
        std::vector<std::string> calls;
        std::vector<std::string> queued;
    } cases[] = {
        {false, "10001", true, {}, {}},
        {true, "", true, {}, {}},
        {true, "7", true, {}, {}},  // one character is no social id
        {true, "10001", false, {"LogOut()", "Init()"}, {"Facebook:8"}},
        {true, "10001", true, {}, {"Facebook:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fbUid) + (c.registered ? " registered" : "") + (c.session ? " session" : ""));
        MobilePrefs::Instance().SetIsUserRegistered(c.registered);
        GameManager::Instance()->SetFbuid(c.fbUid);
        social->sessionValid = c.session;
        social->clearCalls();
        bus->lines.clear();
        Start();
        // One short frame is enough to deliver what the start check queued.
        Frame(0.01f);
        EXPECT_EQ(social->calls(), c.calls);
        std::vector<std::string> social_;
        for (const auto& l : bus->lines)
            if (l.rfind("Facebook:", 0) == 0) social_.push_back(l);
        EXPECT_EQ(social_, c.queued);
        // The script of this row has to be gone before the next row, or it would answer that row's
        // events as well.
        DestroyImmediate(script->gameObject());
        Frame(0.01f);
    }
}

TEST_F(InitFacebookScriptTest, ConnectingWhileNotSynchronisedSaysSoAndSendsNothing) {
    Start();
    // Not synchronised yet: the server is made to refuse every sync.
    for (int i = 0; i < 50; ++i) server.faults().Then(test::ServerFault::ServerError);
    // The renewal goes first, while the bus is still empty, so the exact comparison below proves
    // that the event itself is the only line.
    Queue(FacebookEvent::REAUTHORIZE);
    Run(1.0f);
    EXPECT_EQ(bus->lines, std::vector<std::string>{"Facebook:8"}) << "a renewal in that state does nothing visible";
    Queue(FacebookEvent::REGISTER);
    Run(1.0f);
    EXPECT_TRUE(Has("FacebookConnectDialog:Show(NotRegistered)"));
    EXPECT_TRUE(Has("SettingsWindow:Hide"));
    EXPECT_EQ(std::find(social->calls().begin(), social->calls().end(), "LogIn(user_friends,email)"),
              social->calls().end());
    EXPECT_TRUE(SocialSent().empty());
}

TEST_F(InitFacebookScriptTest, ConnectingSendsTheTokenAndShowsConnected) {
    Synchronised();
    Start();
    ConnectNow();
    // "Connected", then the settings hidden, in that order.
    const auto at = std::find(bus->lines.begin(), bus->lines.end(), "FacebookConnectDialog:Show(Connected)");
    ASSERT_NE(at + 1, bus->lines.end());
    EXPECT_EQ(*(at + 1), "SettingsWindow:Hide");
    // The flag marks a login whose "Connected" dialog is still due. If it stayed set, a later
    // answer could show the dialog again.
    EXPECT_FALSE(script->connectedFacebookCallback) << "cleared by the answer";
    const auto sent = SocialSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(91, std::string("fake-social-token")));
    // The server linked the account and told its social id: the social parts show at once.
    EXPECT_TRUE(InitFacebookScript::IsFacebookEnabled());
    const std::string fbUid = GameManager::Instance()->Fbuid();
    // Client and server must hold the same social id, so the id came with the answer and wasn't
    // made up locally.
    EXPECT_EQ(StringField(server.Record(UserId())->AsObject(), "fbUid"), fbUid);
    EXPECT_TRUE(Has("Value:" + std::to_string(ValueUpdateEvent::FACEBOOK)));
    for (const std::string& line : logLines) EXPECT_EQ(line.find("fake-social-token"), std::string::npos) << line;
}

TEST_F(InitFacebookScriptTest, AColdStartsTokenReachesTheServer) {
    Synchronised();
    Start();
    ConnectNow();
    // The first token has to be settled before saving. Otherwise the second one seen after the
    // restart could be a leftover and not the work of the start check.
    ASSERT_TRUE(Settle());
    ASSERT_EQ(SocialSent().size(), 1u);
    GameManager::Instance()->SaveNow();
    // A restart: the token goes out from the start check, before the first synchronisation has answered.
    DestroyImmediate(script->gameObject());
    Restart();
    // These two checks secure the premise: the social id has come back from the saved record while
    // the connection isn't synchronised yet.
    ASSERT_FALSE(cm->IsSynchronized());
    ASSERT_TRUE(GameManager::Instance()->IsFacebookValid());
    Start();
    ASSERT_TRUE(RunUntil([&] { return SocialSent().size() == 2; }, 60.0f)) << "kept queued through the sync";
    EXPECT_EQ(SocialSent()[1], std::make_pair(91, std::string("fake-social-token")));
    // A REGISTER in this state would show this dialog; the silent check at start must not.
    EXPECT_FALSE(Has("FacebookConnectDialog:Show(NotRegistered)"));
}

TEST_F(InitFacebookScriptTest, AFailedLoginOnlyRedrawsTheSocialState) {
    Synchronised();
    Start();
    // Lets everything the start itself causes pass, so the exact list below holds only the failed
    // login.
    Run(0.5f);
    bus->lines.clear();
    Queue(FacebookEvent::REGISTER);
    ASSERT_TRUE(RunUntil([&] { return social->HasSubscribers(); }, 5.0f));
    social->FailLogin();
    EXPECT_FALSE(social->HasSubscribers());
    Run(1.0f);
    // Exactly two lines: the REGISTER request (2) and the redraw. A dialog of any kind would make
    // the comparison fail.
    EXPECT_EQ(bus->lines,
              (std::vector<std::string>{"Facebook:2", "Value:" + std::to_string(ValueUpdateEvent::FACEBOOK)}));
    EXPECT_TRUE(SocialSent().empty());
    EXPECT_FALSE(script->connectedFacebookCallback);
}

TEST_F(InitFacebookScriptTest, ACheckClearsThePendingConnectedDialog) {
    Synchronised();
    Start();
    social->sessionValid = true;
    // Set by hand to stand for the waiting login, so the check has something to clear.
    script->connectedFacebookCallback = true;  // a login started earlier, still waiting
    Queue(FacebookEvent::CHECK_EXISTING);
    // Settle is reached only once the one token has been sent, so the wait ends after the server's
    // answer has been handled and a wrong dialog would have had its chance to appear.
    ASSERT_TRUE(RunUntil([&] { return SocialSent().size() == 1 && Settle(); }, 30.0f));
    Run(1.0f);
    EXPECT_FALSE(Has("FacebookConnectDialog:Show(Connected)"));
    EXPECT_FALSE(script->connectedFacebookCallback);
}

TEST_F(InitFacebookScriptTest, AnAccountOfAnotherServerUserSwitchesTheDeviceToThatUsersProgress) {
    // The other device's player, with progress of their own, linked the same social account first.
    GameData theirs = GameData::Default();
    // A sum no new player has, so the coins at the end show whose record was loaded.
    theirs.coins = 4321;
    const Account other = Register(test::kOtherDevice, theirs.Serialize());
    ActionData link(91);
    link.id = 1;
    link.timeParam1 = -1;
    // The same token the fake plug-in hands out by default, so the server finds both players
    // behind one social account.
    link.stringParam1 = "fake-social-token";
    ASSERT_EQ(Acknowledged(ReplyOf(SendBatch(other, "[" + link.Serialize() + "]"))), std::vector<int64_t>{1});

    Synchronised();
    const int64_t mine = UserId();
    ASSERT_NE(mine, other.userId);
    const std::string deviceBefore = Device();
    // Leaves something in the old user's history. It belongs to that user and must not be sent
    // under the new one.
    cm->QueueAction(Action(Constants::ACTION_UPDATE_STATS));  // stored, not yet sent
    Start();
    ConnectNow();
    // Both conditions are needed: the new user id alone doesn't show that this user's record has
    // arrived.
    ASSERT_TRUE(
        RunUntil([&] { return GameManager::Instance()->UserId() == other.userId && cm->IsSynchronized(); }, 60.0f));
    EXPECT_EQ(UserId(), other.userId);
    EXPECT_EQ(MobilePrefs::Instance().AuthHash(), other.authHash);
    EXPECT_NE(Device(), deviceBefore) << "a new device hash";
    EXPECT_TRUE(Logged("ConnectionManager.ClearHistory()")) << "the history cleared";
    EXPECT_EQ(GameManager::Instance()->Coins(), 4321) << "that user's record, from the server";
    EXPECT_TRUE(InitFacebookScript::IsFacebookEnabled()) << "the record carries the linked social id";
    EXPECT_EQ(server.Devices(other.userId).count(Device()), 1u);
}

TEST_F(InitFacebookScriptTest, ASwitchToNoUserChangesNothing) {
    Synchronised();
    Start();
    MobilePrefs& prefs = MobilePrefs::Instance();
    const int64_t user = prefs.UserId();
    const std::string hash = prefs.AuthHash(), device = Device();
    // Gives the history an entry, so a wrongly cleared history would show in StoredIds.
    cm->QueueAction(Action(Constants::ACTION_UPDATE_STATS));
    const std::vector<int64_t> stored = StoredIds();
    ASSERT_FALSE(stored.empty());
    // A switch needs a positive id and a non-empty auth hash. The third pair has a usable id,
    // 1001, and is still refused for its empty hash.
    for (const auto& [id, authHash] :
         std::vector<std::pair<int64_t, std::string>>{{0, "abc"}, {-5, "abc"}, {1001, ""}}) {
        ActionResponse r;
        r.intParam1 = Constants::RESULT_RESYNCHRONIZE;
        r.longParam1 = id;
        r.stringParam1 = authHash;
        // The answer is handed straight to the callback, so no server has to be brought to send
        // such a user.
        script->getConnectInfoCallback(r);
        EXPECT_EQ(prefs.UserId(), user) << id;
        EXPECT_EQ(prefs.AuthHash(), hash) << id;
        EXPECT_TRUE(prefs.IsUserRegistered());
        EXPECT_EQ(Device(), device) << "no new device hash";
        EXPECT_EQ(StoredIds(), stored) << "the history is kept";
        EXPECT_TRUE(cm->IsSynchronized()) << "no resynchronisation";
    }
}

TEST_F(InitFacebookScriptTest, LoggingOutClearsTheSocialIdAtOnceAndShowsDisconnected) {
    Synchronised();
    Start();
    ConnectNow();
    ASSERT_TRUE(Settle());
    // Connecting also hid the settings and sent a value update; without this the checks below
    // would pass on those old lines.
    bus->lines.clear();
    ASSERT_TRUE(GameManager::Instance()->IsFacebookValid());
    Queue(FacebookEvent::LOG_OUT);
    // A single frame handles the request. The local state is cleared in it, while the dialog waits
    // for the server to answer action 93.
    Frame(0.01f);
    EXPECT_FALSE(GameManager::Instance()->IsFacebookValid()) << "cleared before the server answers";
    EXPECT_FALSE(social->sessionValid);
    EXPECT_FALSE(Has("FacebookConnectDialog:Show(Disconnected)"));
    ASSERT_TRUE(RunUntil([&] { return Has("FacebookConnectDialog:Show(Disconnected)"); }, 30.0f));
    EXPECT_TRUE(Has("Value:" + std::to_string(ValueUpdateEvent::FACEBOOK)));
    EXPECT_TRUE(Has("SettingsWindow:Hide"));
    EXPECT_EQ(SocialSent().back().first, 93);
    EXPECT_EQ(StringField(server.Record(UserId())->AsObject(), "fbUid"), "");
    EXPECT_FALSE(InitFacebookScript::IsFacebookEnabled());
}

// A whole run of the social login, push messaging and the support chat against the server, with every debug line
// on: no line carries the auth hash, a token, the e-mail address or the words of a support message.
TEST_F(InitFacebookScriptTest, AWholeRunsLogHoldsNoHashTokenAddressOrMessage) {
    auto fakePush = std::make_unique<FakePushPlugin>();
    FakePushPlugin* push = fakePush.get();
    PushPlugin::Install(std::move(fakePush));
    GameObject::Create(GCMMgr::kName)->AddComponent<GCMMgr>();
    Frame(0.01f);
    // Each secret is a distinct text, so a hit in the log names the part that wrote it.
    push->FireRegistered("push-token-secret-5150");
    Synchronised();
    social->token = "social-token-secret-8080";
    Start();
    ConnectNow();
    QuorvaneSupport::SetBaseUrl(server.Url("support/client.php"));
    QuorvaneSupport* support = QuorvaneSupport::Instance();
    support->Identify("zembrolia", std::to_string(UserId()), MobilePrefs::Instance().AuthHash(), {{"level", "3"}});
    bool answered = false;
    support->SendSupportMessage("Ana", "ana.secret@example.com", "private words 123",
                                [&](std::shared_ptr<SupportConversation> c) { answered = c != nullptr; });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 20.0f));
    // The staff's words reach the client only through the GetConversation call that follows, so
    // incoming text is covered as well as outgoing.
    server.PostStaffReply("zembrolia", std::to_string(UserId()), "Kim", "staff words 456");
    support->GetConversation(nullptr);
    Queue(FacebookEvent::LOG_OUT);
    ASSERT_TRUE(RunUntil([&] { return Has("FacebookConnectDialog:Show(Disconnected)"); }, 30.0f));
    ASSERT_TRUE(Settle());
    // One request for the message sent and one for the conversation fetched: both really took
    // place, so their log lines are among those searched.
    EXPECT_EQ(server.Count("/support/client.php"), 2u);
    const std::string secrets[] = {
        MobilePrefs::Instance().AuthHash(), "push-token-secret-5150", "social-token-secret-8080",
        "ana.secret@example.com",           "private words 123",      "staff words 456"};
    // An empty text is found in every line, so the hash must exist for the search to mean
    // anything.
    ASSERT_FALSE(secrets[0].empty());
    // Guards against passing on an empty or nearly empty log.
    ASSERT_GT(logLines.size(), 20u);
    for (const std::string& line : logLines)
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // The address and the push plug-in are shared beyond this test, so both are reset for the ones
    // that follow.
    QuorvaneSupport::SetBaseUrl("");
    PushPlugin::Install(nullptr);
}

// [SECTION] the two windows

class FacebookConnectDialogTest : public test::EngineTest {};

TEST_F(FacebookConnectDialogTest, TheCategoryChoosesIconTitleAndText) {
    FacebookConnectDialog* d = FacebookConnectDialog::Build(nullptr, nullptr);
    EXPECT_EQ(d->buttonText->text(), "OK");
    const struct {
        const char* category;
        const char* icon;
        const char* title;
        const char* textStart;
    } cases[] = {
        {"Connected", "fb_ok", "Success", "Successfully connected to Facebook!"},
        {"Disconnected", "fb_fail", "Disconnected", "Disconnected from Facebook"},
        {"NotRegistered", "fb_fail", "Not Synchronized", "Your game isn't synced with our server yet."},
    };
    for (const auto& c : cases) {
        d->Fill(c.category);
        EXPECT_EQ(d->refreshIcon->spriteName(), c.icon) << c.category;
        EXPECT_EQ(d->titleText->text(), c.title);
        // Only the start of the text is compared: rfind with position 0 gives 0 when the text
        // begins with it.
        EXPECT_EQ(d->mainText->text().rfind(c.textStart, 0), 0u) << d->mainText->text();
    }
    // The dialog still holds the last row, "NotRegistered", whose text names the game further on.
    EXPECT_NE(d->mainText->text().find("connect Zembrolia to Facebook"), std::string::npos) << "the game's name";
    d->Fill("Connected");
    // Filling with a known category first makes it visible what an unknown one leaves alone: the
    // title stays "Success" while the icon changes.
    d->Fill("Something");
    EXPECT_EQ(d->refreshIcon->spriteName(), "fb_fail") << "an unknown category turns the icon only";
    EXPECT_EQ(d->titleText->text(), "Success");
    // Through the bus, addressed to the dialog's name.
    EventManager::Instance()->TriggerEvent(
        WindowEvent(FacebookConnectDialog::kName, "Show", "Disconnected", Callback()));
    EXPECT_EQ(d->titleText->text(), "Disconnected");
    // "Connected" would turn the title to "Success", so an unchanged title proves that commands
    // for another window are ignored.
    EventManager::Instance()->TriggerEvent(WindowEvent("OtherWindow", "Show", "Connected", Callback()));
    EXPECT_EQ(d->titleText->text(), "Disconnected");
}

}  // namespace
}  // namespace zb
