// The older ordinary piece (the factory selects MatchableABehavior): the same set-up overlay, pearls, marmalade and
// Vorn, without the selection, hint, tutorial and shadow animations. It keeps its own list of counted transform pieces.
#pragma once

#include <vector>

#include "tiles/MatchableRules.h"

namespace zb {

class MatchableBehavior : public MatchablePiece<MatchableBehavior> {};

class MatchableTollikBehavior : public MatchableBehavior {
  public:
    void onHit(const std::vector<SquareTile*>& matchedTiles, SquareTile* /*origin*/) override {
        onHitTollik(matchedTiles);
    }
};

}  // namespace zb
