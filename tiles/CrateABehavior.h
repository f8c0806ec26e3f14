// A crate (foreground): a match next to it takes one layer, at most once per move however many groups touch it;
// every hit takes one. One sprite per layer. CrateBehavior is the older form.
#pragma once

#include "tiles/LayeredBehavior.h"

namespace zb {

class CrateABehavior : public LayeredBehavior {
  public:
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool HasDestroyAnimation() override { return animated; }
    float DestroyAnimation() override { return flyAwayAndRemove(0.5f); }
};

class CrateBehavior : public CrateABehavior {
  public:
    CrateBehavior() { animated = false; }
};

}  // namespace zb
