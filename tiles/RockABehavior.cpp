/*
 * Draws a rock by showing the sprite whose index equals its level, and redraws it after a lost
 * layer, at once or delayed behind the match effect.
 */
#include "tiles/RockABehavior.h"

#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "tiles/TileKit.h"

namespace zb {

void RockABehavior::updateSprites() {
    if (level >= TileKit::SpriteCount(*this)) TileKit::Sprite(*this, level);  // logs the missing picture
    // A level past the last sprite hides them all.
    for (int32_t i = 0; i < TileKit::SpriteCount(*this); ++i) TileKit::ShowSprite(*this, i, i == level);
}

void RockABehavior::showLayerRemoved() {
    if (!animated) {
        updateSprites();
        return;
    }
    if (gameBoard && boardTile->Object())
        TileKit::AddMatchEffect(*gameBoard, boardTile->x, boardTile->y, boardTile->Object()->objColor, false);
    TileKit::Later(*this, 0.12f, [](BoardTile& t) {
        // The level is read when the timer fires, so hits in between are drawn too.
        if (auto* rock = dynamic_cast<RockABehavior*>(t.Object()->Behavior())) rock->updateSprites();
    });
}

}  // namespace zb
