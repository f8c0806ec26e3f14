// The connection manager against a server whose replies are scripted: one that takes the history without ever
// acknowledging it, and replies the game server never gives.
#include <gtest/gtest.h>

#include "tests/net/ConnectionFixture.h"
#include "tests/support/loopback/HttpsLoopback.h"

namespace zb {
namespace {

class ConnectionManagerScriptedTest : public test::ConnectionFixture {
  protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        ASSERT_TRUE(scripted.running());
        ConnectionManager::UseServer(scripted.Url("/"), scripted.caFile());
        manager->security = {scripted.caFile(), false};
    }
    std::string caFile() const override { return scripted.caFile(); }

    // A registration's answer for player 42 that acknowledges nothing.
    static std::string SyncReply(const std::string& extra = "") {
        JsonValue data = Json::Deserialize(GameData::Default().Serialize());
        data.GetObject()->Set("userId", 42);
        data.GetObject()->Set("authHash", "scripted-credential");
        JsonObject reply{{"result", 1}, {"sessionId", "s"}, {"gameSessionId", 1}, {"data", std::move(data)}};
        std::string text = JsonValue(std::move(reply)).ToString();
        if (!extra.empty()) text.insert(text.size() - 1, "," + extra);
        return text;
    }
    void Script(const std::string& sync, const std::string& batch = R"({"result":1,"responses":[]})") {
        scripted.Script("/synchronize.php", {200, sync, "application/json"});
        scripted.Script("/actions.php", {200, batch, "application/json"});
    }
    size_t ScriptedSyncs() const { return scripted.Count("/synchronize.php"); }

    test::HttpsLoopback scripted;
};

TEST_F(ConnectionManagerScriptedTest, StoredAnalyticsThatAreNotAcknowledgedComeBackWithTheirIdsAndTimes) {
    Script(SyncReply());
    const int64_t id = cm->QueueAction(Analytics("before_the_kill"));
    const int32_t queuedAt = MobilePrefs::Instance().LocalHistory().back()->timeParam1;
    Run(3.0f, 1.0f);  // the clock moves on before the restart
    Restart();        // the stored event is in no queue now
    ASSERT_TRUE(SyncUp());
    EXPECT_EQ(StoredIds(), (std::vector<int64_t>{id}));
    ASSERT_TRUE(RunUntil([&] { return scripted.Count("/actions.php") > 0; }, 10.0f));
    const auto batch = scripted.Received("/actions.php");
    const auto sent = ActionsOf(FieldOf(batch[0], "actions"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, id);
    // Its own time, sent relative to the moment of sending: at least the three seconds before the restart.
    EXPECT_LE(sent[0].time, -3);
    EXPECT_EQ(MobilePrefs::Instance().LocalHistory().back()->timeParam1, queuedAt);
    EXPECT_EQ(MobilePrefs::Instance().LastLocalHistoryId(), id);  // no new id was given out
}

TEST_F(ConnectionManagerScriptedTest, SynchronisingAgainWithoutProgressBacksOff) {
    Script(SyncReply());
    cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 1));
    ASSERT_TRUE(RunUntil([&] { return MobilePrefs::Instance().IsUserRegistered(); }, 10.0f));
    // The registration took the action as part of its record; a stored action synchronised now is never
    // acknowledged.
    cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 2));
    cm->Synchronize();
    const size_t before = ScriptedSyncs();
    Run(120.0f, 0.25f);
    const size_t rounds = ScriptedSyncs() - before;
    EXPECT_FALSE(cm->IsSynchronized());
    EXPECT_GE(rounds, 5u);
    EXPECT_LE(rounds, 12u);  // 1, 2, 4, 8, 16, then 30 s apart; not one a frame
    EXPECT_EQ(cm->syncBackoff(), ConnectionManager::MAX_BACKOFF);
    EXPECT_EQ(StoredIds().size(), 1u);  // and the action is still kept
}

TEST_F(ConnectionManagerScriptedTest, RepliesAreLoggedAsResultAndSizeOnly) {
    Script(SyncReply(R"("levels":[{"id":2,"mapId":1,"version":9}])"));
    ASSERT_TRUE(SyncUp());
    cm->SendAction(Action(Constants::ACTION_TUTORIAL_DONE, 3), nullptr, nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Logged("Sync reply: result 1"));
    ASSERT_TRUE(Logged("actionCallback:"));
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("scripted-credential"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"sessionId\""), std::string::npos) << line;
    }
    EXPECT_EQ(MobilePrefs::Instance().AuthHash(), "scripted-credential");
    // Stored under its own key, never inside the record's text.
    EXPECT_EQ(MobilePrefs::Instance().GameDataString().find("scripted-credential"), std::string::npos);
}

TEST_F(ConnectionManagerScriptedTest, ABatchReplyWithoutResponsesIsAFailedBatch) {
    Script(SyncReply(), R"({"result":1,"message":""})");
    ASSERT_TRUE(SyncUp());
    const int64_t id = cm->SendAction(Action(Constants::ACTION_TUTORIAL_DONE, 4), nullptr, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !cm->IsSynchronized(); }, 5.0f));
    EXPECT_TRUE(Logged("Invalid result 0"));
    EXPECT_EQ(StoredIds(), (std::vector<int64_t>{id}));
}

TEST_F(ConnectionManagerScriptedTest, ARecordOfAnotherPlayerIsRefused) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetIsUserRegistered(true);
    prefs.SetUserId(7);
    prefs.SetAuthHash("mine");
    GameManager::Instance()->SetCoins(55);
    Script(SyncReply());  // player 42's record
    ASSERT_TRUE(RunUntil([&] { return ScriptedSyncs() == 1 && !cm->synchronizationInProgress; }, 10.0f));
    EXPECT_FALSE(cm->IsSynchronized());
    EXPECT_EQ(GameManager::Instance()->Coins(), 55);
    EXPECT_EQ(prefs.UserId(), 7);
    EXPECT_TRUE(Logged("another player's record"));
}

TEST_F(ConnectionManagerScriptedTest, AServerAddressThatIsNotHttpsIsNeverSentTo) {
    ConnectionManager::UseServer("http://127.0.0.1:" + std::to_string(scripted.port()) + "/", "");
    Script(SyncReply());
    Run(40.0f, 1.0f);
    EXPECT_EQ(ScriptedSyncs(), 0u);
    EXPECT_FALSE(cm->IsSynchronized());
    EXPECT_TRUE(Logged("not HTTPS"));
}

}  // namespace
}  // namespace zb
