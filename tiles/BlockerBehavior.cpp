/*
 * Both blockers destroy themselves on a neighbouring match or a hit, but BlockerBehavior lets a
 * match through only when the board allows the removal.
 */
#include "tiles/BlockerBehavior.h"

#include "board/GameBoard.h"

namespace zb {

void BlockerBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                          const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (neighbourMatched(matchedTiles) && gameBoard && gameBoard->CanMainTileBeRemoved(boardTile)) selfDestruct(false);
}

bool BlockerBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    // A hit already processed leaves the blocker standing. Unlike the match path, a fresh one does
    // not ask the board.
    if (wasProcessed) return false;
    selfDestruct(false);
    return true;
}

void BlockerStaticBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                                const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (checkMatchNeighbor(matchedTiles) > 0) selfDestruct(false);
}

bool BlockerStaticBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed) return false;
    selfDestruct(false);
    return true;
}

}  // namespace zb
