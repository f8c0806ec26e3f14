/*
 * Takes a layer off a background cover when a matchable or standalone effect piece leaves the main
 * layer of its square. The same removal that takes the last layer may also lay a new cover,
 * depending on the param of the removed piece. Subclasses change only how the cover appears and
 * how a lost layer is drawn.
 */
#include "tiles/GrassABehavior.h"

#include <string>

#include "board/BoardTile.h"
#include "board/GameBoard.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "tiles/TileKit.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;

void CoverBehavior::TileAtThisCoordsRemoved(BoardTile* tile) {
    if (!tile || tile->layer != BC::BOARD_LAYER_MAIN) return;
    if (tile->id != C::TILE_OBJECT_MATCHABLE && tile->id != C::TILE_OBJECT_EFFECT_STANDALONE) return;
    onHit(*tile);
}

void CoverBehavior::onHit(const BoardTile& removed) {
    const BoardTilePtr keep = TileKit::Keep(*this);  // the re-cover below takes this cover's cell
    level -= 1;
    if (level >= 0) {
        showLayerRemoved();
        return;
    }
    selfDestruct(true);
    const bool tollik = removed.param == C::MATCHABLE_TYPE_TOLLIK;
    if (removed.id != C::TILE_OBJECT_MATCHABLE || !(tollik || removed.param == C::MATCHABLE_TYPE_TOLLIK2)) return;
    if (!gameBoard) return;
    gameBoard->ReplaceTile(
        boardTile->x, boardTile->y, BC::BOARD_LAYER_BG,
        TileKit::NewTile(C::TILE_OBJECT_BG_REMOVE2, BC::BOARD_LAYER_BG, BC::TILE_SPECIAL_NONE, tollik ? 0 : 1, 0),
        true);
}

void GrassABehavior::SetUp() {
    CoverBehavior::SetUp();
    // The base SetUp must run first, because it sets level.
    if (animated) TileKit::ShowObject(*this, 0, level > 0);
}

void GrassABehavior::showLayerRemoved() {
    // level has already been lowered, so a drop from 2 to 1 removes sprite 2. The decoration goes
    // only on the drop to 0.
    removeLayerSprite(level + 1);
    if (!animated || level > 0) return;
    if (GameObject* decoration = TileKit::Object(*this, 0))
        qTween::AddTween(decoration, qTweenParams::BuildF(1, 0, 0.2f, EaseType::linear, std::string("qtuSpriteAlpha"),
                                                          std::string("qtcHide")));
}

float VornABehavior::AnimateAppear() {
    return TileKit::AnimateScaleAppear(*this, 0.4f);
}

}  // namespace zb
