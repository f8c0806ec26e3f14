/*
 * Removes water or bursts a bag when a match or hit reaches it, and adds water at the end of a
 * move. Matches and hits both lead to one private handler per class, onDamage for water and onHit
 * for the bag. Damage to water raises wasHitAny, which both classes clear through clearMoveFlags
 * at the start of a move and which must be raised before MoveEnded asks decideGrowth.
 */
#include "tiles/WaterBehavior.h"

#include <algorithm>

#include "board/BoardTile.h"
#include "board/GameBoard.h"
#include "core/Utils.h"
#include "tiles/TileKit.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;

void WaterBehavior::OncePerMoveClear() {
    BoardTileBehavior::OncePerMoveClear();
    clearMoveFlags();
}

void WaterBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                        const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (checkMatchNeighbor(matchedTiles) > 0) onDamage();
}

bool WaterBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed) return false;
    onDamage();
    return true;
}

void WaterBehavior::onDamage() {
    wasHitAny = true;
    selfDestruct(false);
}

bool WaterBehavior::MoveEnded(float& time) {
    time = 0;
    // The whole group grows from this one call, so every water tile on the board is gathered, not
    // just this one.
    if (gameBoard && decideGrowth())
        expandGroup(gameBoard->GetObjectsById(BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_SPREAD));
    return false;
}

float WaterBehavior::AnimateAppear() {
    return TileKit::AnimateScaleAppear(*this, 0.4f);
}

BoardTilePtr WaterBehavior::NewWater() {
    return TileKit::NewTile(C::TILE_OBJECT_FG_BLOCKER_SPREAD, BC::BOARD_LAYER_FG, 0, 0);
}

void WaterBehavior::expandGroup(const std::vector<BoardTile*>& waters) {
    std::vector<NeighborParentPair> candidates;
    std::vector<SquareTile*> seen;
    for (const BoardTile* water : waters) {
        const SquareTile* square = water ? gameBoard->GetSquareBoard().GetTile(water->x, water->y) : nullptr;
        if (!square) continue;
        for (SquareTile* n : square->GetNeighbors4()) {
            if (!n || gameBoard->HasForegroundTile(n->X(), n->Y())) continue;
            // A square touching two water tiles is reached twice; listing it once keeps every
            // candidate equally likely to be drawn.
            if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
            // A square the level leaves out of the board gets no water.
            if (TileKit::IsHole(*gameBoard, n->X(), n->Y())) continue;
            // A square with no main tile at all passes this test; only an empty kind or the static
            // blocker rules it out.
            const BoardTile* main = gameBoard->GetMainTile(n->X(), n->Y());
            if (main && (main->IsEmpty() || main->IsEmptyFallThrough() || main->id == C::TILE_OBJECT_BLOCKER_STATIC2))
                continue;
            seen.push_back(n);
            candidates.push_back({n, nullptr});
        }
    }
    if (candidates.empty()) return;
    const NeighborParentPair pick = Utils::GetRandomItemAndRemove(candidates);
    gameBoard->ReplaceTile(pick.neighbor->X(), pick.neighbor->Y(), BC::BOARD_LAYER_FG, NewWater(), true);
}

void WaterBagBehavior::OncePerMoveClear() {
    BoardTileBehavior::OncePerMoveClear();
    // Water a bag makes must start its first move with this board's flags, not with a previous board's.
    WaterBehavior::clearMoveFlags();
}

bool WaterBagBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed) return false;
    onHit();
    return true;
}

void WaterBagBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                           const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    // Unlike a hit, a match bursts the bag only if the board lets its main tile be removed.
    if (checkMatchNeighbor(matchedTiles) > 0 && gameBoard && gameBoard->CanMainTileBeRemoved(boardTile)) onHit();
}

void WaterBagBehavior::onHit() {
    // Held across selfDestruct because the lines after it still read boardTile's position.
    const BoardTilePtr keep = TileKit::Keep(*this);
    selfDestruct(false);
    if (gameBoard && !gameBoard->HasForegroundTile(boardTile->x, boardTile->y))
        gameBoard->ReplaceTile(boardTile->x, boardTile->y, BC::BOARD_LAYER_FG, WaterBehavior::NewWater(), true);
}

}  // namespace zb
