/*
 * Keeps the layer count and routes each hit either to drawing the lost layer or to the end of the
 * tile. Subclasses override the drawing and ending hooks, while onHit keeps the counting in one
 * place.
 */
#include "tiles/LayeredBehavior.h"

#include "board/BoardTile.h"
#include "core/Utils.h"
#include "tiles/TileKit.h"

namespace zb {

void LayeredBehavior::SetUp() {
    level = boardTile ? boardTile->param : 0;
    // With param 2 there are three layers: GetDone starts at 3 - 2 - 1 = 0 and reaches 3 when
    // level is -1.
    maxValue = static_cast<float>(level) + 1;
    drawLayers();
}

void LayeredBehavior::drawLayers() {
    TileKit::ShowSpritesUpTo(*this, level);
}

bool LayeredBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed) return false;
    onHit();
    return true;
}

void LayeredBehavior::onHit() {
    level -= 1;
    if (level < 0) {
        onLastLayer();
        return;
    }
    showLayerRemoved();
}

void LayeredBehavior::removeLayerSprite(int32_t sprite) {
    if (animated)
        TileKit::animateDestroyIce(*this, sprite, Utils::GetRandomBool());
    else
        TileKit::ShowSprite(*this, sprite, false);
}

float LayeredBehavior::flyAwayAndRemove(float removeAfter, const char* logLine) {
    TileKit::animateDestroyIce(*this, 0, Utils::GetRandomBool());
    TileKit::RemoveAfter(*this, removeAfter, logLine);
    return 1;
}

}  // namespace zb
