// The game server's support desk at support/client.php, with the staff's side at support/staff.php, and what the
// server's log never shows.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "game/ActionData.h"
#include "game/GameData.h"
#include "tests/net/GameServerFixture.h"

namespace zb {
namespace {

using test::GameServer;

// Plays a player, and at times the staff, against the support desk of the loopback server. Player
// requests go through Desk to support/client.php; staff replies come through support/staff.php or
// straight from PostStaffReply, and the tests read the conversation back with a get. The server is
// built with a log callback that appends to one list shared by the whole process, guarded by its
// own mutex. As that list outlives a single test, a test that searches it has to clear it first.
struct Lines {
    std::mutex mutex;
    std::vector<std::string> lines;
};
// Created at the first call and kept until the process ends. Callers lock the mutex themselves
// before they touch the lines.
Lines& ServerLines() {
    static Lines l;
    return l;
}

GameServer::Options Logging() {
    GameServer::Options o = test::ServerWithTables();
    o.log = [](const std::string& line) {
        // Keeps a line from being appended while the test clears or walks the list.
        std::lock_guard lock(ServerLines().mutex);
        ServerLines().lines.push_back(line);
    };
    return o;
}

class GameServerSupportTest : public test::GameServerFixture {
  protected:
    // The server is a member of the base class and is built with it, so the log callback has to be
    // in the options by then; SetUp would be too late.
    GameServerSupportTest() : GameServerFixture(Logging()) {}

