/*
 * Returning true claims the match after onHit; matches on other squares return false.
 */
#include "tiles/ChainsABehavior.h"

namespace zb {

bool ChainsABehavior::TilesMatched(const std::vector<SquareTile*>& matchedTiles) {
    if (!ownSquareMatched(matchedTiles)) return false;
    onHit();
    return true;
}

}  // namespace zb
