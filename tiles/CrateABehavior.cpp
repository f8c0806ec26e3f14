/*
 * Passes a neighbouring match to onHit, testing adjacency first so distant matches leave
 * oncePerTurn unspent.
 */
#include "tiles/CrateABehavior.h"

namespace zb {

void CrateABehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                         const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (neighbourMatched(matchedTiles) && oncePerTurn()) onHit();
}

}  // namespace zb
