// The support desk's client against the loopback server's desk: what it sends and when, the retry of a failed
// fetch, the cache it keeps, and a message that is never posted twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "game/GameData.h"
#include "net/QuorvaneSupport.h"
#include "tests/net/GameServerFixture.h"

namespace zb {
namespace {

using test::GameServer;
using test::ServerFault;

// Every conversation a callback was handed, null ones included.
struct Heard {
    // Callbacks append here in the order they arrive, and a null marks a failed call, so tests
    // check both the count and the content.
    std::vector<std::shared_ptr<SupportConversation>> calls;
    // The returned callback captures `this`, so the Heard must stay alive and in place for as long
    // as a request may still answer.
    QuorvaneSupport::ConversationCallback Callback() {
        return [this](std::shared_ptr<SupportConversation> c) { calls.push_back(std::move(c)); };
    }
};

// Each test gets a freshly registered player and a client pointed at the loopback desk. Nothing is
// identified in SetUp, because one test needs the client before Identify and another needs it with
// a wrong hash.
class QuorvaneSupportTest : public test::GameServerFixture {
  protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        QuorvaneSupport::SetBaseUrl(server.Url("support/client.php"));
        support = QuorvaneSupport::Instance();
        player = Register(test::kDevice, GameData().Serialize());
        id = std::to_string(player.userId);
    }
    void TearDown() override {
        QuorvaneSupport::SetBaseUrl("");
        GameServerFixture::TearDown();
    }
    // Uses the registered account's own id and hash, which the desk accepts. The two parameters
    // come back as the `params` field of a sent message.
    void Identify() { support->Identify("zembrolia", id, player.authHash, {{"level", "7"}, {"platform", "Google"}}); }
    // Frames of `dt` until `done` or about `seconds` of frame time.
    bool StepUntil(const std::function<bool()>& done, float seconds = 20.0f, float dt = 1.0f / 60.0f) {
        // The limit counts frame time, not real time: 29 s at 0.25 s a frame is 116 frames.
        // WaitForActivity comes before each frame so that network traffic can progress between
        // frames that simulate time much faster than it passes.
        for (float t = 0; t < seconds && !done(); t += dt) {
            WebRequest::WaitForActivity(5);
            Frame(dt);
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts
        // as success.
        return done();
    }
    // Counts requests to the desk's path whatever their action, so fetches, messages and read
    // marks all add to the same number.
    size_t Requests() const { return server.Count("/support/client.php"); }

    QuorvaneSupport* support = nullptr;
    Account player;
    std::string id;
};

TEST_F(QuorvaneSupportTest, NothingIsSentOrCalledBackBeforeIdentify) {
    Heard heard;
    support->GetConversation(heard.Callback());
    support->MarkAsRead();
    support->SendSupportMessage("Ana", "ana@example.com", "hello", heard.Callback());
    // The condition is never true, so this runs the full second, about 60 frames, in which a stray
    // request or callback could show itself.
    StepUntil([] { return false; }, 1.0f);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_EQ(support->GetCached(), nullptr);
}

TEST_F(QuorvaneSupportTest, TheRequestsCarryTheirFieldsInOrderWithThePlayersHash) {
    Identify();
    Heard sent;
    support->SendSupportMessage("Ana", "ana@example.com", "My crackers are gone", sent.Callback());
    // Waiting for the answer before MarkAsRead fixes the arrival order: received[0] is the message
    // and received[1] the read mark.
    ASSERT_TRUE(StepUntil([&] { return !sent.calls.empty(); }));
    support->MarkAsRead();
    ASSERT_TRUE(StepUntil([&] { return Requests() == 2; }));
    const auto received = server.Received("/support/client.php");
    ASSERT_EQ(received.size(), 2u);
    std::vector<std::string> keys;
    // The form is walked in the order received, and comparing vectors checks that order as well as
    // the set of names.
    for (const auto& [k, v] : received[0].form) keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"action", "userId", "gameId", "hash", "params", "name", "email", "message"}));
    EXPECT_EQ(received[0].form[0].second, "send_message");
    EXPECT_EQ(received[0].form[1].second, id);
    EXPECT_EQ(received[0].form[2].second, "zembrolia");
    EXPECT_EQ(received[0].form[3].second, player.authHash);
    EXPECT_EQ(received[0].form[4].second, "{\"level\":\"7\",\"platform\":\"Google\"}");
    keys.clear();
    for (const auto& [k, v] : received[1].form) keys.push_back(k);
    // A read mark carries the four identifying fields and leaves out `params`, although Identify
    // supplied parameters.
    EXPECT_EQ(keys, (std::vector<std::string>{"action", "userId", "gameId", "hash"}));
    EXPECT_EQ(received[1].form[0].second, "mark_as_read");

    ASSERT_NE(sent.calls[0], nullptr) << "the whole conversation comes back";
    ASSERT_EQ(sent.calls[0]->messages.size(), 1u);
    EXPECT_TRUE(sent.calls[0]->messages[0].isUser);
    EXPECT_EQ(sent.calls[0]->messages[0].message, "My crackers are gone");
    // Comparing shared pointers compares addresses: the cache must hold the very object the
    // callback got, not an equal copy.
    EXPECT_EQ(support->GetCached(), sent.calls[0]) << "and becomes the cached one";
}