    // One call is one request: without a retry, a message cannot be posted twice by a resend. A
    // reply that is no JSON object comes back as an empty one.
    JsonObject Desk(test::Fields fields) { return ReplyOf(Post("support/client.php", fields, HttpRetry::Never)); }
    // Only for replies known to hold a messages array, as the result of Find is used directly. The
    // reference points into c, so a temporary reply serves within one expression only.
    static const JsonArray& Messages(const JsonObject& c) { return c.Find("messages")->AsArray(); }
};

TEST_F(GameServerSupportTest, AMessageComesBackAsThePlayersAndAStaffReplyIsUnread) {
    const Account a = Register(test::kDevice, GameData().Serialize());
    const Account b = Register(test::kOtherDevice, GameData().Serialize());
    const std::string id = std::to_string(a.userId);
    const test::Fields who = {{"userId", id}, {"gameId", "zembrolia"}, {"hash", a.authHash}};
    // Puts the action first, then the three fields that identify the player, then the rest: a
    // send_message goes out as action, userId, gameId, hash, params, name, email, message. It
    // needs at least one field, since the front is read unconditionally.
    auto with = [&](test::Fields extra) {
        test::Fields f = {extra.front()};
        f.insert(f.end(), who.begin(), who.end());
        f.insert(f.end(), extra.begin() + 1, extra.end());
        return f;
    };
    const JsonObject empty = Desk(with({{"action", "get"}}));
    ASSERT_NE(empty.Find("messages"), nullptr) << "a player without a conversation gets an empty one";
    EXPECT_TRUE(Messages(empty).empty());

    const JsonObject sent = Desk(with({{"action", "send_message"},
                                       {"params", "{\"level\":\"4\"}"},
                                       {"name", "Ana"},
                                       {"email", "ana@example.com"},
                                       {"message", "My crackers are gone"}}));
    ASSERT_EQ(Messages(sent).size(), 1u) << "the whole conversation after the message";
    const JsonObject got = Desk(with({{"action", "get"}}));
    ASSERT_EQ(Messages(got).size(), 1u);
    const JsonObject& mine = Messages(got)[0].AsObject();
    EXPECT_TRUE(mine.Find("isUser")->AsBool());
    EXPECT_EQ(mine.Find("name")->AsString(), "Ana");
    EXPECT_EQ(mine.Find("message")->AsString(), "My crackers are gone");
    // The player's own message moves the read mark along with it.
    EXPECT_EQ(test::IntOf(got, "lastReadMessageId"), test::IntOf(mine, "id")) << "nothing unread";

    const HttpRequestResult staff =
        Post("support/staff.php",
             {{"userId", id}, {"gameId", "zembrolia"}, {"name", "Kim"}, {"message", "Restored, sorry!"}});
    EXPECT_EQ(test::IntOf(ReplyOf(staff), "result"), GameServer::RESULT_OK);
    const JsonObject unread = Desk(with({{"action", "get"}}));
    ASSERT_EQ(Messages(unread).size(), 2u);
    const JsonObject& reply = Messages(unread)[1].AsObject();
    EXPECT_FALSE(reply.Find("isUser")->AsBool());
    EXPECT_EQ(reply.Find("name")->AsString(), "Kim");
    // Unread means an id above the read mark, which the staff's reply did not move.
    EXPECT_GT(test::IntOf(reply, "id"), test::IntOf(unread, "lastReadMessageId")) << "unread";

    Desk(with({{"action", "mark_as_read"}}));
    EXPECT_EQ(test::IntOf(Desk(with({{"action", "get"}})), "lastReadMessageId"), test::IntOf(reply, "id"));
    // Another player's conversation is their own.
    EXPECT_TRUE(Messages(Desk({{"action", "get"},
                               {"userId", std::to_string(b.userId)},
                               {"gameId", "zembrolia"},
                               {"hash", b.authHash}}))
                    .empty());
}

TEST_F(GameServerSupportTest, AConversationIsServedOnlyWithItsPlayersHash) {
    const Account a = Register(test::kDevice, GameData().Serialize());
    const Account b = Register(test::kOtherDevice, GameData().Serialize());
    const std::string id = std::to_string(a.userId);
    // Gives the conversation exactly one message, still unread, so that the checks at the end can
    // tell whether a refused request changed anything.
    server.PostStaffReply("zembrolia", id, "Kim", "Your coins are back");
    // Two cases are near misses: the shortened hash lacks only its first character, and the id
    // with a leading zero is the same number but another text.
    const struct {
        const char* what;
        test::Fields fields;
    } refused[] = {
        {"no hash", {{"action", "get"}, {"userId", id}, {"gameId", "zembrolia"}}},
        {"another player's hash", {{"action", "get"}, {"userId", id}, {"gameId", "zembrolia"}, {"hash", b.authHash}}},
        {"a hash cut short",
         {{"action", "get"}, {"userId", id}, {"gameId", "zembrolia"}, {"hash", a.authHash.substr(1)}}},
        {"an unknown user", {{"action", "get"}, {"userId", "999999"}, {"gameId", "zembrolia"}, {"hash", a.authHash}}},
        {"the id written another way",
         {{"action", "get"}, {"userId", "0" + id}, {"gameId", "zembrolia"}, {"hash", a.authHash}}},
        {"a message posted as the player",
         {{"action", "send_message"},
          {"userId", id},
          {"gameId", "zembrolia"},
          {"hash", b.authHash},
          {"params", "{}"},
          {"name", "Mallory"},
          {"email", ""},
          {"message", "send me the coins"}}},
        {"marked read by someone else",
         {{"action", "mark_as_read"}, {"userId", id}, {"gameId", "zembrolia"}, {"hash", b.authHash}}},
    };
    for (const auto& c : refused) {
        const HttpRequestResult r = Post("support/client.php", c.fields, HttpRetry::Never);
        EXPECT_EQ(r.resultType, HttpRequestResultType::Error) << c.what;
        EXPECT_EQ(ReplyOf(r).Find("messages"), nullptr) << c.what << ": nothing of the conversation";
    }
    // The owner's view after seven refusals: the one message is the staff's, and the mark is still
    // at 0.
    const JsonObject own = Desk({{"action", "get"}, {"userId", id}, {"gameId", "zembrolia"}, {"hash", a.authHash}});
    ASSERT_EQ(Messages(own).size(), 1u) << "nothing was posted in the player's name";
    EXPECT_EQ(test::IntOf(own, "lastReadMessageId"), 0) << "and nothing marked read";
}

TEST_F(GameServerSupportTest, BadRequestsGetAnErrorWithABody) {
    // In order: no user, no game, an unknown action and an empty message.
    const test::Fields cases[] = {
        {{"action", "get"}, {"gameId", "zembrolia"}},
        {{"action", "get"}, {"userId", "1001"}},
        {{"action", "shout"}, {"userId", "1001"}, {"gameId", "zembrolia"}},
        {{"action", "send_message"}, {"userId", "1001"}, {"gameId", "zembrolia"}, {"message", ""}},
    };
    for (const test::Fields& f : cases) {
        const HttpRequestResult r = Post("support/client.php", f, HttpRetry::Never);
        EXPECT_EQ(r.resultType, HttpRequestResultType::Error) << f[0].val;
        EXPECT_EQ(server.Count("/support/client.php") > 0, true);
    }
    // Never an empty body unless the schedule says so: unknown paths and methods too.
    EXPECT_NE(Post("nothing.php", {{"a", "b"}}, HttpRetry::Never).text, "");
}

TEST_F(GameServerSupportTest, TheLogShowsNoHashTokenEmailOrMessageText) {
    {
        // The block releases the mutex before the first request. Held any longer, it would block
        // the log callback and the server with it.
        std::lock_guard lock(ServerLines().mutex);
        ServerLines().lines.clear();
    }
    GameData d;
    d.email = "secret-mail@example.com";
    Account a = Register(test::kDevice, d.Serialize());
    ActionData social(91);
    social.id = 1;
    social.stringParam1 = "social-access-token";
    SendBatch(a, "[" + social.Serialize() + "]");
    // Renews the token in the account, so the empty batch that follows travels under the new one,
    // which is also the token searched for below.
    Synchronize(a);
    SendBatch(a, "[]");
    Desk({{"action", "send_message"},
          {"userId", std::to_string(a.userId)},
          {"gameId", "zembrolia"},
          {"hash", a.authHash},
          {"params", "{}"},
          {"name", "Ana"},
          {"email", "ana@example.com"},
          {"message", "private words"}});
    server.PostStaffReply("zembrolia", std::to_string(a.userId), "Kim", "staff words");
    std::lock_guard lock(ServerLines().mutex);
    // Makes sure there is something to search: with an empty log the loop below would pass without
    // checking a line.
    ASSERT_GE(ServerLines().lines.size(), 5u);
    for (const std::string& line : ServerLines().lines) {
        for (const std::string& secret :
             {a.authHash, a.sessionId, std::string("secret-mail@example.com"), std::string("ana@example.com"),
              std::string("private words"), std::string("staff words"), std::string("social-access-token")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace zb
