/*
 * Carries out what a coloured piece does when it is set up, matched or hit, holding no state
 * itself: the pearl mark and the seen list belong to the caller. A hit runs in a fixed order: the
 * group's pearls are drawn, the piece then reads its own mark and is replaced or destroyed, and
 * last the squares behind the hit decide whether marmalade follows. The first transform piece of a
 * group to be handled thereby chooses for the whole group.
 */
#include "tiles/MatchableRules.h"

#include <cmath>

#include "board/BoardConstants.h"
#include "board/BoardTile.h"
#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "config/Constants.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tiles/TileKit.h"

namespace zb {

using BC = BoardConstants;
using C = Constants;

namespace {
// The level fills the background layer with empty tiles: those are no background tile.
bool HasBackground(const GameBoard& board, int32_t x, int32_t y) {
    const BoardTile* bg = board.GetBgTile(x, y);
    return bg && !bg->IsEmpty();
}
}  // namespace

std::string MatchableRules::OverlayName(int32_t effectId) {
    switch (effectId) {
        case BC::TILE_EFFECT_HORIZONTAL:
            return "EffectHorizontal";
        case BC::TILE_EFFECT_VERTICAL:
            return "EffectVertical";
        case BC::TILE_EFFECT_X:
            return "EffectX";
        case BC::TILE_EFFECT_BOMB_MEDIUM:
        case BC::TILE_EFFECT_BOMB_LARGE:
        case BC::TILE_EFFECT_BOMB_HUGE:
            return "EffectBomb";
        case BC::TILE_EFFECT_3HORIZONTAL:
            return "Effect3Horizontal";
        case BC::TILE_EFFECT_3VERTICAL:
            return "Effect3Vertical";
        // The empty name is the signal on which SetUpPiece skips the overlay, so Instantiate is
        // not reached for such an id.
        default:
            return {};
    }
}

void MatchableRules::SetUpPiece(BoardTileBehavior& piece) {
    const BoardTile* t = piece.boardTile;
    if (t && t->IsEffect() && t->effectId != BC::TILE_EFFECT_NONE) {
        const std::string name = OverlayName(t->effectId);
        if (!name.empty()) generatePowerup(piece, name);
    }
    // Stands outside the condition because plain pieces need it too, not just those with an
    // overlay.
    piece.maxValue = 0;
}

// Gives up quietly at the first missing link from tile to board object, so a piece without a scene
// object simply gets no overlay.
void MatchableRules::generatePowerup(BoardTileBehavior& piece, const std::string& name) {
    BoardTileObject* o = piece.boardTile ? piece.boardTile->Object() : nullptr;
    GameObject* holder = o ? o->boardObj.get() : nullptr;
    if (!holder) return;
    if (GameObject* overlay = Instantiate(name, holder)) overlay->setLocalPosition({0, 0, 0});
}

void MatchableRules::choosePearls(BoardTileBehavior& piece, SeenList& seen, PearlMark mark,
                                  const std::vector<SquareTile*>& matchedTiles) {
    GameBoard* board = piece.gameBoard;
    Utils::DebugLog("[start] generatePearlMatchedTiles = %d", static_cast<int32_t>(seen.size()));
    std::vector<BoardTile*> candidates;
    int32_t i = 0;
    for (const SquareTile* s : matchedTiles) {
        BoardTile* m = s ? board->GetMainTile(s->X(), s->Y()) : nullptr;
        if (!m || m->id != C::TILE_OBJECT_MATCHABLE || m->param != C::MATCHABLE_TYPE_TRANSFORM1) continue;
        // insert reports false for a serial counted before. When the next piece of the same group
        // gets here, its candidate list therefore stays empty and the draw is not repeated; a
        // square listed twice also counts once.
        if (!seen.insert(m->serial()).second) continue;
        candidates.push_back(m);
        ++i;
    }
    if (candidates.empty()) return;
    // One pearl for every three newly counted pieces, and the remainder is the chance of one more:
    // 3 pieces give exactly 1, 4 give 1 and a 0.33 chance of a second, 2 give none for certain and
    // a 0.67 chance of one.
    const float c = static_cast<float>(i) / 3.0f;
    int32_t n = static_cast<int32_t>(std::floor(c));
    const float chance = c - static_cast<float>(n);
    if (Utils::GetProbabilityOutcome(chance)) ++n;
    // From five pieces up, the first in match order is left out of the draw. The count is already
    // fixed by then: 5 pieces still give 1 or 2 pearls, now spread over the other 4.
    if (i > 4) candidates.erase(candidates.begin());
    Utils::DebugLog("Chance %f, generate: %d", chance, n);
    auto markOf = [mark](BoardTile* t) -> bool* {
        BoardTileBehavior* b = t->Object() ? t->Object()->Behavior() : nullptr;
        return b ? mark(b) : nullptr;
    };
    // Marks that candidates already carry are taken off the count. This can push n to zero or
    // below, which the loop's n > 0 test turns into no draw at all.
    for (BoardTile* t : candidates)
        if (bool* m = markOf(t); m && *m) --n;
    // Each draw removes the tile from the list, so no tile is picked twice.
    while (n > 0 && !candidates.empty()) {
        BoardTile* t = Utils::GetRandomItemAndRemove(candidates);
        if (bool* m = markOf(t)) *m = true;
        Utils::DebugLog("Adding generate pearl at [%d,%d] param %d", t->x, t->y, t->param);
        --n;
    }
    Utils::DebugLog("[end] generatePearlMatchedTiles = %d", static_cast<int32_t>(seen.size()));
}

void MatchableRules::onHit(BoardTileBehavior& piece, bool& generatePearl, SeenList& seen, PearlMark mark,
                           const std::vector<SquareTile*>& matchedTiles, SquareTile* origin) {
    const BoardTilePtr keep = TileKit::Keep(piece);  // the piece may be replaced below; it lives to the end
    GameBoard* board = piece.gameBoard;
    BoardTile* t = piece.boardTile;
    // The order matters: a non-null keep also proves that t is not null, so t->Object() may follow
    // it.
    if (!keep || !board || !t->Object()) return;
    if (!matchedTiles.empty()) t->Object()->isMatched = true;
    // Must come before the mark is read, since the draw may pick this very piece. A plain hit
    // passes an empty list and draws nothing, but a mark set earlier still makes a pearl below.
    if (t->param == C::MATCHABLE_TYPE_TRANSFORM1) choosePearls(piece, seen, mark, matchedTiles);
    if (generatePearl) {
        BoardTilePtr pearl =
            TileKit::NewTile(C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN, C::MATCHABLE_TYPE_TRANSFORM2, 0);
        // The mark is spent before the board swaps the tile, so a second call on this behaviour
        // during the swap would not make another pearl.
        generatePearl = false;
        board->DestroyAndReplaceTile(t, std::move(pearl), false, true, true);
        Utils::DebugLog("Generating pearl at: [%d,%d] param %d", t->x, t->y, t->param);
    } else {
        piece.selfDestruct(false);
    }
    std::vector<SquareTile*> from = matchedTiles;
    if (origin) from.push_back(origin);
    // Runs after the piece has been replaced or destroyed; its coordinates can still be read
    // because keep holds the tile.
    spreadMarmalade(piece, from);
}

void MatchableRules::spreadMarmalade(BoardTileBehavior& piece, const std::vector<SquareTile*>& from) {
    GameBoard* board = piece.gameBoard;
    const BoardTile* t = piece.boardTile;
    if (!board || !t) return;
    bool found = false;
    for (const SquareTile* s : from) {
        const BoardTile* bg = s ? board->GetBgTile(s->X(), s->Y()) : nullptr;
        if (bg && bg->id == C::TILE_OBJECT_BG_SPREAD) {
            found = true;
            break;
        }
    }
    // An empty list, or one of null squares only, ends here as not found. The background test
    // looks at the piece's own square, so existing marmalade or any other background tile there is
    // left alone.
    if (!found || HasBackground(*board, t->x, t->y)) return;
    board->GenerateBgTile(TileKit::NewTile(C::TILE_OBJECT_BG_SPREAD, BC::BOARD_LAYER_BG, BC::TILE_SPECIAL_STATIC, 0, 0),
                          t->x, t->y, true, {0, 0});
}

// Works like onHit but without a draw or an origin: what was matched only sets the matched flag,
// and the background is filled while the piece is still in place.
void MatchableRules::onHitTollik(BoardTileBehavior& piece, const std::vector<SquareTile*>& matchedTiles) {
    const BoardTilePtr keep = TileKit::Keep(piece);
    GameBoard* board = piece.gameBoard;
    BoardTile* t = piece.boardTile;
    if (!keep || !board || !t->Object()) return;
    if (!matchedTiles.empty()) t->Object()->isMatched = true;
    if (!HasBackground(*board, t->x, t->y)) {
        // The new background tile's param records which piece left it: 0 for the Tolliks type, 1
        // for any other.
        const int32_t param = t->param == C::MATCHABLE_TYPE_TOLLIK ? 0 : 1;
        board->ReplaceTile(
            t->x, t->y, BC::BOARD_LAYER_BG,
            TileKit::NewTile(C::TILE_OBJECT_BG_REMOVE2, BC::BOARD_LAYER_BG, BC::TILE_SPECIAL_NONE, param, 0), true);
    }
    piece.selfDestruct(false);
}

}  // namespace zb
