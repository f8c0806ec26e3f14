// A whole run of the connection's log, every line at every level with the debug log on: registration, batches
// carrying a social token and a push token, a player's e-mail in the record, faults, a restart and the
// synchronisations after them. No line may carry the auth hash, a token or the e-mail.
#include <gtest/gtest.h>

#include "tests/net/ConnectionFixture.h"

namespace zb {
namespace {

using test::ServerFault;

class ConnectionManagerLogScanTest : public test::ConnectionFixture {};

TEST_F(ConnectionManagerLogScanTest, AWholeRunLogsNoCredentialTokenOrEmail) {
    const std::string socialToken = "EAAsocialtoken0123456789";
    const std::string pushToken = "push-token-abcdef0123456789";
    const std::string email = "player.one@mail.example";
    GameManager::Instance()->data.email = email;
    GameManager::Instance()->data.firstName = "Kimberly";

    ASSERT_TRUE(SyncUp());
    const std::string authHash = MobilePrefs::Instance().AuthHash();
    ASSERT_FALSE(authHash.empty());
    const std::string sessionId = cm->SessionId();
    ASSERT_FALSE(sessionId.empty());

    auto social = Action(Constants::ACTION_FACEBOOK_UPDATE);
    social->stringParam1 = socialToken;
    cm->SendAction(social, nullptr, nullptr);
    ASSERT_TRUE(Settle());
    auto push = Action(Constants::ACTION_ADD_PUSH_TOKEN_ANDROID);
    push->stringParam1 = pushToken;
    cm->QueueAction(push);
    for (ServerFault f : {ServerFault::Truncated, ServerFault::Malformed, ServerFault::EmptyBody}) {
        server.faults().Then(f);
        cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 1));
        cm->SendActions();
        ASSERT_TRUE(SyncUp());
    }
    Restart();
    ASSERT_TRUE(SyncUp());
    cm->Refresh();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(server.Record(UserId())->AsObject().Find("pushTokensAndroid")->AsArray().size() == 1);

    ASSERT_GT(logLines.size(), 50u);
    for (const std::string& line : logLines) {
        for (const std::string* secret : {&authHash, &sessionId, &socialToken, &pushToken, &email}) {
            EXPECT_EQ(line.find(*secret), std::string::npos) << "a log line carries a secret: " << line;
        }
    }
}

}  // namespace
}  // namespace zb
