// The push manager over the fake push plug-in, against the loopback game server through the real connection
// manager: one action per new token, the tokens kept in the record across a restart, a cold start's token that
// reaches the server, and the log that holds neither tokens nor message contents.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "level/GCMMgr.h"
#include "platform/PushPlugin.h"
#include "tests/net/ConnectionFixture.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

class GCMMgrTest : public test::ConnectionFixture {
  protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        auto fake = std::make_unique<FakePushPlugin>();
        push = fake.get();
        PushPlugin::Install(std::move(fake));
    }
    void TearDown() override {
        PushPlugin::Install(nullptr);
        ConnectionFixture::TearDown();
    }
    GCMMgr* Start() {
        mgr = GameObject::Create(GCMMgr::kName)->AddComponent<GCMMgr>();
        Frame(0.01f);
        return mgr;
    }
    // The push tokens the server was sent (action 7), in order.
    std::vector<std::string> TokensSent() const {
        std::vector<std::string> out;
        auto collect = [&](const std::string& json) {
            if (json.empty()) return;
            const JsonValue list = Json::Deserialize(json);
            if (!list.IsArray()) return;
            for (const JsonValue& v : list.AsArray())
                if (v.AsObject().Find("action")->AsInt() == Constants::ACTION_ADD_PUSH_TOKEN_ANDROID)
                    out.push_back(v.AsObject().Find("stringParam1")->AsString());
        };
        for (const auto& b : Batches()) collect(FieldOf(b, "actions"));
        for (const auto& s : Syncs()) collect(FieldOf(s, "history"));
        return out;
    }
    // How many token actions were queued (stored or sent).
    size_t TokenActions() const {
        size_t n = 0;
        for (const auto& a : MobilePrefs::Instance().LocalHistory())
            if (a->action == Constants::ACTION_ADD_PUSH_TOKEN_ANDROID) ++n;
        return n;
    }

    FakePushPlugin* push = nullptr;
    GCMMgr* mgr = nullptr;
};

TEST_F(GCMMgrTest, StartRegistersWithTheSenderIdAndChecksForWaitingMessages) {
    Start();
    EXPECT_EQ(push->calls(),
              (std::vector<std::string>{"Register(" + Config::GCM_SENDER_ID() + ")", "CheckForNotifications()"}));
    EXPECT_TRUE(push->HasSubscribers());
    mgr->gameObject()->SetActive(false);
    EXPECT_FALSE(push->HasSubscribers()) << "disabled, it hears no event";
    push->FireRegistered("token-while-disabled");
    EXPECT_TRUE(GameManager::Instance()->PushTokensAndroid().empty());
    mgr->gameObject()->SetActive(true);
    EXPECT_TRUE(push->HasSubscribers());
}

TEST_F(GCMMgrTest, EachNewTokenIsSentOnceAndEveryTokenStaysListed) {
    ASSERT_TRUE(SyncUp());
    Start();
    push->FireRegistered("token-one-0123456789");
    push->FireRegistered("token-one-0123456789");
    EXPECT_EQ(GameManager::Instance()->PushTokensAndroid(), std::vector<std::string>{"token-one-0123456789"});
    EXPECT_EQ(TokenActions(), 1u) << "the same token twice sends one action";
    push->FireRegistered("token-two-9876543210");
    EXPECT_EQ(GameManager::Instance()->PushTokensAndroid(),
              (std::vector<std::string>{"token-one-0123456789", "token-two-9876543210"}));
    ASSERT_TRUE(
        RunUntil([&] { return TokensSent().size() == 2 && MobilePrefs::Instance().LocalHistory().empty(); }, 30.0f));
    EXPECT_EQ(TokensSent(), (std::vector<std::string>{"token-one-0123456789", "token-two-9876543210"}));
    // The server's record keeps what the client sent, and a restart reads the list back: the plug-in's next report
    // of a known token sends nothing.
    GameManager::Instance()->SaveNow();
    Restart();
    EXPECT_EQ(GameManager::Instance()->PushTokensAndroid(),
              (std::vector<std::string>{"token-one-0123456789", "token-two-9876543210"}));
    DestroyImmediate(mgr->gameObject());
    Start();
    push->FireRegistered("token-two-9876543210");
    EXPECT_EQ(TokenActions(), 0u);
    ASSERT_TRUE(SyncUp());
    Run(10.0f);
    EXPECT_EQ(TokensSent().size(), 2u);
}

TEST_F(GCMMgrTest, ATokenReportedBeforeTheFirstSynchronisationReachesTheServer) {
    // A cold start: the plug-in answers at once, before the connection has synchronised.
    Start();
    push->FireRegistered("cold-start-token-42");
    ASSERT_FALSE(cm->IsSynchronized());
    ASSERT_TRUE(SyncUp());
    ASSERT_TRUE(RunUntil([&] { return TokensSent() == std::vector<std::string>{"cold-start-token-42"}; }, 30.0f));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(MobilePrefs::Instance().LocalHistory().empty()) << "acknowledged";
}

TEST_F(GCMMgrTest, TheLogHoldsNeitherTokensNorMessageContents) {
    Start();
    push->FireRegistered("secret-push-token-77");
    push->FireNotification({{"title", "Your pets miss you"}, {"body", "private-payload-text"}});
    push->FireRegistrationFailed("SERVICE_NOT_AVAILABLE");
    push->FireUnregistrationFailed("NOT_REGISTERED");
    push->FireUnregistered();
    EXPECT_TRUE(Logged("registrationSucceededEvent: "));
    EXPECT_TRUE(Logged("notificationReceivedEvent"));
    EXPECT_TRUE(Logged("notification keys: [body,title]"));
    EXPECT_TRUE(Logged("registrationFailedEvent: SERVICE_NOT_AVAILABLE"));
    EXPECT_TRUE(Logged("unregistrationFailedEvent: NOT_REGISTERED"));
    EXPECT_TRUE(Logged("UnregistrationSucceededEvent"));
    ASSERT_TRUE(SyncUp());
    Run(10.0f);
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("secret-push-token-77"), std::string::npos) << line;
        EXPECT_EQ(line.find("private-payload-text"), std::string::npos) << line;
    }
}

// The developer's stand-in keeps one token for the data folder.
TEST(LocalPushPluginTest, ReportsTheSameTokenAfterARestart) {
    const std::filesystem::path folder = test::FreshTempFolder("local-push");
    std::vector<std::string> heard;
    for (int run = 0; run < 2; ++run) {
        LocalPushPlugin plugin(folder);
        plugin.Subscribe({nullptr, [&](const std::string& t) { heard.push_back(t); }, nullptr, nullptr, nullptr});
        plugin.Register("418273650912");
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], heard[1]);
    EXPECT_EQ(heard[0].rfind("local-push-", 0), 0u);
    EXPECT_GT(heard[0].size(), 20u);
}

}  // namespace
}  // namespace zb
