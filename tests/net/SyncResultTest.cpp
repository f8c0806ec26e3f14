// Reading a synchronisation reply: its fields, the level updates, and members of the wrong kind.
#include <gtest/gtest.h>

#include "core/Json.h"
#include "net/SyncResult.h"

namespace zb {
namespace {

SyncResult Read(const char* json) {
    return SyncResult::Deserialize(Json::Deserialize(json));
}

TEST(SyncResultTest, ReadsFieldsAndLevelUpdates) {
    const SyncResult r = Read(R"({"result":1,"sessionId":"s1","gameSessionId":4,"highestLevelId":12,
        "livesFromUserId":2,"localHistory":["5",6],
        "levels":[{"id":3,"mapId":1,"version":5,"movesA":25},{"id":4,"mapId":1,"version":2}]})");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sessionId, "s1");
    EXPECT_EQ(r.gameSessionId, 4);
    EXPECT_EQ(r.highestLevelId, 12);
    EXPECT_EQ(r.livesFromUserId, 2);
    EXPECT_EQ(r.localHistory, (std::vector<int64_t>{5, 6}));
    ASSERT_EQ(r.levels.size(), 2u);
    EXPECT_EQ(r.levels[0]->movesA, 25);
    EXPECT_EQ(r.levels[0]->movesB, 0);  // a missing member reads as 0
    EXPECT_EQ(r.levels[1]->version, 2);
}

TEST(SyncResultTest, MissingOrWrongLevels) {
    EXPECT_TRUE(Read(R"({"result":1})").levels.empty());
    EXPECT_EQ(Read(R"({"result":3})").result, 3);
    EXPECT_EQ(Read("[]").result, -1);

    const SyncResult wrong = Read(R"({"result":1,"sessionId":"s","levels":{"id":3}})");
    EXPECT_EQ(wrong.result, 1);
    EXPECT_EQ(wrong.sessionId, "s");
    EXPECT_TRUE(wrong.levels.empty());

    // A local history of the wrong kind ends the reading there: the level updates after it are not read.
    const SyncResult badHistory = Read(R"({"result":1,"localHistory":7,"levels":[{"id":3}]})");
    EXPECT_EQ(badHistory.result, 1);
    EXPECT_TRUE(badHistory.localHistory.empty());
    EXPECT_TRUE(badHistory.levels.empty());

    const SyncResult odd = Read(R"({"result":1,"levels":[5, {"id":3}]})");
    ASSERT_EQ(odd.levels.size(), 2u);
    EXPECT_EQ(odd.levels[0]->id, 0);  // an element that is no object reads as an empty update
    EXPECT_EQ(odd.levels[1]->id, 3);
}

}  // namespace
}  // namespace zb
