// The loopback game server against a real client (the HTTP request manager over HTTPS): registration and
// synchronisation, each action applied once and acknowledged at every resend, sessions, the actions' rules on the
// record, the pets' needs, the times of the two replies, the state folder, the support desk and the fault schedule.
#include "tests/support/loopback/GameServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ActionData.h"
#include "game/GameData.h"
#include "net/SyncResult.h"
#include "tests/net/GameServerFixture.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

using test::FaultSchedule;
using test::GameServer;
using test::kDevice;
using test::kOtherDevice;
using test::RequestKind;
using test::ServerFault;

// Plays the game's client against a loopback server and compares its replies with what the server
// itself reports through Record, AppliedCount and Users. A test registers a player with the text
// from PlayerRecord, then sends batches built from Action and Actions, or synchronises. The
// Account carries the user id, hash, token and game session from one request to the next, and
// Synchronize renews the last two in place. Tests with a server of their own point both target and
// the manager's certificate file at it. The last test runs the fault schedule alone, without a
// server.
int32_t Now() {
    return static_cast<int32_t>(std::time(nullptr));
}

// A player's record as the client sends it at registration: written by the game's own writer, times relative.
std::string PlayerRecord(int32_t firstPetDue = 0) {
    GameData d;
    d.coins = 1000;
    d.crackers = 50;
    d.lives = 3;
    d.email = "player@example.com";
    auto pet = std::make_shared<PetData>();
    pet->id = 1;
    pet->isUnlocked = true;
    pet->nextCollectTime = firstPetDue;
    // The second pet stays locked, so the reward and needs tests can count on exactly one unlocked
    // pet.
    auto locked = std::make_shared<PetData>();
    locked->id = 2;
    d.pets = {pet, locked};
    // A fixed seed makes the pet action's rewards predictable; the expected rolls in its test
    // start from this 5.
    d.petHappiness->randomSeed = 5;
    // Comes after the times are set, as it converts them in place: a due time of Now() - 60 is
    // written as about -60.
    d.TimesToRelative();
    return d.Serialize();
}

// Each action adds a trailing comma and the last one is taken off again. The size check protects
// the opening bracket when the list is empty, which gives "[]".
std::string Actions(const std::vector<ActionData>& list) {
    std::string out = "[";
    for (const ActionData& a : list) out += a.Serialize() + ",";
    if (out.size() > 1) out.pop_back();
    return out + "]";
}

// The id is chosen by the test instead of a queue, so the same action can be sent again or put
// into a synchronisation's history under the same id.
ActionData Action(int64_t id, int32_t code, int32_t p1 = 0, int32_t p2 = 0) {
    ActionData a(code);
    a.id = id;
    a.intParam1 = p1;
    a.intParam2 = p2;
    a.timeParam1 = -3;
    return a;
}

// The reference points into v. A temporary record therefore serves within one expression only; for
// longer use it has to be kept in a variable.
const JsonObject& Obj(const JsonValue& v) {
    return v.AsObject();
}

// Finds the object with this id in any array of objects, so it serves for the power-ups as well as
// the pets. Gives null when the value is missing, is no array or has no such id; the pointer is
// valid as long as the array is.
const JsonObject* PetIn(const JsonValue* pets, int32_t id) {
    if (!pets || !pets->IsArray()) return nullptr;
    for (const JsonValue& p : pets->AsArray())
        if (p.IsObject() && test::IntOf(p.AsObject(), "id") == id) return &p.AsObject();
    return nullptr;
}

class GameServerTest : public test::GameServerFixture {};

