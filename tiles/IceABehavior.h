// Ice over a piece (foreground): it takes a match on its own square and every hit, one layer each, and travels with
// the piece it covers. Five sprites: layer 0 is sprites 0 and 1 (two halves), layer 1 sprites 2 and 3, layer 2 and
// above sprites 2 and 4. IceBehavior is the older form: one sprite per layer, hidden as the layer goes.
#pragma once

#include "tiles/LayeredBehavior.h"

namespace zb {

class IceABehavior : public LayeredBehavior {
  public:
    void SetUp() override;
    bool TilesMatched(const std::vector<SquareTile*>& matchedTiles) override;
    void TileAtThisCoordsRemoved(BoardTile* tile) override;
    bool HasDestroyAnimation() override { return animated; }
    float DestroyAnimation() override;

  protected:
    void drawLayers() override;
    void showLayerRemoved() override;
    void onLastLayer() override;

  private:
    void attachToMainTile();
};

class IceBehavior : public IceABehavior {
  public:
    IceBehavior() { animated = false; }
};

}  // namespace zb
