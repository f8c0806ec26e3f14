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

}  // namespace
}  // namespace zb
