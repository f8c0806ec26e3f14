// Faults of the board that the tile kinds brought to light, each on the small board that removes a destroyed tile
// at once: landed tiles freed by their own match, a throw aimed at a piece without a tile object, progress counted
// up to an exit square, and the board's match effect.
#include <gtest/gtest.h>

#include "board/BoardMoveFarType.h"
#include "tests/tiles/TileFixture.h"

namespace zb {
namespace {

using test::Layout;
using BC = BoardConstants;
using C = Constants;

class BoardFaultsTest : public test::TileTest {};

// A piece lands and makes a line at once; the board frees the line's tiles while the pass still has to look at what
// landed.
TEST_F(BoardFaultsTest, TilesThatLandAndAreRemovedAtOnceAreNotReadAfterwards) {
    Layout l;
    l.main = {"212", "151", "343"};
    Build(l);
    // A new piece (held by its square alone, as a refill is) falls into the gap and makes a line as it lands.
    board->ReplaceTile(1, 0, BC::BOARD_LAYER_MAIN, test::MainFromChar('1'), false);
    board->DestroyTileDirect(board->GetMainTile(1, 1));
    board->InitMatching();
    ASSERT_TRUE(SettleToPlay());
    EXPECT_EQ(board->destroyed[C::TILE_OBJECT_MATCHABLE], 3) << board->DebugBoardTiles(BC::BOARD_LAYER_MAIN);
    EXPECT_FALSE(board->GetMainTile(1, 1) && board->GetMainTile(1, 1)->param == 1);
    ExpectBoardSound();
}

// The fishbowl asks whether a new piece, not yet on the board (no tile object), would make a line where it lands.
TEST_F(BoardFaultsTest, APieceNotYetOnTheBoardIsJudgedByWhereItWouldStand) {
    Layout l;
    l.main = {"11234", "23415", "34152"};
    Build(l);
    BoardMoveFarType matcher;
    matcher.initGenericBoard(board.get());
    auto piece = [](int32_t kind, int32_t x, int32_t y) {
        BoardTilePtr t = TileKit::NewTile(C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN, kind, 0);
        t->SetPosition(x, y);
        return t;
    };
    EXPECT_TRUE(matcher.WillBeMatched(piece(1, 2, 0).get())) << "completes 1 1 _";
    EXPECT_FALSE(matcher.WillBeMatched(piece(5, 2, 0).get()));
}

// The steps a tile needs to leave the board, counted from its own square: one on the exit square itself, so that
// an item brought down (or a balloon risen) to its exit shows every step but the last taken.
TEST_F(BoardFaultsTest, TheMoveHeightCountsOneOnTheExitSquare) {
    Layout l;
    l.main = {"S12", "123", "231"};
    l.bottomExits = {0, 2};
    l.topExits = {1};
    l.teleporters = {{2, 0, 0, 1}};  // from (2,0) into (0,1)
    Build(l);
    struct Case {
        int32_t x, y;
        SquareTile::Direction dir;
        int32_t steps;
    };
    using D = SquareTile::Direction;
    for (const Case& c : {Case{0, 0, D::Bot, 3}, Case{0, 1, D::Bot, 2}, Case{0, 2, D::Bot, 1}, Case{2, 2, D::Bot, 1},
                          Case{1, 2, D::Top, 3}, Case{1, 0, D::Top, 1}, Case{1, 1, D::Bot, -1}, Case{2, 0, D::Bot, 3}})
        EXPECT_EQ(board->GetMoveHeightFollowTeleporters(c.x, c.y, c.dir), c.steps) << c.x << "," << c.y;

    // The item brought down to its exit: every step but the last is counted.
    BoardTileBehavior* item = Behavior(BC::BOARD_LAYER_MAIN, 0, 0);
    ASSERT_TRUE(item);
    EXPECT_FLOAT_EQ(item->GetMaxValue(), 3);
    swap(board->GetMainTile(0, 0), board->GetMainTile(0, 2));
    float wait = 0;
    item->MoveEnded(wait);
    EXPECT_FLOAT_EQ(item->GetDone(), 2);
}

// The kinds' match effect reaches the board: a rock that loses a layer bursts on its square.
TEST_F(BoardFaultsTest, ARockThatLosesALayerShowsTheBoardsMatchEffect) {
    Layout l;
    l.main = {"R12", "123"};
    Build(l);
    board->ReplaceTile(0, 0, BC::BOARD_LAYER_MAIN,
                       TileKit::NewTile(C::TILE_OBJECT_BLOCKER_STATIC2, BC::BOARD_LAYER_MAIN, 2, 0), false);
    auto bursts = [&] {
        int32_t n = 0;
        for (GameObject* c : conts.effectsCont->children()) n += c->name() == "MatchEffectRemove" && c->activeSelf();
        return n;
    };
    EXPECT_EQ(bursts(), 0);
    MoveStart();
    Hit(0, 0);
    EXPECT_EQ(bursts(), 1);
}

}  // namespace
}  // namespace zb