TEST_F(GameServerTest, RegistrationGivesAUserWithARandomHashAndTheClientReadsItsRecord) {
    const Account a = Register(kDevice, PlayerRecord());
    const Account b = Register(kOtherDevice, PlayerRecord());
    ASSERT_GT(a.userId, 0);
    EXPECT_NE(a.userId, b.userId);
    for (const Account* acc : {&a, &b}) {
        EXPECT_EQ(acc->authHash.size(), 32u) << "128 bits in hexadecimal";
        EXPECT_EQ(acc->sessionId.size(), 32u);
        // Lower-case digits only, unlike the device hash, which is in upper case.
        EXPECT_EQ(acc->authHash.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_NE(a.authHash, b.authHash);
    EXPECT_NE(a.sessionId, b.sessionId);
    EXPECT_NE(a.sessionId, a.authHash);

    // The game's reader takes the server's record whole, with the credential the client keeps.
    Account again = a;
    // Synchronize overwrites the token in the account it is given. It gets a copy, so that a keeps
    // the first token for the comparison below.
    const JsonObject reply = Synchronize(again);
    EXPECT_EQ(test::IntOf(reply, "result"), GameServer::RESULT_OK);
    const GameData record = GameData::Deserialize(*reply.Find("data"));
    EXPECT_TRUE(record.isValid);
    EXPECT_EQ(record.userId, a.userId);
    EXPECT_EQ(record.authHash, a.authHash);
    EXPECT_EQ(record.coins, 1000);
    EXPECT_EQ(record.email, "player@example.com");
    ASSERT_EQ(record.pets.size(), 2u);
    EXPECT_NE(again.sessionId, a.sessionId) << "every synchronisation issues a new token";
    // And the game's reader of the reply takes the session and the acknowledged ids.
    const SyncResult read = SyncResult::Deserialize(JsonValue(reply));
    EXPECT_EQ(read.result, GameServer::RESULT_OK);
    EXPECT_EQ(read.sessionId, again.sessionId);
    EXPECT_EQ(read.gameSessionId, again.gameSession);
    EXPECT_EQ(read.highestLevelId, 7) << "the main map's last level the client listed";
    // This copy still holds the first token, which does no harm: a synchronisation sends the user
    // id and hash, not the session.
    Account withHistory = a;
    EXPECT_EQ(SyncResult::Deserialize(JsonValue(Synchronize(withHistory, Actions({Action(9, 80)})))).localHistory,
              std::vector<int64_t>{9});
}

TEST_F(GameServerTest, ARegistrationResentAfterAnEmptyAnswerMakesOneUser) {
    // Post repeats a request after an empty body by default, so two such answers lead to three
    // requests with the same form.
    for (int i = 0; i < 2; ++i) server.faults().Then(ServerFault::EmptyBody);
    const Account a = Register(kDevice, PlayerRecord(), Actions({Action(4, 80)}));
    EXPECT_EQ(server.Count("/synchronize.php"), 3u) << "two empty answers, then the reply";
    ASSERT_GT(a.userId, 0);
    EXPECT_EQ(server.Users(), std::vector<int64_t>{a.userId});
    EXPECT_EQ(server.AppliedCount(kDevice, 4), 1);
    // Another record from the same device (a reinstall) is a new player.
    EXPECT_NE(Register(kDevice, PlayerRecord(Now())).userId, a.userId);
    // The second registration differs from the first in its pet's due time and in its empty
    // history.
    EXPECT_EQ(server.Users().size(), 2u);
}

TEST_F(GameServerTest, AWrongHashOrUnknownUserIsToldToRegister) {
    Account a = Register(kDevice, PlayerRecord());
    struct Case {
        const char* what;
        int64_t userId;
        std::string hash;
    } cases[] = {
        {"wrong hash", a.userId, std::string(32, '0')},
        {"hash of another length", a.userId, a.authHash.substr(1)},
        {"unknown user", a.userId + 50, a.authHash},
    };
    for (const Case& c : cases) {
        // Each case starts from a good copy, so either the id or the hash is wrong, not both.
        Account wrong = a;
        wrong.userId = c.userId;
        wrong.authHash = c.hash;
        const JsonObject reply = Synchronize(wrong);
        EXPECT_EQ(test::IntOf(reply, "result"), GameServer::RESULT_NOT_REGISTERED) << c.what;
        EXPECT_EQ(reply.Find("data"), nullptr) << c.what;
    }
}

TEST_F(GameServerTest, OneActionIsAppliedOnceHoweverOftenItIsResentAndAcknowledgedEachTime) {
    Account a = Register(kDevice, PlayerRecord());
    const std::string batch = Actions({Action(7, 12)});  // crackers bought: 290 coins for 100 crackers
    for (int i = 0; i < 3; ++i) {
        const JsonObject reply = ReplyOf(SendBatch(a, batch));
        EXPECT_EQ(test::IntOf(reply, "result"), GameServer::RESULT_OK);
        EXPECT_EQ(Acknowledged(reply), std::vector<int64_t>{7}) << "resend " << i;
    }
    // The same id again in a synchronisation's history, as after a restart.
    const JsonObject sync = Synchronize(a, batch);
    EXPECT_EQ(Acknowledged(sync), std::vector<int64_t>{7});
    // Four requests have carried id 7 by now, three batches and one synchronisation. The record
    // shows the effect of one: 50 + 100 = 150 crackers and 1000 - 290 = 710 coins.
    EXPECT_EQ(server.AppliedCount(kDevice, 7), 1);
    const auto record = server.Record(a.userId);
    ASSERT_TRUE(record);
    EXPECT_EQ(test::IntOf(Obj(*record), "crackers"), 150);
    EXPECT_EQ(test::IntOf(Obj(*record), "coins"), 710);

    // Ids are unique per device, not per user: the same id from another device is another action.
    Account other = a;
    // Same user and hash on a second device. It has to synchronise before its batch, because a
    // session is bound to the device it was given to.
    other.device = kOtherDevice;
    Synchronize(other);
    EXPECT_EQ(Acknowledged(ReplyOf(SendBatch(other, batch))), std::vector<int64_t>{7});
    EXPECT_EQ(server.AppliedCount(kOtherDevice, 7), 1);
    // The second device plays for the same user, so its purchase adds to the same record: 150 +
    // 100 = 250.
    EXPECT_EQ(test::IntOf(Obj(*server.Record(a.userId)), "crackers"), 250);
}

TEST_F(GameServerTest, CodesTheClientNeverStoresAreStillAppliedAndAnswered) {
    Account a = Register(kDevice, PlayerRecord());
    ActionData social = Action(13, 91);
    social.stringParam1 = "social-token";
    const JsonObject reply = ReplyOf(SendBatch(a, Actions({Action(10, 10), Action(11, 20), social, Action(14, 93)})));
    EXPECT_EQ(Acknowledged(reply), (std::vector<int64_t>{10, 11, 13, 14}));
    // The responses keep the order of the batch: index 0 answers action 10, and index 2 the social
    // login with id 13.
    const JsonObject& wheelResponse = reply.Find("responses")->AsArray()[0].AsObject();
    // The wheel travels as JSON text inside a string of the reply, so it has to be parsed a second
    // time.
    const GameDataWheel wheel =
        *GameDataWheel::Deserialize(Json::Deserialize(wheelResponse.Find("stringParam1")->AsString()));
    EXPECT_FALSE(wheel.isDone) << "new wheel data";
    EXPECT_EQ(wheel.items.size(), 8u);
    EXPECT_GT(wheel.validTo, Now());
    EXPECT_EQ(test::IntOf(reply.Find("responses")->AsArray()[2].AsObject(), "intParam1"), GameServer::RESULT_OK);
    for (int64_t id : {10, 11, 13, 14}) EXPECT_EQ(server.AppliedCount(kDevice, id), 1) << id;
}

TEST_F(GameServerTest, ASocialAccountLinkedToAnotherPlayerSwitchesToIt) {
    Account first = Register(kDevice, PlayerRecord());
    Account second = Register(kOtherDevice, PlayerRecord());
    ActionData login = Action(1, 91);
    login.stringParam1 = "the-same-account";
    SendBatch(first, Actions({login}));
    login.id = 5;
    const JsonObject reply = ReplyOf(SendBatch(second, Actions({login})));
    const JsonObject& r = reply.Find("responses")->AsArray()[0].AsObject();
    EXPECT_EQ(test::IntOf(r, "intParam1"), GameServer::RESULT_RESYNCHRONIZE);
    // The answer to the second player names the first one by id and hash, the two values a
    // synchronisation needs to go on as that player.
    EXPECT_EQ(r.Find("longParam1")->AsLong(), first.userId);
    EXPECT_EQ(r.Find("stringParam1")->AsString(), first.authHash);
}

TEST_F(GameServerTest, UnknownOrStaleSessionsAreRefusedAndNothingIsApplied) {
    struct Case {
        const char* what;
        // Makes the next batch one that must be refused, by changing either the account or the
        // server's sessions.
        std::function<void(Account&)> spoil;
    } cases[] = {
        {"unknown token", [](Account& a) { a.sessionId = std::string(32, 'a'); }},
        {"no token", [](Account& a) { a.sessionId.clear(); }},
        {"an older token of the same device",
         [this](Account& a) {
             // Synchronising a copy makes the server issue a newer token, while the account under
             // test keeps the older one.
             Account renewed = a;
             Synchronize(renewed);
         }},
        {"expired", [this](Account&) { server.ExpireSessions(); }},
        {"another game session", [](Account& a) { a.gameSession += 1; }},
        {"another device", [](Account& a) { a.device = kOtherDevice; }},
    };
    // Goes up with every case, from 101 to 106, so a count of 0 speaks for that case's own action.
    int64_t id = 100;
    for (const Case& c : cases) {
        // Registers again each time to start from a working session, also after the case that
        // expired them all.
        Account a = Register(kDevice, PlayerRecord());
        c.spoil(a);
        const JsonObject reply = ReplyOf(SendBatch(a, Actions({Action(++id, 12)})));
        EXPECT_EQ(test::IntOf(reply, "result"), GameServer::RESULT_ERROR) << c.what;
        EXPECT_TRUE(Acknowledged(reply).empty()) << c.what;
        EXPECT_EQ(server.AppliedCount(a.device, id), 0) << c.what;
    }
}

TEST_F(GameServerTest, ThePetActionRollsTheRewardWithTheSharedGenerator) {
    Account a = Register(kDevice, PlayerRecord());
    // Seed 5 -> 1222621274 (chance 56), then 554244747 (chance 25); one pet unlocked: 4 actions, 10 crackers,
    // 150 coins, 250 happiness.
    const JsonObject first = ReplyOf(SendBatch(a, Actions({Action(1, 19, 1, 1)})));
    const JsonObject& r1 = first.Find("responses")->AsArray()[0].AsObject();
    EXPECT_EQ(test::IntOf(r1, "intParam1"), 3) << "the first action ever gives a power-up";
    EXPECT_EQ(test::IntOf(r1, "intParam2"), 1) << "booster 1";
    const JsonObject second = ReplyOf(SendBatch(a, Actions({Action(2, 19, 1, 1)})));
    const JsonObject& r2 = second.Find("responses")->AsArray()[0].AsObject();
    EXPECT_EQ(test::IntOf(r2, "intParam1"), 1) << "roll 100 > 24: coins";
    EXPECT_EQ(test::IntOf(r2, "intParam2"), 135) << "150 less a tenth (554244747 mod 3 = 0)";

    const auto kept = server.Record(a.userId);
    ASSERT_TRUE(kept);
    const JsonObject& record = kept->AsObject();
    // Two actions at 10 crackers each: 50 - 20 = 30.
    EXPECT_EQ(test::IntOf(record, "crackers"), 30);
    // Only the second action paid coins: 1000 + 135 = 1135.
    EXPECT_EQ(test::IntOf(record, "coins"), 1135);
    const JsonObject& happiness = record.Find("petHappiness")->AsObject();
    // The record keeps the last value drawn, so the next action carries on from there instead of
    // repeating these rewards.
    EXPECT_EQ(test::IntOf(happiness, "randomSeed"), 554244747);
    EXPECT_EQ(test::IntOf(happiness, "happiness"), 500);
    // The search by id works on the power-ups too: one piece of booster 1, from the first action.
    const JsonObject* pet = PetIn(record.Find("powerups"), 1);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(test::IntOf(*pet, "amount"), 1);
}

TEST_F(GameServerTest, BatchRepliesCarryAbsoluteTimesAndSyncRecordsRelativeOnes) {
    Account a = Register(kDevice, PlayerRecord());
    const JsonObject batch = ReplyOf(SendBatch(a, Actions({Action(1, 19, 1, 1)})));
    // Worked out after the reply has arrived, so it may be a little later than the server's own
    // value; the tolerance of 2 seconds covers that.
    const int32_t due = Now() + 3600;  // pet 1's feed delay
    const JsonObject* pet = PetIn(batch.Find("pets"), 1);
    ASSERT_NE(pet, nullptr);
    EXPECT_NEAR(test::IntOf(*pet, "nextCollectTime"), due, 2);
    EXPECT_NEAR(test::IntOf(batch.Find("petHappiness")->AsObject(), "lastUpdateTime"), Now(), 2);

    const JsonObject sync = Synchronize(a);
    GameData record = GameData::Deserialize(*sync.Find("data"));
    ASSERT_EQ(record.pets.size(), 2u);
    // The same moment as in the batch reply, here as seconds from now.
    EXPECT_NEAR(record.pets[0]->nextCollectTime, 3600, 2);
    // Adds the present time back, after which the value can be compared with the batch's absolute
    // one.
    record.TimesToAbsolute();
    EXPECT_NEAR(record.pets[0]->nextCollectTime, due, 2);
    EXPECT_NEAR(record.pets[1]->nextCollectTime, 0, 2) << "never stays never";
}

TEST_F(GameServerTest, PetsGrowNeedsOverTime) {
    // Pet 1's feed delay is 3600 s: hungry once it may eat, dirty a delay later, unhappy a delay after that.
    struct Case {
        // Seconds since the pet could first be fed; -60 means that it is due in a minute.
        int32_t dueAgo;
        // Each need adds its own bit: hungry 1, dirty 2, unhappy 4. At 3600 seconds, one full
        // delay, the pet is hungry and dirty, 1 + 2 = 3; at 7200 it is all three, 7.
        int32_t state;
    } cases[] = {{-60, 0}, {0, 1}, {3600, 3}, {7200, 7}};
    for (const Case& c : cases) {
        // Three of the cases sit exactly on a threshold. The time a request takes only moves the
        // pet further past it, and the next threshold is an hour away.
        Account a = Register(kDevice, PlayerRecord(Now() - c.dueAgo));
        const GameData record = GameData::Deserialize(*Synchronize(a).Find("data"));
        ASSERT_EQ(record.pets.size(), 2u);
        EXPECT_EQ(record.pets[0]->state, c.state) << c.dueAgo;
        EXPECT_EQ(record.pets[1]->state, 0) << "a locked pet has no needs";
    }
}

TEST_F(GameServerTest, TheDeviceHashTheServerKeepsIsTheOneTheClientSent) {
    Register(kDevice, PlayerRecord());
    const std::vector<int64_t> users = server.Users();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(server.Devices(users[0]), std::set<std::string>{kDevice});
    // Not 32 upper-case hexadecimal digits: refused before anything is kept.
    for (const std::string& bad : {std::string("0123456789abcdef0123456789abcdef"), kDevice.substr(1), kDevice + "0"}) {
        // A refused registration carries no user data, so Register leaves the id at 0. The three
        // hashes are in lower case, one digit short and one digit long.
        EXPECT_EQ(Register(bad, PlayerRecord()).userId, 0) << bad;
    }
    EXPECT_EQ(server.Users().size(), 1u);
}

TEST_F(GameServerTest, UsersAppliedActionsAndConversationsOutliveTheServer) {
    const std::filesystem::path dir = test::FreshTempFolder("gameserver-state");
    GameServer::Options o = test::ServerWithTables();
    o.stateDir = dir.string();
    Account a;
    {
        // Lives only to the end of this block, so it is gone before the second server opens the
        // same state folder.
        GameServer first(o);
        ASSERT_TRUE(first.running());
        target = &first;
        // The certificate file belongs to the server, so it has to change whenever target does, or
        // the HTTPS connection would not be accepted.
        manager->security = {first.caFile(), false};
        a = Register(kDevice, PlayerRecord());
        EXPECT_EQ(Acknowledged(ReplyOf(SendBatch(a, Actions({Action(3, 12)})))), std::vector<int64_t>{3});
        first.PostStaffReply("zembrolia", std::to_string(a.userId), "Support", "Welcome back");
    }
    EXPECT_EQ(std::filesystem::status(dir / "state.json").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none)
        << "the state holds auth hashes";
    GameServer second(o);
    ASSERT_TRUE(second.running());
    target = &second;
    manager->security = {second.caFile(), false};
    // Sends action 3 once more, as a client does that did not see the first acknowledgement.
    const JsonObject sync = Synchronize(a, Actions({Action(3, 12)}));
    EXPECT_EQ(test::IntOf(sync, "result"), GameServer::RESULT_OK) << "the user and its hash are known";
    EXPECT_EQ(Acknowledged(sync), std::vector<int64_t>{3});
    // The count covers only what this server applied itself. That the purchase survived shows in
    // the record, at 50 + 100 = 150 crackers.
    EXPECT_EQ(second.AppliedCount(kDevice, 3), 0) << "applied by the first server, not again";
    EXPECT_EQ(test::IntOf(Obj(*second.Record(a.userId)), "crackers"), 150);
    const JsonObject conversation = ReplyOf(
        Post("support/client.php",
             {{"action", "get"}, {"userId", std::to_string(a.userId)}, {"gameId", "zembrolia"}, {"hash", a.authHash}}));
    EXPECT_EQ(conversation.Find("messages")->AsArray().size(), 1u);
    // The second server ends with this test, so target goes back to the fixture's own.
    target = &server;
}

TEST_F(GameServerTest, TheSameFaultSeedGivesTheSameRepliesOverTheWire) {
    // Plays one fixed sequence against a new server with this seed and returns the shapes of the
    // replies together with the faults the schedule gave.
    auto run = [this](uint64_t seed) {
        GameServer::Options o = test::ServerWithTables();
        o.faults = {
            seed,
            0.5,
            {ServerFault::OtherResult, ServerFault::NoResponses, ServerFault::PartialAck, ServerFault::Duplicated}};
        GameServer faulty(o);
        target = &faulty;
        manager->security = {faulty.caFile(), false};
        // Registration may draw a fault too; a refused one is asked again until it takes.
        Account a;
        for (int i = 0; i < 10 && a.userId == 0; ++i) a = Register(kDevice, PlayerRecord());
        std::vector<std::string> shapes;
        for (int64_t id = 1; id <= 12; ++id) {
            // Two actions in every batch, so that a partial acknowledgement can be told from a
            // full one.
            const JsonObject reply = ReplyOf(SendBatch(a, Actions({Action(id, 20), Action(id + 100, 20)})));
            // Hashes and tokens are random, so whole replies would differ between runs. The shape
            // keeps the result code, whether there are responses, and the acknowledged ids: result
            // 1 with both actions of the first batch gives "1:1,101,".
            std::string shape =
                std::to_string(test::IntOf(reply, "result", -1)) + (reply.Find("responses") ? ":" : "-");
            for (int64_t ack : Acknowledged(reply)) shape += std::to_string(ack) + ",";
            shapes.push_back(shape);
        }
        // Copied out while the server still exists; it ends with this call, which is also why
        // target and the certificate are set back below.
        std::vector<ServerFault> given = faulty.faults().Given();
        target = &server;
        manager->security = {server.caFile(), false};
        return std::make_pair(shapes, given);
    };
    const auto first = run(9);
    EXPECT_EQ(first, run(9));
    EXPECT_NE(first.second, run(10).second);
    // Two runs without a single fault would be equal as well, so at least one must have been
    // given.
    int faulted = 0;
    for (ServerFault f : first.second) faulted += f != ServerFault::None ? 1 : 0;
    EXPECT_GT(faulted, 0);
}

TEST(FaultScheduleTest, TheSameSeedGivesTheSameFaultsAndScriptedOnesComeFirst) {
    const std::vector<RequestKind> kinds = {RequestKind::Ping,  RequestKind::Synchronize, RequestKind::Batch,
                                            RequestKind::Batch, RequestKind::Support,     RequestKind::Register};
    auto run = [&](uint64_t seed, bool scripted) {
        // The empty third member does not turn faults off, as the count below shows; a rate of 0
        // does.
        FaultSchedule s({seed, 0.5, {}});
        if (scripted) s.Then(ServerFault::PartialAck);
        // 20 rounds of 6 requests make 120 draws.
        for (int round = 0; round < 20; ++round)
            for (RequestKind k : kinds) s.Next(k);
        return s.Given();
    };
    const auto a = run(42, false);
    EXPECT_EQ(a, run(42, false));
    EXPECT_NE(a, run(43, false));
    int faults = 0;
    for (ServerFault f : a) faults += f != ServerFault::None ? 1 : 0;
    // Half of 120 is 60; the bounds leave 30 to either side, since the draws are random though
    // repeatable.
    EXPECT_GT(faults, 30);
    EXPECT_LT(faults, 90);
    // The kinds repeat every 6 requests, so i % 6 gives the kind that fault i was drawn for.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(FaultSchedule::Fits(a[i], kinds[i % kinds.size()])) << i << " " << test::FaultName(a[i]);

    // A scripted batch fault waits for the first batch (the third request) and leaves the drawn ones as they were.
    const auto b = run(42, true);
    EXPECT_EQ(b[2], ServerFault::PartialAck);
    for (size_t i = 0; i < a.size(); ++i) {
        // Only the third request may differ. Equal faults after it show that the scripted one did
        // not shift the later draws.
        if (i != 2) {
            EXPECT_EQ(a[i], b[i]) << i;
        }
    }

    FaultSchedule none({7, 0.0, {}});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(none.Next(RequestKind::Batch), ServerFault::None);
}

}  // namespace
}  // namespace zb
