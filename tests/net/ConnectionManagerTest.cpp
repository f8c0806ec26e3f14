// The levels report of a synchronisation request, the taking over of the reply's level updates and the queuing of
// actions into the stored local queue.
#include <gtest/gtest.h>

#include "core/BuildInfo.h"
#include "core/Json.h"
#include "game/ActionQueue.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "net/ConnectionManager.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

// Hands replies to the connection manager without a network and checks what it stores, reports and
// logs. SetUp writes three maps after the base set-up, and the report tests count on them: map 2
// is written before map 1, and map 3 has no levels. Reply turns JSON text into a SyncResult for
// syncCallback, whose effect is then read back through MobilePrefs, GameUtils or the captured log
// lines.
class ConnectionManagerTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WriteMaps({MakeMap(2, {MakeLevel(1, 1)}), MakeMap(1, {MakeLevel(1, 3), MakeLevel(2, 1, 1)}), MakeMap(3, {})});
    }
    static SyncResult Reply(const char* json) { return SyncResult::Deserialize(Json::Deserialize(json)); }
};

TEST_F(ConnectionManagerTest, LevelsReportListsEveryMapWithLevels) {
    // The maps were written as 2, 1, 3, but the report has 1 before 2 and leaves out map 3.
    EXPECT_EQ(ConnectionManager::Instance()->getLevelDataJson(), R"({"1":[[1,3],[2,1]],"2":[[1,1]]})");
}

TEST_F(ConnectionManagerTest, LevelsReportCarriesStoredUpdates) {
    StoreUpdates({MakeUpdate(1, 2, 4)});
    // The stored update (1, 2, 4) changes the pair of level 2 on map 1 from [2,1] to [2,4].
    EXPECT_EQ(ConnectionManager::Instance()->getLevelDataJson(), R"({"1":[[1,3],[2,4]],"2":[[1,1]]})");
}

TEST_F(ConnectionManagerTest, LevelsReportWithoutLevels) {
    WriteMaps({MakeMap(3, {})});
    EXPECT_EQ(ConnectionManager::Instance()->getLevelDataJson(), "{}");
    WriteResource("Constants_MAPS", {});
    // The resource is replaced directly here, so the cached maps are cleared by hand before the
    // next report.
    Constants::clearMAPSCache();
    EXPECT_EQ(ConnectionManager::Instance()->getLevelDataJson(), "{}");
}

TEST_F(ConnectionManagerTest, SuccessfulReplyStoresItsUpdates) {
    ConnectionManager::Instance()->syncCallback(Reply(
        R"({"result":1,"levels":[{"id":2,"mapId":1,"version":6,"movesA":25,"movesB":25,"star1ScoreA":10,
            "star2ScoreA":20,"star3ScoreA":30,"star1ScoreB":10,"star2ScoreB":20,"star3ScoreB":30}]})"));
    const auto& stored = MobilePrefs::Instance().UpdatedLevels();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->version, 6);
    // The update is in force as soon as it is stored: the level lookup gives its 25 moves.
    EXPECT_EQ(GameUtils::GetLevel(1, 2)->movesA, 25);
}

TEST_F(ConnectionManagerTest, EveryTakenUpdateIsLoggedInOrderInDebugBuilds) {
    ConnectionManager::Instance()->syncCallback(
        Reply(R"({"result":1,"levels":[{"id":2,"mapId":1,"version":6},{"id":1,"mapId":2,"version":4}]})"));
    std::vector<std::string> updates;
    for (const auto& line : logLines) {
        // With position 0, rfind is a test for the start of the line, which leaves out whatever
        // else was logged.
        if (line.rfind("{\"id\":", 0) == 0) updates.push_back(line);
    }
    if (!BuildInfo::IS_DEBUG) {
        EXPECT_TRUE(updates.empty());
        return;
    }
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].rfind("{\"id\":2,\"mapId\":1,\"version\":6,", 0), 0u) << updates[0];
    EXPECT_EQ(updates[1].rfind("{\"id\":1,\"mapId\":2,\"version\":4,", 0), 0u) << updates[1];
}

TEST_F(ConnectionManagerTest, OtherResultCodesStoreNothing) {
    for (const char* reply : {R"({"result":2,"levels":[{"id":2,"mapId":1,"version":6}]})",
                              R"({"result":4,"levels":[{"id":2,"mapId":1,"version":6}]})",
                              R"({"levels":[{"id":2,"mapId":1,"version":6}]})"}) {
        // Each reply carries the same update, so the result code, or the lack of one, decides
        // alone.
        ConnectionManager::Instance()->syncCallback(Reply(reply));
        EXPECT_TRUE(MobilePrefs::Instance().UpdatedLevels().empty()) << reply;
    }
}

TEST_F(ConnectionManagerTest, ReplyWithMissingTuningIsMadePlayable) {
    // An update object without its moves and scores would give a level of 0 moves.
    ConnectionManager::Instance()->syncCallback(Reply(R"({"result":1,"levels":[{"id":2,"mapId":1,"version":6}]})"));
    auto level = GameUtils::GetLevel(1, 2);
    EXPECT_EQ(level->version, 6);
    EXPECT_EQ(level->movesA, 1);
    EXPECT_EQ(level->star1ScoreA, 1);
    EXPECT_TRUE(Logged("unplayable"));
}

TEST_F(ConnectionManagerTest, QueuedActionsGetTheNextIdsAreStoredAndReachTheListener) {
    ConnectionManager::Instance();  // the manager's own intake and the listener both hear every action
    std::vector<int64_t> heard;
    ActionQueue::SetListener([&](const std::shared_ptr<ActionData>& a) { heard.push_back(a->id); });
    auto first = std::make_shared<ActionData>(Constants::ACTION_LEVEL_STARTED);
    EXPECT_EQ(ConnectionManager::Instance()->QueueAction(first), 2);
    // Queuing stamps the time on the caller's own object.
    EXPECT_GT(first->timeParam1, 0);
    EXPECT_EQ(ConnectionManager::Instance()->QueueAction(std::make_shared<ActionData>(Constants::ACTION_NOP)), 3);
    // The listener refers to the local vector, so it is taken off before the test ends.
    ActionQueue::SetListener({});
    EXPECT_EQ(heard, (std::vector<int64_t>{2, 3}));
    ASSERT_EQ(MobilePrefs::Instance().LocalHistory().size(), 1u);  // the no-op is sent, never kept
    // Dropping the instance makes the next one read the stored state, so the checks below prove
    // the queue was written. The last id is 3 although only action 2 is kept: the no-op used up an
    // id.
    MobilePrefs::ForgetInstance();
    EXPECT_EQ(MobilePrefs::Instance().LocalHistory()[0]->action, Constants::ACTION_LEVEL_STARTED);
    EXPECT_EQ(MobilePrefs::Instance().LastLocalHistoryId(), 3);
}

}  // namespace
}  // namespace zb
