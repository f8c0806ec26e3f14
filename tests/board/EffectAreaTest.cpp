// Each effect's area as an expected grid (the step at which a square is hit; '*' the origin when it is not hit),
// with stopping squares, shadowed bombs and the kind-clearing piece; the merge that shares its steps; and firing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/EffectInfo.h"
#include "tests/board/BoardFixture.h"

namespace zb {
namespace {

using BC = BoardConstants;
using D = SquareTile::Direction;

// Each test computes or fires an effect on a small board and compares what it listed with an
// expected value. Grid turns an area into text so that a whole area can be checked as one string,
// and Stopper places the squares that block an effect.
class EffectAreaTest : public test::BoardTest {
  protected:
    // Draws one character per square, row by row from y = 0. ox and oy only decide where the '*'
    // goes; they don't affect which squares count as hit. A step is written as a single digit, so
    // the drawing is readable only for steps 0 to 9.
    std::string Grid(const EffectInfo& info, int32_t ox, int32_t oy) {
        std::string out;
        for (int32_t y = 0; y < board->height; ++y) {
            for (int32_t x = 0; x < board->width; ++x) {
                // -1 stands for a square that is not listed, because 0 is a real step: the inner
                // squares of a bomb carry it.
                int32_t best = -1;
                // A square may be listed under several steps; the smallest one, its first hit, is
                // drawn.
                for (const auto& [k, list] : info.sequence)
                    for (const EffectInfoItem& i : *list)
                        if (i.square->X() == x && i.square->Y() == y && (best < 0 || k < best)) best = k;
                // The digit takes precedence over '*', so an origin that the area lists shows its
                // step, as the medium bomb's centre does with 1.
                out += best >= 0 ? static_cast<char>('0' + best) : (x == ox && y == oy ? '*' : '.');
            }
            out += '\n';
        }
        return out;
    }
    // Puts a foreground tile with the capture special on the square. It stays for the rest of the
    // test, so later areas in the same test meet it too.
    void Stopper(int32_t x, int32_t y) {
        board->SetFgTile(x, y,
                         std::make_shared<BoardTile>(Constants::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC,
                                                     BC::BOARD_LAYER_FG, BC::TILE_SPECIAL_CAPTURE_EFFECT, 0, 0));
    }
};

TEST_F(EffectAreaTest, Areas) {
    struct Case {
        const char* name;
        int32_t effect;
        D dir;
        // For a direction rocket, true fires one half line along dir. False treats dir as the side
        // it was hit from and clears the full line across it: Top gives the row, Left the column.
        bool selected;
        const char* grid;
    };
    const Case cases[] = {
        {"a rocket aimed right", BC::TILE_EFFECT_DIRECTION, D::Right, true, ".....\n.....\n..*12\n.....\n.....\n"},
        {"a rocket hit from above clears its row", BC::TILE_EFFECT_DIRECTION, D::Top, false,
         ".....\n.....\n21*12\n.....\n.....\n"},
        {"a rocket hit from the side clears its column", BC::TILE_EFFECT_DIRECTION, D::Left, false,
         "..2..\n..1..\n..*..\n..1..\n..2..\n"},
        {"cross", BC::TILE_EFFECT_CROSS, D::Top, true, "..2..\n..1..\n21*12\n..1..\n..2..\n"},
        {"x", BC::TILE_EFFECT_X, D::Top, true, "2...2\n.1.1.\n..*..\n.1.1.\n2...2\n"},
        {"three rows", BC::TILE_EFFECT_3HORIZONTAL, D::Top, true, ".....\n21012\n21*12\n21012\n.....\n"},
        {"three columns from a three-way rocket hit sideways", BC::TILE_EFFECT_3DIRECTION, D::Right, false,
         ".222.\n.111.\n.0*0.\n.111.\n.222.\n"},
        {"small bomb", BC::TILE_EFFECT_BOMB_SMALL, D::Top, true, ".....\n..0..\n.0*0.\n..0..\n.....\n"},
        {"medium bomb lists its origin at step 1", BC::TILE_EFFECT_BOMB_MEDIUM, D::Top, true,
         "..1..\n.000.\n10101\n.000.\n..1..\n"},
        {"large bomb: five by five without corners or origin", BC::TILE_EFFECT_BOMB_LARGE, D::Top, true,
         ".111.\n10001\n10*01\n10001\n.111.\n"},
        {"huge bomb: its corners lie beyond this board", BC::TILE_EFFECT_BOMB_HUGE, D::Top, true,
         "11111\n10001\n10*01\n10001\n11111\n"},
        {"no effect", BC::TILE_EFFECT_NONE, D::Top, true, ".....\n.....\n..*..\n.....\n.....\n"},
    };
    Build({".....", ".....", ".....", ".....", "....."});
    for (const Case& c : cases) {
        // The origin is the centre of the five by five board, so a reach of two squares fits on
        // every side. The first argument is the starting step: from 0, a line's nearest square is
        // hit at step 1, while a bomb's inner squares are hit at 0.
        SquareTile* o = board->GetSquareBoard().GetTile(2, 2);
        EXPECT_EQ(Grid(board->getTileEffectTiles(0, o, c.effect, c.dir, c.selected), 2, 2), c.grid) << c.name;
    }
}

TEST_F(EffectAreaTest, StoppingSquares) {
    Build({".....", ".....", ".....", ".....", "....."});
    SquareTile* o = board->GetSquareBoard().GetTile(2, 2);
    Stopper(3, 2);
    // The line hits the stopping square and nothing beyond; the other half runs on.
    EXPECT_EQ(Grid(board->getTileEffectTiles(0, o, BC::TILE_EFFECT_HORIZONTAL, D::Top, true), 2, 2),
              ".....\n.....\n21*1.\n.....\n.....\n");
    // A bomb's squares whose sight line from the origin passes the stopping square are shadowed.
    EXPECT_EQ(Grid(board->getTileEffectTiles(0, o, BC::TILE_EFFECT_BOMB_LARGE, D::Top, true), 2, 2),
              ".111.\n1000.\n10*0.\n1000.\n.111.\n");
    // On the origin it shadows the whole bomb; only the medium bomb's own square is still listed.
    Stopper(2, 2);
    // Both stopping squares are in place by now, which is why the areas needing a free origin are
    // checked earlier.
    EXPECT_EQ(Grid(board->getTileEffectTiles(0, o, BC::TILE_EFFECT_BOMB_MEDIUM, D::Top, true), 2, 2),
              ".....\n.....\n..1..\n.....\n.....\n");
}

TEST_F(EffectAreaTest, TheKindClearingPieceHitsEveryLikePieceAtOnce) {
    Build({"12222", "22212", "22122", "21222", "22221"});
    SquareTile* o = board->GetSquareBoard().GetTile(2, 2);
    // Starting at step 3, all four other 1s are listed at 3, with no delay for distance; the
    // origin, itself a 1, is left out.
    EXPECT_EQ(Grid(board->getTileEffectTiles(3, o, BC::TILE_EFFECT_DESTROY_ALL_TYPE, D::Top, true), 2, 2),
              "3....\n...3.\n..*..\n.3...\n....3\n");
}

TEST_F(EffectAreaTest, MergeSharesTheLeftAreasSteps) {
    SquareBoard b(3, 1);
    EffectInfo left, right;
    left.Add(1, b.GetTile(0, 0), D::Right);
    right.Add(1, b.GetTile(1, 0), D::Left);
    right.Add(2, b.GetTile(2, 0), D::Left);
    // Step 1 exists on both sides, so right's item joins left's own list, which merged also holds.
    // Step 2 exists only in right and reaches merged but not left.
    EffectInfo merged = left.Merge(right);
    EXPECT_EQ(merged.GetAllSortedTiles(),
              (std::vector<SquareTile*>{b.GetTile(0, 0), b.GetTile(1, 0), b.GetTile(2, 0)}));
    EXPECT_EQ(left.sequence[0].second->size(), 2u);  // the shared step received right's item
    merged.Remove(b.GetTile(0, 0));
    // Removing from merged also took the square out of left, since they share the step's list.
    // After a merge, left can't be used as an independent copy.
    EXPECT_EQ(left.GetAllSortedTiles(), (std::vector<SquareTile*>{b.GetTile(1, 0)}));
}

TEST_F(EffectAreaTest, FiringQueuesHitsStepByStep) {
    Build({"11111"});
    board->processTileEffect(board->GetSquareBoard().GetTile(0, 0), BC::TILE_EFFECT_DIRECTION, D::Right, true);
    // An assertion that ends the test, as the checks below index into the queue. The rocket at x =
    // 0 has four squares to its right, one hit each.
    ASSERT_EQ(board->delayedHits.size(), 4u);
    EXPECT_FLOAT_EQ(board->delayedHits[0].timeLeft, 0.05f);
    // Each step adds 0.05: the fourth square is step 4, so 4 x 0.05 = 0.2.
    EXPECT_FLOAT_EQ(board->delayedHits[3].timeLeft, 0.2f);
    // The farthest piece is marked as soon as the rocket fires, while its hit is still queued.
    EXPECT_TRUE(board->GetMainTile(4, 0)->Object()->isWaitingHit);
    EXPECT_EQ(board->delayedHits[2].dir, D::Right);
}

}  // namespace
}  // namespace zb
