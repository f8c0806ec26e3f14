/*
 * Tests whether groups of squares touch this behaviour's tile, and supplies default hooks that
 * forward animation to the tile object. The match and hit checks share one coordinate comparison
 * and return 0 without contact. Missing board or tile pointers lead to 0, a no-op or a fixed time.
 */
#include "board/BoardTileBehavior.h"

#include "board/BoardConstants.h"
#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "engine/base/Time.h"

namespace zb {

bool BoardTileBehavior::onSquare(const SquareTile* s) const {
    return s && boardTile && s->X() == boardTile->x && s->Y() == boardTile->y;
}

// The result is the size of the whole group, not a flag: a tile on one square of a four-square
// match gets 4.
int32_t BoardTileBehavior::checkMatch(const std::vector<SquareTile*>& matchedTiles) const {
    for (const SquareTile* s : matchedTiles)
        if (onSquare(s)) return static_cast<int32_t>(matchedTiles.size());
    return 0;
}

int32_t BoardTileBehavior::checkMatchNeighbor(const std::vector<SquareTile*>& matchedTiles) const {
    for (const SquareTile* s : matchedTiles) {
        if (!s) continue;
        for (const SquareTile* n : s->GetNeighbors4())
            if (onSquare(n)) return BoardConstants::MATCH_NEIGHBOR_VALUE;
    }
    return 0;
}

int32_t BoardTileBehavior::checkHit(const std::vector<SquareTile*>& hitTiles) const {
    for (const SquareTile* s : hitTiles)
        if (onSquare(s)) return BoardConstants::HIT_EFFECT_VALUE;
    return 0;
}

void BoardTileBehavior::selfDestruct(bool delayedSignal) {
    if (gameBoard && boardTile) gameBoard->DestroyTile(boardTile, delayedSignal, false);
}

void BoardTileBehavior::PlayTouchSound() {
    if (touchSound.empty()) return;
    const float now = Time::realtimeSinceStartup();
    // A sound played at 10.0 s silences calls until about 10.2 s; silenced calls do not extend the
    // wait.
    if (now < touchSoundTimeFrom) return;
    onSound();
    touchSoundTimeFrom = now + 0.2f;
}

void BoardTileBehavior::OncePerMoveClear() {
    oncePerTurnProcessed = false;
    hitProcessed = false;
    wasInitialized = true;
    wasMatchStartReady =
        gameBoard && boardTile && gameBoard->CanMainTileBeRemoved(gameBoard->GetMainTile(boardTile->x, boardTile->y));
}

float BoardTileBehavior::AnimateAppear() {
    // The fallback equals the tile object's own appear time, so the reported duration is the same
    // either way.
    return boardTile && boardTile->Object() ? boardTile->Object()->AnimateAppear() : 0.25f;
}

void BoardTileBehavior::AnimateFall() {
    if (boardTile && boardTile->Object()) boardTile->Object()->AnimateFall();
}

void BoardTileBehavior::AnimateDrop() {
    if (boardTile && boardTile->Object()) boardTile->Object()->AnimateDrop();
}

}  // namespace zb