TEST_F(QuorvaneSupportTest, AFailedFetchIsRetriedEveryThirtySecondsWithoutTheCallback) {
    Identify();
    // This reply waits on the desk through both failures. It is what the third request fetches,
    // and it makes HasUnread true at the end.
    server.PostStaffReply("zembrolia", id, "Kim", "Hello from support");
    // Each queued fault is used up by one request: the first spoils the fetch, the second the
    // first retry, and the third request is answered normally.
    server.faults().Then(ServerFault::ServerError);
    server.faults().Then(ServerFault::ServerError);
    Heard heard;
    support->GetConversation(heard.Callback());
    ASSERT_TRUE(StepUntil([&] { return !heard.calls.empty(); }));
    ASSERT_EQ(heard.calls.size(), 1u);
    EXPECT_EQ(heard.calls[0], nullptr) << "the failure reaches the caller as null";
    EXPECT_TRUE(support->getFailed);

    // Nothing goes out again before 30 s have passed.
    EXPECT_FALSE(StepUntil([&] { return Requests() > 1; }, 29.0f, 0.25f));
    // The second try fails too, and the third, 30 s after it, brings the conversation.
    ASSERT_TRUE(StepUntil([&] { return Requests() == 2; }, 2.0f));
    ASSERT_TRUE(StepUntil([&] { return support->getFailed && Requests() == 2; }, 5.0f));
    // The window is 28 s, not 29, because some frames may already have passed since the second
    // request. With the 5 s allowed next, the total of 33 s still covers the 30 s interval.
    EXPECT_FALSE(StepUntil([&] { return Requests() > 2; }, 28.0f, 0.25f));
    ASSERT_TRUE(StepUntil([&] { return support->GetCached() != nullptr; }, 5.0f));
    EXPECT_EQ(Requests(), 3u);
    EXPECT_EQ(heard.calls.size(), 1u) << "the retries refresh the cache only";
    EXPECT_FALSE(support->getFailed);
    EXPECT_TRUE(support->GetCached()->HasUnread());
    // A good fetch sets no retry.
    EXPECT_FALSE(StepUntil([&] { return Requests() > 3; }, 40.0f, 0.25f));
}

TEST_F(QuorvaneSupportTest, AnUnreadableReplyKeepsTheLastGoodConversation) {
    Identify();
    server.PostStaffReply("zembrolia", id, "Kim", "First words");
    Heard heard;
    support->GetConversation(heard.Callback());
    ASSERT_TRUE(StepUntil([&] { return heard.calls.size() == 1; }));
    // Holding this pointer keeps the first conversation alive, so a newly made one cannot reuse
    // its address and pass the comparison in the loop.
    const std::shared_ptr<SupportConversation> good = support->GetCached();
    ASSERT_NE(good, nullptr);
    for (ServerFault fault : {ServerFault::Malformed, ServerFault::Truncated}) {
        server.faults().Then(fault);
        support->GetConversation(heard.Callback());
        // Read after the call, so this relies on the callback arriving in a later frame and not
        // inside GetConversation.
        const size_t before = heard.calls.size();
        ASSERT_TRUE(StepUntil([&] { return heard.calls.size() == before + 1; })) << test::FaultName(fault);
        EXPECT_EQ(heard.calls.back(), nullptr) << test::FaultName(fault);
        EXPECT_EQ(support->GetCached(), good) << test::FaultName(fault);
    }
}

