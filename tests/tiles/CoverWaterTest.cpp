// Background covers and spreading water: a cover loses a layer under each removed piece (not under other tiles),
// Tolliks re-cover with vorn; water grows by exactly one square after a move without a water hit, never onto a
// covered, empty, fall-through, rock or missing square; a bag bursts into water; the class-wide flags.
#include <gtest/gtest.h>

#include "tests/tiles/TileFixture.h"
#include "tiles/GrassABehavior.h"
#include "tiles/TileKit.h"
#include "tiles/WaterBehavior.h"

namespace zb {
namespace {

using test::Layout;
using BC = BoardConstants;
using C = Constants;

// Strikes covers and water on small built boards and reads the result back from the layers. The
// cover cases share one 5x3 layout whose only cover lies under the middle piece, so the checks
// look at (2, 1). The water cases drive growth through the start and end of a move, then count the
// water tiles. Time is run between a step and its check wherever a removal or an animation ends
// later than the call that began it.
class CoverTest : public test::TileTest {
  protected:
    // The main rows use one character per square, the background rows two. The four dots before
    // the code therefore skip columns 0 and 1, and the cover lands at (2, 1), right under the
    // chosen piece. A code must be exactly two characters long to keep the row at ten.
    Layout Covered(const std::string& code, char piece = '3') {
        Layout l;
        l.main = {"12121", std::string("34") + piece + "43", "56565"};
        l.bg = {"..........", "...." + code + "....", ".........."};
        return l;
    }
    // The piece above the cover is matched and cleared, and a new one falls in.
    void ClearPieceAbove(int32_t kind = 3) {
        // Each call opens its own move, so two calls are two strikes in two moves, not two hits in
        // one.
        MoveStart();
        Match({{2, 1}});
        // Without a new piece the next call would find nothing to match at (2, 1), and the cover
        // could not lose another layer.
        board->ReplaceTile(2, 1, BC::BOARD_LAYER_MAIN,
                           TileKit::NewTile(C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN, kind, 0), false);
    }
    BoardTile* Cover() { return board->GetBgTile(2, 1); }
};

// The code g1 gives grass with two layers. The first strike takes it to level 0, the second starts
// its removal.
TEST_F(CoverTest, GrassLosesALayerPerRemovedPieceAndItsDecorationWithTheSecondToLast) {
    Build(Covered("g1"));
    auto* grass = Kind<GrassABehavior>(BC::BOARD_LAYER_BG, 2, 1);
    EXPECT_TRUE(TileKit::ObjectShown(*grass, 0));
    EXPECT_TRUE(TileKit::SpriteShown(*grass, 1));
    EXPECT_FALSE(TileKit::SpriteShown(*grass, 2));
    ClearPieceAbove();
    EXPECT_EQ(grass->level, 0);
    EXPECT_FLOAT_EQ(grass->GetDone(), 1);
    Seconds(1.1f);
    EXPECT_FALSE(TileKit::ObjectShown(*grass, 0)) << "faded and hidden";
    EXPECT_EQ(TileKit::Sprite(*grass, 1), nullptr) << "flown off";
    ClearPieceAbove();
    EXPECT_EQ(Cover(), grass->Tile()) << "in its cell until the delayed removal";
    // The two waits bracket the removal: 0.9 s falls short of the 1 s delay, 0.9 + 0.2 = 1.1 s is
    // past it.
    Seconds(0.9f);
    EXPECT_EQ(Cover(), grass->Tile());
    Seconds(0.2f);
    EXPECT_EQ(Cover(), nullptr) << "grass leaves after 1 s";
}

TEST_F(CoverTest, OnlyRemovedPiecesAndStandaloneSpecialsTakeALayer) {
    Build(Covered("g0", 'B'));
    MoveStart();
    Hit(2, 1);  // the blocker above goes, the cover stays
    EXPECT_EQ(board->GetMainTile(2, 1), nullptr);
    EXPECT_TRUE(Cover());
    // A cover on its way out stays in its cell for a while, so finding it there proves little.
    // This flag would show a removal that had already begun.
    EXPECT_FALSE(Cover()->Object()->isBeingDestroyed);
}

TEST_F(CoverTest, TolliksReCoverWithVorn) {
    struct Case {
        const char* code;
        char piece;
        int32_t vornLevel;  // -1: uncovered
    };
    // Over a last layer, 'T' leaves vorn of level 0 and 't' of level 1, whether the old cover was
    // grass or vorn. The last two rows expect no new cover: v1 has a layer to spare, and '3' is an
    // ordinary piece.
    const Case cases[] = {{"g0", 'T', 0}, {"g0", 't', 1}, {"v0", 'T', 0}, {"v1", 'T', -1}, {"g0", '3', -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + c.piece);
        Build(Covered(c.code, c.piece));
        BoardTile* before = Cover();
        MoveStart();
        Match({{2, 1}});
        board->processSignals();
        // Had the new vorn waited out a full 1 s removal and then taken 0.4 s to appear, it would
        // need 1.4 s and still be animating at this point.
        Seconds(1.1f);
        BoardTile* after = Cover();
        if (c.vornLevel < 0) {
            // Both an empty cell and the old tile are accepted; what is ruled out is a new cover.
            EXPECT_TRUE(!after || after == before);
        } else {
            ASSERT_TRUE(after);
            // The old tile may be gone by now, so its pointer is compared but not followed.
            EXPECT_NE(after, before);
            EXPECT_EQ(after->id, C::TILE_OBJECT_BG_REMOVE2);
            auto* vorn = dynamic_cast<VornABehavior*>(after->Object()->Behavior());
            ASSERT_TRUE(vorn);
            EXPECT_EQ(vorn->level, c.vornLevel);
            EXPECT_FALSE(after->Object()->isAnimating) << "appeared in 0.4 s";
        }
        board.reset();
    }
}

TEST_F(CoverTest, OlderFormsHideTheLayerWithoutFlightOrDelay) {
    Build(Covered("g1"));
    BoardTile* t = Cover();
    // The factory picks GrassABehavior for this id, so the older class has to be put on the tile
    // after the board is built.
    Give(t, std::make_unique<GrassBehavior>());
    auto* grass = Kind<GrassBehavior>(BC::BOARD_LAYER_BG, 2, 1);
    ClearPieceAbove();
    EXPECT_FALSE(TileKit::SpriteShown(*grass, 1));
    EXPECT_TRUE(TileKit::Sprite(*grass, 1)) << "hidden, not flown";
    ClearPieceAbove();
    EXPECT_EQ(Cover(), nullptr) << "gone at once";
}

class WaterTest : public test::TileTest {};

TEST_F(WaterTest, GrowsByOneSquarePerMoveWithoutAWaterHit) {
    Layout l;
    // The squares that must stay dry all border water: '#' at (3, 0) is above the water at (3, 1),
    // the rock at (2, 1) is between two waters, and '.' at (1, 2) is below the water at (1, 1).
    l.main = {"12#21", "34R43", "5.565"};
    l.fg = {"..........", "w0w0..w0..", ".........."};
    Build(l);
    MoveStart();
    MoveEnd();
    Seconds(0.5f);
    EXPECT_EQ(Count(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD), 4) << "one new water for three";
    // Which free square the growth picks is not fixed, so each water tile found is held to the
    // rule.
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t y = 0; y < 3; ++y) {
            const BoardTile* fg = board->GetFgTile(x, y);
            if (!fg || fg->id != C::TILE_OBJECT_FG_BLOCKER_SPREAD) continue;
            const BoardTile* main = board->GetMainTile(x, y);
            ASSERT_TRUE(main) << "no water over the hole at " << x << "," << y;
            EXPECT_FALSE(main->IsEmpty());
            EXPECT_NE(main->id, C::TILE_OBJECT_BLOCKER_STATIC2);
        }
    MoveEnd();  // asked again in the same move: no second growth
    Seconds(0.5f);
    EXPECT_EQ(Count(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD), 4);
}

TEST_F(WaterTest, AMoveThatDestroysWaterGrowsNone) {
    Layout l;
    l.main = {"12121", "34343", "56565"};
    l.fg = {"w0........", "........w0", ".........."};
    Build(l);
    MoveStart();
    // The pair borders the water at (0, 0) but not the one at (4, 1), so the count drops from 2 to
    // 1. Growth in the same move would bring it back to 2.
    Match({{1, 0}, {1, 1}});  // next to the first water
    MoveEnd();
    Seconds(0.6f);
    EXPECT_EQ(Count(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD), 1);
    // The hit counts for its own move only: in the next one the surviving water grows, 1 + 1 = 2.
    MoveStart();
    MoveEnd();
    Seconds(0.6f);
    EXPECT_EQ(Count(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD), 2);
}

TEST_F(WaterTest, EnclosedWaterDoesNotGrow) {
    Layout l;
    // The water at (1, 0) has crates on both sides, so (1, 1) is its only way out. Once that is
    // filled, rocks close it in and the count stays at 2.
    l.main = {"R1R", "R2R", "RRR"};
    l.fg = {"X0w0X0", "......", "......"};
    Build(l);
    MoveStart();
    MoveEnd();
    EXPECT_EQ(Count(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD), 2) << "only the square below";
    MoveStart();
    MoveEnd();
    EXPECT_EQ(Count(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD), 2);
}

TEST_F(WaterTest, ABagBurstsIntoWaterUnlessItsSquareIsCovered) {
    Layout l;
    l.main = {"12121", "3W4W3", "56565"};
    l.fg = {"..........", "......X0..", ".........."};
    Build(l);
    MoveStart();
    EXPECT_TRUE(Hit(1, 1).back());
    EXPECT_EQ(board->GetMainTile(1, 1), nullptr);
    ASSERT_TRUE(board->GetFgTile(1, 1));
    EXPECT_EQ(board->GetFgTile(1, 1)->id, C::TILE_OBJECT_FG_BLOCKER_SPREAD);
    EXPECT_TRUE(board->GetFgTile(1, 1)->Object()->isAnimating) << "the water appears";
    // The covered bag: the crate takes the first hit; the second, while the crate is still in its cell, bursts the
    // bag, and no water comes.
    Hit(3, 1);
    EXPECT_TRUE(board->GetMainTile(3, 1));
    Hit(3, 1);
    // This outlasts the crate's 0.5 s removal, so an empty foreground square means that neither
    // crate nor water is left.
    Seconds(0.6f);
    EXPECT_EQ(board->GetMainTile(3, 1), nullptr);
    EXPECT_EQ(board->GetFgTile(3, 1), nullptr);
}

TEST_F(WaterTest, TheFlagsOfAPreviousBoardDoNotStopTheFirstGrowthOfBagWater) {
    // The flags belong to the class and outlive a board. No water is on this board when the move
    // starts, so no water tile's own start-of-move step can clear them.
    WaterBehavior::alreadyProcessed = true;  // as a level left mid-move leaves them
    WaterBehavior::wasHitAny = true;
    Layout l;
    l.main = {"12121", "3W434", "56565"};
    Build(l);
    MoveStart();
    Hit(1, 1);
    Seconds(0.5f);
    MoveEnd();
    // One water from the bag and one grown from it within the same move.
    EXPECT_EQ(Count(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD), 2);
}

}  // namespace
}  // namespace zb
