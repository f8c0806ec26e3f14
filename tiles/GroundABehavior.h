// Ground (foreground), with or without ore: every matched group next to it takes a layer (no once-per-move limit),
// as does every hit. Sprites: 0 plain ground, 1 ground with ore, 2 the extra top layer. When the last layer goes the
// ore is handed to the board's goals as a tile of its own. GroundBehavior is the older form.
#pragma once

#include "tiles/LayeredBehavior.h"

namespace zb {

class GroundABehavior : public LayeredBehavior {
  public:
    explicit GroundABehavior(bool hasOre) : hasOre(hasOre) {}

    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool HasDestroyAnimation() override { return animated; }
    float DestroyAnimation() override;

    bool hasOre = false;

  protected:
    void drawLayers() override;
    void showLayerRemoved() override;
    void onLastLayer() override;

  private:
    void releaseOre();
};

class GroundBehavior : public GroundABehavior {
  public:
    explicit GroundBehavior(bool hasOre) : GroundABehavior(hasOre) { animated = false; }
};

}  // namespace zb
