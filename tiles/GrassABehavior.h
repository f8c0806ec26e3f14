// The background covers: grass and vorn lose a layer whenever a piece or a standalone special piece is removed from
// the square above them; matches and hits reach them only that way. When a Tolliks piece clears the last layer, the
// square is covered with vorn again (one layer for the plain Tolliks, two for the second kind). Sprite 0 is the bottom
// layer; grass's objects[0] is a decoration drawn while more than one layer is left. GrassBehavior and VornBehavior
// are the older forms.
#pragma once

#include "tiles/LayeredBehavior.h"

namespace zb {

class CoverBehavior : public LayeredBehavior {
  public:
    void TileAtThisCoordsRemoved(BoardTile* tile) override;
    // Covers take no hits of their own.
    bool TileHit(bool /*wasProcessed*/, SquareTile* /*origin*/) override { return false; }

  protected:
    void onHit(const BoardTile& removed);
};

class GrassABehavior : public CoverBehavior {
  public:
    void SetUp() override;
    bool HasDestroyAnimation() override { return animated; }
    float DestroyAnimation() override { return flyAwayAndRemove(1.0f); }

  protected:
    void showLayerRemoved() override;
};

class VornABehavior : public CoverBehavior {
  public:
    float AnimateAppear() override;
};

class GrassBehavior : public GrassABehavior {
  public:
    GrassBehavior() { animated = false; }
};

class VornBehavior : public VornABehavior {
  public:
    VornBehavior() { animated = false; }
};

}  // namespace zb
