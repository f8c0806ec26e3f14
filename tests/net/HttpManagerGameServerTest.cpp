// The HTTP request manager against the loopback game server rather than scripted replies: an empty-body resend of a
// batch is applied once, and every fault of the server's schedule reaches the client as the result it handles.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "game/ActionData.h"
#include "game/GameData.h"
#include "net/HttpManager.h"
#include "tests/net/GameServerFixture.h"

namespace zb {
namespace {

using test::GameServer;
using test::kDevice;
using test::ServerFault;

// Joins the serialized actions into a JSON array by hand: each is followed by a comma, and the
// last comma is then overwritten with the closing bracket, so {21, 22} becomes `[A,B]`. At least
// one id is needed, or the opening bracket itself would be overwritten.
std::string Batch(std::vector<int64_t> ids, int32_t code = 12) {
    std::string out = "[";
    for (int64_t id : ids) {
        ActionData a(code);
        a.id = id;
        a.timeParam1 = -1;
        out += a.Serialize() + ",";
    }
    out.back() = ']';
    return out;
}

std::string Record() {
    GameData d;
    d.coins = 5000;
    return d.Serialize();
}

// Both times are tied to the tests below: the stall of 4 s outlasts the 2 s limit given to the
// stalled post, and the 800 ms of refusal end within the 1200 ms sleep that follows it.
GameServer::Options QuickFaults() {
    GameServer::Options o = test::ServerWithTables();
    o.stallSeconds = 4;
    o.refuseMs = 800;
    return o;
}

class HttpManagerGameServerTest : public test::GameServerFixture {
  protected:
    HttpManagerGameServerTest() : GameServerFixture(QuickFaults()) {}
};

TEST_F(HttpManagerGameServerTest, AnEmptyBodyResendOfABatchIsAppliedOnce) {
    Account a = Register(kDevice, Record());
    // Each `Then` adds one fault to the schedule, and each try uses one up. Four of them empty the
    // first four replies and leave the fifth try a normal answer.
    for (int i = 0; i < 4; ++i) server.faults().Then(ServerFault::EmptyBody);
    const HttpRequestResult r = SendBatch(a, Batch({21, 22}));
    EXPECT_EQ(r.resultType, HttpRequestResultType::Ok);
    EXPECT_EQ(Acknowledged(ReplyOf(r)), (std::vector<int64_t>{21, 22})) << "the fifth try is answered";
    EXPECT_EQ(server.Count("/actions.php"), 5u);
    // Five posts arrived with the same two ids, yet each id counts once: the server tells a resend
    // by the action's id.
    EXPECT_EQ(server.AppliedCount(kDevice, 21), 1);
    EXPECT_EQ(server.AppliedCount(kDevice, 22), 1);
    EXPECT_EQ(test::IntOf(server.Record(a.userId)->AsObject(), "crackers"), 200);

    // Empty at every try: the client ends with an empty Ok and resends later; still applied once, now acknowledged.
    for (int i = 0; i < 5; ++i) server.faults().Then(ServerFault::EmptyBody);
    // Five faults match the client's five tries exactly, so none is left over to spoil the next
    // batch.
    const HttpRequestResult empty = SendBatch(a, Batch({23}));
    EXPECT_EQ(empty.resultType, HttpRequestResultType::Ok);
    EXPECT_EQ(empty.text, "");
    // The same id goes out again. The server does not apply it a second time but still
    // acknowledges it, which is what lets a client stop resending.
    EXPECT_EQ(Acknowledged(ReplyOf(SendBatch(a, Batch({23})))), std::vector<int64_t>{23});
    EXPECT_EQ(server.AppliedCount(kDevice, 23), 1);
}

TEST_F(HttpManagerGameServerTest, BatchFaultsReachTheClientAsItsResults) {
    // One row for each fault. `applied` tells whether the server carried out the batch before the
    // fault hit its reply, and `acknowledged` holds offsets from the first id of the batch, not
    // ids.
    struct Case {
        ServerFault fault;
        HttpRequestResultType type;
        bool applied;
        bool readable;  // the reply parses as a JSON object
        std::vector<int64_t> acknowledged;
        int32_t result;
    } cases[] = {
        {ServerFault::Refuse, HttpRequestResultType::Error, false, false, {}, 0},
        {ServerFault::ServerError, HttpRequestResultType::Error, false, false, {}, 0},
        {ServerFault::Stall, HttpRequestResultType::Timeout, true, false, {}, 0},
        {ServerFault::Truncated, HttpRequestResultType::Ok, true, false, {}, 0},
        {ServerFault::Malformed, HttpRequestResultType::Ok, true, false, {}, 0},
        {ServerFault::OtherResult, HttpRequestResultType::Ok, false, true, {}, GameServer::RESULT_ERROR},
        {ServerFault::NoResponses, HttpRequestResultType::Ok, true, true, {}, GameServer::RESULT_OK},
        {ServerFault::PartialAck, HttpRequestResultType::Ok, true, true, {0}, GameServer::RESULT_OK},
        {ServerFault::Duplicated, HttpRequestResultType::Ok, true, true, {0, 0, 1, 1}, GameServer::RESULT_OK},
    };
    Account a = Register(kDevice, Record());
    int64_t id = 100;
    for (const Case& c : cases) {
        // `id` is raised before it is copied, so the cases start at 110, 120, 130 and so on. Each
        // uses two ids, and the step of ten keeps one case's counts apart from the next.
        const int64_t first = id += 10;
        server.faults().Then(c.fault);
        // Only the stalled case gets a limit shorter than the server's stall, so that the client
        // gives up first.
        const float limit = c.fault == ServerFault::Stall ? 2.0f : 25.0f;
        // Posted field by field because this call takes the time limit chosen above.
        const HttpRequestResult r = Post("actions.php?sid=" + a.sessionId + "&gd_sid=" + std::to_string(a.gameSession),
                                         {{"actions", Batch({first, first + 1})},
                                          {"device_hash", kDevice},
                                          {"platform", "2"},
                                          {"game", "3"},
                                          {"client_version", "1"}},
                                         HttpRetry::OnEmptyBody, limit);
        const char* name = test::FaultName(c.fault);
        // A truncated or malformed reply is still Ok here, since the transfer itself succeeded.
        // Only the parse below shows the damage.
        EXPECT_EQ(r.resultType, c.type) << name;
        EXPECT_EQ(server.AppliedCount(kDevice, first), c.applied ? 1 : 0) << name;
        EXPECT_EQ(server.AppliedCount(kDevice, first + 1), c.applied ? 1 : 0) << name;
        const JsonObject reply = ReplyOf(r);
        // A reply that cannot be read comes back from `ReplyOf` as an empty object.
        EXPECT_EQ(!reply.empty(), c.readable) << name;
        if (c.readable) {
            EXPECT_EQ(test::IntOf(reply, "result"), c.result) << name;
            // Only NoResponses lacks the key itself. OtherResult has a list too, but one that
            // acknowledges nothing.
            EXPECT_EQ(reply.Find("responses") != nullptr, c.fault != ServerFault::NoResponses) << name;
            std::vector<int64_t> expected;
            // Turns offsets into ids: for Duplicated, whose batch starts at 190, {0, 0, 1, 1}
            // becomes {190, 190, 191, 191}.
            for (int64_t k : c.acknowledged) expected.push_back(first + k);
            EXPECT_EQ(Acknowledged(reply), expected) << name;
        }
        if (c.fault == ServerFault::Refuse) {
            // For a while the port refuses connections outright.
            const HttpRequestResult refused = Post("synchronize.php", {{"action", "ping"}});
            EXPECT_EQ(refused.resultType, HttpRequestResultType::Error);
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // and then it listens again
        }
        // Whatever happened, the resend is applied once and acknowledged whole.
        const JsonObject resend = ReplyOf(SendBatch(a, Batch({first, first + 1})));
        EXPECT_EQ(Acknowledged(resend), (std::vector<int64_t>{first, first + 1})) << name;
        EXPECT_EQ(server.AppliedCount(kDevice, first), 1) << name;
    }
}

TEST_F(HttpManagerGameServerTest, ReplayedAndResynchronizingBatchReplies) {
    Account a = Register(kDevice, Record());
    const HttpRequestResult earlier = SendBatch(a, Batch({1}));
    server.faults().Then(ServerFault::Replayed);
    // Batch 2 is applied although its reply is the one given to batch 1. An Ok result is therefore
    // no proof that the ids just sent were acknowledged; the ids in the reply have to be compared.
    const HttpRequestResult replayed = SendBatch(a, Batch({2}));
    EXPECT_EQ(replayed.text, earlier.text) << "the previous answer again";
    EXPECT_EQ(server.AppliedCount(kDevice, 2), 1);

    ActionData login(91);
    login.id = 3;
    login.stringParam1 = "token";
    server.faults().Then(ServerFault::Resynchronize);
    const JsonObject reply = ReplyOf(SendBatch(a, "[" + login.Serialize() + "]"));
    // The batch held a single action, so the first response belongs to it. The resynchronize code
    // sits in that response's `intParam1`, with the user's id and auth hash beside it.
    const auto response = ActionResponse::Deserialize(reply.Find("responses")->AsArray()[0]);
    EXPECT_EQ(response->intParam1, GameServer::RESULT_RESYNCHRONIZE);
    EXPECT_EQ(response->longParam1, a.userId);
    EXPECT_EQ(response->stringParam1, a.authHash);
}

TEST_F(HttpManagerGameServerTest, SynchronizationFaults) {
    Account a = Register(kDevice, Record());
    server.faults().Then(ServerFault::InvalidData);
    // The reply reports success and carries data, so the result code alone does not tell that the
    // record is unusable; `isValid` does.
    const JsonObject invalid = Synchronize(a);
    EXPECT_EQ(test::IntOf(invalid, "result"), GameServer::RESULT_OK);
    ASSERT_NE(invalid.Find("data"), nullptr);
    EXPECT_FALSE(GameData::Deserialize(*invalid.Find("data")).isValid) << "the client keeps its record";

    // Other result codes in turn: an error, an update of the user, a duplicate; nothing applied.
    for (int32_t code : {GameServer::RESULT_ERROR, 5, 6}) {
        // Each turn schedules the same fault and the server moves on to its next code, so the list
        // has to keep the server's order. Id 77 is sent all three times and must stay unapplied.
        server.faults().Then(ServerFault::OtherResult);
        const JsonObject refused = Synchronize(a, "[{\"id\":77,\"action\":12,\"timeParam1\":-1}]");
        EXPECT_EQ(test::IntOf(refused, "result"), code);
        EXPECT_EQ(refused.Find("data"), nullptr);
        EXPECT_EQ(server.AppliedCount(kDevice, 77), 0);
    }

    // A ping is answered, also when the schedule empties its first tries.
    for (int i = 0; i < 2; ++i) server.faults().Then(ServerFault::EmptyBody);
    // No retry option is passed, so this also shows that `Post` repeats empty replies by default:
    // the third try brings the answer.
    const HttpRequestResult ping = Post("synchronize.php", {{"action", "ping"}});
    EXPECT_EQ(ping.resultType, HttpRequestResultType::Ok);
    EXPECT_EQ(test::IntOf(ReplyOf(ping), "result"), GameServer::RESULT_OK);
    // Under the base path the game's debug address carries.
    EXPECT_EQ(test::IntOf(ReplyOf(Post("m3s/synchronize.php", {{"action", "ping"}})), "result"), GameServer::RESULT_OK);
}

}  // namespace
}  // namespace zb
