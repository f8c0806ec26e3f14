/*
 * Draws and wears down a foreground blocker that may hold ore. The animated form releases the ore
 * in DestroyAnimation and the older form in onLastLayer, so each form has a single place where it
 * happens.
 */
#include "tiles/GroundABehavior.h"

#include "board/BoardTile.h"
#include "board/GameBoard.h"
#include "core/Utils.h"
#include "tiles/TileKit.h"

namespace zb {

void GroundABehavior::drawLayers() {
    if (!animated) {
        LayeredBehavior::drawLayers();
        return;
    }
    TileKit::ShowSprite(*this, 0, !hasOre);
    TileKit::ShowSprite(*this, 1, hasOre);
    TileKit::ShowSprite(*this, 2, level > 0);
}

void GroundABehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                          const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (neighbourMatched(matchedTiles)) onHit();
}

void GroundABehavior::showLayerRemoved() {
    if (!animated) {
        LayeredBehavior::showLayerRemoved();
        return;
    }
    // Sprite 2 stands for all the layers above 0, so a drop from 3 to 2 leaves the picture alone
    // and only the drop to 0 sends it off.
    if (level == 0) TileKit::animateDestroyIce(*this, 2, Utils::GetRandomBool());
}

void GroundABehavior::onLastLayer() {
    selfDestruct(false);
    if (!animated && hasOre) releaseOre();
}

float GroundABehavior::DestroyAnimation() {
    if (hasOre) {
        // Plain ground replaces the ore picture first, because flyAwayAndRemove sends off sprite 0
        // and the ore leaves as a separate tile.
        TileKit::ShowSprite(*this, 0, true);
        TileKit::ShowSprite(*this, 1, false);
        releaseOre();
    }
    return flyAwayAndRemove(0.5f, "SafeRemoveTile(boardTile)");
}

void GroundABehavior::releaseOre() {
    if (!gameBoard || !boardTile) return;
    gameBoard->GenerateGoalTile(
        TileKit::NewTile(Constants::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH3, BoardConstants::BOARD_LAYER_FG,
                         BoardConstants::TILE_SPECIAL_NONE, 0, 0),
        boardTile->x, boardTile->y, false);
}

}  // namespace zb