TEST_F(QuorvaneSupportTest, AMessageWhoseAnswerIsLostIsPostedOnce) {
    Identify();
    // The desk still takes in the message under this fault and only its answer is lost; the fetch
    // further down finds it there.
    server.faults().Then(ServerFault::EmptyBody);
    Heard heard;
    support->SendSupportMessage("", "", "Where are my lives?", heard.Callback());
    ASSERT_TRUE(StepUntil([&] { return !heard.calls.empty(); }));
    EXPECT_EQ(heard.calls[0], nullptr) << "no conversation came back";
    EXPECT_EQ(Requests(), 1u) << "an empty answer does not send the message again";
    support->GetConversation(heard.Callback());
    ASSERT_TRUE(StepUntil([&] { return heard.calls.size() == 2; }));
    ASSERT_NE(heard.calls[1], nullptr);
    // A second post would show up here as two messages.
    EXPECT_EQ(heard.calls[1]->messages.size(), 1u) << "the desk holds it once";
}

TEST_F(QuorvaneSupportTest, AWrongHashIsRefusedByTheDesk) {
    // Gives the desk something to withhold, so the null below means a refusal and not merely a
    // player without a conversation.
    server.PostStaffReply("zembrolia", id, "Kim", "Only for you");
    support->Identify("zembrolia", id, "not-the-hash", {});
    Heard heard;
    support->GetConversation(heard.Callback());
    ASSERT_TRUE(StepUntil([&] { return !heard.calls.empty(); }));
    EXPECT_EQ(heard.calls[0], nullptr);
    EXPECT_EQ(support->GetCached(), nullptr) << "nothing of the conversation reached the client";
}

// [SECTION] the conversation record

TEST(SupportConversationTest, HasUnreadAndMarkAsRead) {
    SupportConversation c;
    EXPECT_FALSE(c.HasUnread()) << "empty";
    c.MarkAsRead();
    EXPECT_EQ(c.lastReadMessageId, 0);
    // The ids are added as 3, then 1. With 1 as the last read id, the highest id 3 still means
    // unread, whereas judging by the last message added would compare 1 with 1 and report nothing
    // new.
    c.AddMessage({3, false, "Kim", "a"});
    c.AddMessage({1, true, "Ana", "b"});  // the highest id counts, not the last one
    EXPECT_TRUE(c.HasUnread());
    c.lastReadMessageId = 1;
    EXPECT_TRUE(c.HasUnread());
    c.MarkAsRead();
    EXPECT_EQ(c.lastReadMessageId, 3);
    EXPECT_FALSE(c.HasUnread()) << "the highest id equals the last read";
}

TEST(SupportConversationTest, ReadsTheDesksReplyAndRefusesWhatIsNotOne) {
    // Of the four elements, the bare text and the object without an id are dropped, and the
    // messages with ids 1 and 2 keep their order.
    const auto c = SupportConversation::Read(
        R"({"lastReadMessageId":2,"messages":[{"id":1,"isUser":true,"name":"Ana","message":"hi"},"junk",)"
        R"({"isUser":false,"name":"no id"},{"id":2,"isUser":false,"name":"Kim","message":"hello"}]})");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lastReadMessageId, 2);
    ASSERT_EQ(c->messages.size(), 2u) << "the unreadable messages are skipped";
    EXPECT_EQ(c->messages[0].name, "Ana");
    EXPECT_TRUE(c->messages[0].isUser);
    EXPECT_EQ(c->messages[1].message, "hello");
    // One bad message is skipped, but a reply as a whole needs an object with a `messages` array:
    // `{}` lacks it, `{"messages":{}}` has the wrong kind, and the array cut off midway does not
    // parse.
    for (const char* bad : {"", "[]", "{}", "{\"messages\":{}}", "{\"messages\":[", "null"})
        EXPECT_EQ(SupportConversation::Read(bad), nullptr) << bad;
}

}  // namespace
}  // namespace zb
