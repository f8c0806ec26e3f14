// Chains over a piece (foreground): the piece cannot move; a match on the chained square and every hit take one
// layer and the piece under it is not matched there. One sprite per layer. ChainsBehavior is the older form.
#pragma once

#include "tiles/LayeredBehavior.h"

namespace zb {

class ChainsABehavior : public LayeredBehavior {
  public:
    bool TilesMatched(const std::vector<SquareTile*>& matchedTiles) override;
    bool HasDestroyAnimation() override { return animated; }
    float DestroyAnimation() override { return flyAwayAndRemove(0.5f); }
};

class ChainsBehavior : public ChainsABehavior {
  public:
    ChainsBehavior() { animated = false; }
};

}  // namespace zb
