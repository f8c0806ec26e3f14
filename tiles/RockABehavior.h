// A rock (main layer, static): matches next to it do nothing, every hit takes a layer. Exactly one sprite is shown,
// the one of its level; the selected form plays the board's match effect and switches the sprite 0.12 s later, the
// older RockBehavior switches it at once.
#pragma once

#include "tiles/LayeredBehavior.h"

namespace zb {

class RockABehavior : public LayeredBehavior {
  public:
    void updateSprites();

  protected:
    void drawLayers() override { updateSprites(); }
    void showLayerRemoved() override;
};

class RockBehavior : public RockABehavior {
  public:
    RockBehavior() { animated = false; }
};

}  // namespace zb
