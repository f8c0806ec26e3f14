/*
 * Wears down ice one layer at a time while its scene object hangs under that of the piece it
 * covers. SetUp draws the layers and then attaches the ice; when a main-layer tile leaves the
 * square, the ice moves back to the board's foreground container. In the animated form two sprites
 * make up each picture, and a lost layer reveals the next picture before the old sprites fly off.
 */
#include "tiles/IceABehavior.h"

#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "tiles/TileKit.h"

namespace zb {

void IceABehavior::SetUp() {
    LayeredBehavior::SetUp();
    attachToMainTile();
}

void IceABehavior::attachToMainTile() {
    BoardTileObject* own = boardTile ? boardTile->Object() : nullptr;
    BoardTile* main = gameBoard ? gameBoard->GetMainTile(boardTile->x, boardTile->y) : nullptr;
    GameObject* holder = own ? own->boardObj.get() : nullptr;
    GameObject* piece = main && main->Object() ? main->Object()->boardObj.get() : nullptr;
    // If either scene object is missing, the ice simply stays under its present parent.
    if (!holder || !piece) return;
    holder->SetParent(piece, false);
    holder->setLocalPosition({0, 0, -100});
    holder->setLocalScale({1, 1, 1});
}

void IceABehavior::drawLayers() {
    if (!animated) {
        LayeredBehavior::drawLayers();
        return;
    }
    for (int32_t i = 0; i < TileKit::SpriteCount(*this); ++i) TileKit::ShowSprite(*this, i, false);
    // Thicker ice than three layers is drawn as three: the picture then thins with the last three layers.
    TileKit::ShowSprite(*this, level >= 1 ? 2 : 0, true);
    TileKit::ShowSprite(*this, level >= 2 ? 4 : level == 1 ? 3 : 1, true);
}

bool IceABehavior::TilesMatched(const std::vector<SquareTile*>& matchedTiles) {
    if (!ownSquareMatched(matchedTiles)) return false;
    onHit();
    return true;
}

void IceABehavior::showLayerRemoved() {
    if (!animated) {
        LayeredBehavior::showLayerRemoved();
        return;
    }
    // On the drop from 2 to 1, sprite 3 appears beneath before sprite 4 flies off, and sprite 2
    // stays because both pictures use it. Drops that end at 2 or more change nothing, as those
    // levels look alike.
    if (level == 1) {
        TileKit::ShowSprite(*this, 3, true);
        TileKit::animateDestroyIce(*this, 4, Utils::GetRandomBool());
    } else if (level == 0) {
        TileKit::ShowSprite(*this, 0, true);
        TileKit::ShowSprite(*this, 1, true);
        // One random choice serves both halves, so they always fly to opposite sides.
        const bool right = Utils::GetRandomBool();
        TileKit::animateDestroyIce(*this, 2, right);
        TileKit::animateDestroyIce(*this, 3, !right);
    }
}

void IceABehavior::onLastLayer() {
    // The older form has no destroy animation to take the last sprite away, so it is hidden here.
    if (!animated) TileKit::ShowSprite(*this, 0, false);
    selfDestruct(false);
}

float IceABehavior::DestroyAnimation() {
    const bool right = Utils::GetRandomBool();
    TileKit::animateDestroyIce(*this, 0, right);
    TileKit::animateDestroyIce(*this, 1, !right);
    TileKit::RemoveAfter(*this, 0.5f);
    return 1;
}

void IceABehavior::TileAtThisCoordsRemoved(BoardTile* tile) {
    // The ice rides on its piece's scene object: when the piece goes first, the ice must not go with it.
    if (!tile || tile->layer != BoardConstants::BOARD_LAYER_MAIN || !gameBoard) return;
    BoardTileObject* own = boardTile->Object();
    GameObject* holder = own ? own->boardObj.get() : nullptr;
    GameObject* fgCont = gameBoard->Conts().fgTileCont.get();
    if (holder && fgCont && holder->parent() != fgCont) holder->SetParent(fgCont, true);
}

}  // namespace zb
