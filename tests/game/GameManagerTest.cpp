// Level results and the level-selection rule of the map.
#include <gtest/gtest.h>

#include "config/LevelUpdate.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

class GameManagerTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1), MakeLevel(3, 1, 2)})});
    }
    static void Complete(int32_t mapId, int32_t levelId, int32_t stars) {
        auto result = GameManager::Instance()->GetLevel(mapId, levelId);
        result->stars = stars;
        GameManager::Instance()->UpdateLevel(result);
    }
};

TEST_F(GameManagerTest, OneSharedManagerThatSurvivesSceneLoads) {
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm, GameManager::Instance());
    EXPECT_EQ(gm->gameObject()->name(), "GameManager");
}

TEST_F(GameManagerTest, AskingForAnUnplayedLevelStoresAnEmptyResult) {
    GameManager* gm = GameManager::Instance();
    auto copy = gm->GetLevel(1, 2);
    EXPECT_EQ(copy->stars, 0);
    EXPECT_TRUE(gm->shouldCommit);
    ASSERT_EQ(gm->data.maps[1].size(), 1u);
    EXPECT_NE(copy, gm->data.maps[1][0]);                // the new entry is handed out as a copy
    EXPECT_EQ(gm->GetLevel(1, 2), gm->data.maps[1][0]);  // later the stored entry itself
    EXPECT_FALSE(gm->IsLevelCompleted(1, 2));
}

TEST_F(GameManagerTest, SelectionNeedsThePredecessorCompleted) {
    GameManager* gm = GameManager::Instance();
    EXPECT_TRUE(gm->CanLevelBeUpdated(1, 1));   // no predecessor
    EXPECT_FALSE(gm->CanLevelBeUpdated(1, 2));  // level 1 not completed
    Complete(1, 1, 1);
    EXPECT_TRUE(gm->IsLevelCompleted(1, 1));
    EXPECT_TRUE(gm->CanLevelBeUpdated(1, 2));
    EXPECT_FALSE(gm->CanLevelBeUpdated(1, 3));
    Complete(1, 2, 0);  // played without a star: not completed
    EXPECT_FALSE(gm->CanLevelBeUpdated(1, 3));
    EXPECT_FALSE(gm->CanLevelBeUpdated(1, 99));  // no such level
    EXPECT_FALSE(gm->CanLevelBeUpdated(2, 1));   // no such map
}

TEST_F(GameManagerTest, UpdatingAPlayedLevelCopiesItsResultIntoTheStoredEntry) {
    GameManager* gm = GameManager::Instance();
    gm->GetLevel(1, 1);
    auto stored = gm->GetLevel(1, 1);
    auto newer = std::make_shared<LevelData>(*stored);
    newer->stars = 2;
    newer->score = 4100;
    newer->tries = 6;
    gm->shouldCommit = false;
    gm->UpdateLevel(newer);
    ASSERT_EQ(gm->data.maps[1].size(), 1u);
    EXPECT_EQ(gm->data.maps[1][0], stored);  // the entry stays; its values are replaced
    EXPECT_EQ(stored->stars, 2);
    EXPECT_EQ(stored->score, 4100);
    EXPECT_EQ(stored->tries, 6);
    EXPECT_EQ(gm->GetLevel(1, 1), stored);
    EXPECT_TRUE(gm->shouldCommit);
}

TEST_F(GameManagerTest, StoredResultsAreIndexedOnFirstUse) {
    GameManager* gm = GameManager::Instance();
    auto stored = std::make_shared<LevelData>();
    stored->id = 1;
    stored->stars = 3;
    gm->data.maps[1].push_back(stored);  // as read from the record, without its map id
    EXPECT_TRUE(gm->IsLevelCompleted(1, 1));
    EXPECT_EQ(stored->mapId, 1);
    EXPECT_TRUE(gm->CanLevelBeUpdated(1, 2));
    EXPECT_EQ(gm->data.maps[1].size(), 1u);
}

}  // namespace
}  // namespace zb
