// The layer counter that blockers and covers share: `level` is the topmost layer still there (0: one left, below 0:
// gone), `maxValue` the number of layers, progress the layers removed. A hit removes a layer unless an upper tile of
// the square already took it. The selected kinds show a removed layer as a flying piece; the older forms of each
// kind (`animated` false) only hide the layer's sprite and have no destroy animation.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardTileBehavior.h"

namespace zb {

class LayeredBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    float GetDone() override { return maxValue - static_cast<float>(level) - 1; }
    bool TileHit(bool wasProcessed, SquareTile* origin) override;

    int32_t level = 0;
    bool animated = true;

  protected:
    // One layer off: below zero the last one went (onLastLayer), else the loss is drawn (showLayerRemoved).
    void onHit();
    virtual void onLastLayer() { selfDestruct(false); }
    // Default: the removed layer's sprite (level + 1) flies off, or is hidden by the older forms.
    virtual void showLayerRemoved() { removeLayerSprite(level + 1); }
    // The set-up picture. Default: one sprite per layer, those above `level` hidden.
    virtual void drawLayers();

    void removeLayerSprite(int32_t sprite);
    // True when the blocker's own square is one of the matched squares (it takes the match there).
    bool ownSquareMatched(const std::vector<SquareTile*>& matchedTiles) const { return checkMatch(matchedTiles) > 0; }
    bool neighbourMatched(const std::vector<SquareTile*>& matchedTiles) const {
        return checkMatchNeighbor(matchedTiles) > 0;
    }
    // The common end of a destroy animation: sprite 0 flies off, the tile leaves its cell after `removeAfter`.
    float flyAwayAndRemove(float removeAfter, const char* logLine = nullptr);
};

}  // namespace zb
