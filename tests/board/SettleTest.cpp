// The settle phase's steps on small drawn boards: falls, refill from generators, slides from the sides, teleporters
// (and a pair that leads back into itself), the conveyor step, bottom exits and a goal tile's wait.
#include <gtest/gtest.h>

#include "board/ConveyorBehavior.h"
#include "level/PetTileInitializer.h"
#include "tests/board/TestLevelBoard.h"

namespace zb {
namespace {

using BC = BoardConstants;
using D = SquareTile::Direction;

class SettleTest : public test::MoveBoardTest {
  protected:
    // Runs refill sweeps until nothing changes, then lets every tile reach its square.
    void Settle() {
        while (level->refillStep()) {
        }
        for (int32_t f = 0; f < 200; ++f) {
            bool landed = false;
            level->shuffleMoveTiles(landed);
            Step(1);
        }
    }
    void Hole(int32_t x, int32_t y) { level->SetMainTile(x, y, nullptr); }
    // A board without a move type: no start-up repair rearranges what the test drew.
    void Plain(std::unique_ptr<BoardInitialState> state) {
        level = std::make_unique<test::TestLevelBoard>();
        level->Initialize(std::move(state), conts, nullptr, nullptr, std::make_unique<PetTileInitializer>(3), {},
                          BoardSettings::Played(), cam);
        shown = level.get();
    }
    static std::unique_ptr<BoardInitialState> Rows(const std::vector<std::string>& rows) {
        auto state = std::make_unique<BoardInitialState>();
        state->width = static_cast<int32_t>(rows[0].size());
        state->height = static_cast<int32_t>(rows.size());
        for (const std::string& r : rows)
            for (char ch : r) state->mainTiles.push_back(test::TileFromChar(ch));
        state->metaTiles.assign(state->mainTiles.size(), 0);
        state->matchableParams = {1, 2, 3, 4, 5};
        for (int32_t k : state->matchableParams) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
        return state;
    }
};

TEST_F(SettleTest, PiecesFallAndGeneratorsRefill) {
    Level({"123", "451", "234"}, {1, 2, 3, 4, 5}, true);
    Hole(1, 2);
    Hole(1, 1);
    const BoardTile* top = level->GetMainTile(1, 0);
    Settle();
    EXPECT_EQ(level->GetMainTile(1, 2), top);  // the piece above drops straight to the lowest hole
    EXPECT_NE(level->GetMainTile(1, 0), nullptr);
    EXPECT_NE(level->GetMainTile(1, 1), nullptr);
    for (const BoardTilePtr& t : level->mainTiles) EXPECT_TRUE(t && t->Object()->isStable);
}

TEST_F(SettleTest, NewPiecesQueueAboveTheColumn) {
    Level({"1", "2", "3"}, {1, 2, 3}, true);
    Hole(0, 0);
    Hole(0, 1);
    Hole(0, 2);
    ASSERT_TRUE(level->shuffleGenerateTiles());
    // Three new pieces, each one square above the previous one.
    const float y2 = level->GetMainTile(0, 2)->Object()->sceneY;
    const float y1 = level->GetMainTile(0, 1)->Object()->sceneY;
    const float y0 = level->GetMainTile(0, 0)->Object()->sceneY;
    EXPECT_FLOAT_EQ(y1 - y2, 110);
    EXPECT_FLOAT_EQ(y0 - y1, 110);
}

TEST_F(SettleTest, AHoleUnderABlockerIsFedFromTheSide) {
    Plain(Rows({"1R2", "354"}));
    Hole(1, 1);
    ASSERT_TRUE(level->shuffleMoveFromSides());
    const BoardTile* fed = level->GetMainTile(1, 1);
    ASSERT_NE(fed, nullptr);
    EXPECT_TRUE(fed->param == 1 || fed->param == 2);
    EXPECT_FALSE(level->shuffleMoveFromSides());  // one slide a call; nothing more to feed
}

TEST_F(SettleTest, TeleportersCarryFallingPieces) {
    // Two columns; the bottom of the left one leads to the top of the right one, whose squares are holes.
    auto state = Rows({"1#", "2."});
    state->teleporters = {{0, 1, 1, 0}};
    Plain(std::move(state));
    Hole(1, 1);
    BoardTile* entering = level->GetMainTile(0, 1);
    ASSERT_NE(entering, nullptr);
    for (int i = 0; i < 3; ++i) level->shuffleMoveDown();  // a teleport reports no change of its own
    EXPECT_EQ(level->GetMainTile(1, 1), entering);         // through the exit at (1,0) and down
    // A pair of teleporters that lead back into each other: the walk to an exit stops.
    level->teleporterTilesReverse[static_cast<size_t>(level->GetIndex(1, 0))] = TeleporterItem{1, 0, 0, 1};
    level->teleporterTilesReverse[static_cast<size_t>(level->GetIndex(0, 1))] = TeleporterItem{0, 1, 1, 0};
    EXPECT_EQ(level->GetMoveHeightFollowTeleporters(1, 0, D::Bot), -1);
}

TEST_F(SettleTest, TheConveyorStepMovesEveryTileOneSquare) {
    auto state = Rows({"123"});
    // A ring over the row: right, right, and from the end a jump back to the start; one square off the board.
    Conveyor ring;
    ring.items = {{0, 0, Constants::DIRECTION_RIGHT, false, 0, 0},
                  {1, 0, Constants::DIRECTION_RIGHT, false, 0, 0},
                  {2, 0, Constants::DIRECTION_LEFT, true, 0, 0},
                  {7, 0, Constants::DIRECTION_LEFT, true, 0, 0}};
    state->conveyors = {ring};
    Plain(std::move(state));
    ASSERT_EQ(level->conveyors.size(), 1u);
    EXPECT_EQ(level->conveyors[0].items.size(), 3u);  // the square off the board is left out
    EXPECT_FALSE(level->conveyors[0].isContinuous);
    level->postShuffleConveyor();
    EXPECT_EQ(Main(), "312\n");
}

TEST_F(SettleTest, AGoalTileHoldsTheEndOfTheSettlePhaseWhileItAppears) {
    Level({"12"}, {1, 2}, false);
    auto goal = test::TileFromChar('1');
    BoardTile* t = level->GenerateGoalTile(goal, 0, 0, true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(level->collectingAnimations, 1);
    EXPECT_EQ(t->Object()->boardObj->parent(), conts.effectsCont.get());
    Step(30);
    EXPECT_EQ(level->collectingAnimations, 0);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST(ConveyorBehaviorTest, TheBeltPictureTurnsToItsDirection) {
    using BC = BoardConstants;
    struct Case {
        int32_t kind, direction;
        float angle;
    };
    const Case cases[] = {
        {BC::CONVEYOR_VERTICAL, Constants::DIRECTION_TOP, 90},
        {BC::CONVEYOR_VERTICAL, Constants::DIRECTION_BOT, -90},
        {BC::CONVEYOR_HORIZONTAL, Constants::DIRECTION_LEFT, 180},
        {BC::CONVEYOR_HORIZONTAL, Constants::DIRECTION_RIGHT, 0},
        {BC::CONVEYOR_TOP_LEFT, Constants::DIRECTION_LEFT, 0},
        {BC::CONVEYOR_BOT_RIGHT_CCW, Constants::DIRECTION_TOP, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ConveyorBehavior::Rotation(c.kind, c.direction), c.angle) << c.kind;
}

}  // namespace
}  // namespace zb
