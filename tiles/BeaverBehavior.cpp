/*
 * Drives three creatures from the board's callbacks. The beaver resets its flags in
 * OncePerMoveClear, records hits while the move runs, and in MoveEnded may turn one neighbouring
 * tile into a new beaver. The lizard's wasHit and hitTurns decide whether a touch hurts or
 * destroys it, and whether TurnShuffleEnded counts towards recovery or makes it walk. The firefly
 * flips isEnabled when certain main-layer tiles go, and show carries that state over to its
 * particles and object.
 */
#include "tiles/BeaverBehavior.h"

#include <algorithm>
#include <vector>

#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "tiles/TileKit.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;

// ------------------------------------------------------------------------------------------------------ beaver

void BeaverBehavior::OncePerMoveClear() {
    BoardTileBehavior::OncePerMoveClear();
    clearMoveFlags();
    // Fixed until the next clear: a beaver that cannot be selected now ignores matches and hits
    // and takes no part in growth, even if its square is freed meanwhile. Without a board it is
    // also protected.
    preventRemove = !(gameBoard && gameBoard->CanMainTileBeSelected(boardTile));
    Utils::DebugLog("prevent remove: %b", preventRemove);
}

void BeaverBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                         const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    // A match also needs the square to be able to lose its main tile at this moment; TileHit does
    // not ask for that.
    if (checkMatchNeighbor(matchedTiles) > 0 && gameBoard && gameBoard->CanMainTileBeRemoved(boardTile) &&
        !preventRemove && wasInitialized && wasMatchStartReady)
        onDamage();
}

bool BeaverBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed || preventRemove || !wasInitialized || !wasMatchStartReady) return false;
    onDamage();
    return true;
}

void BeaverBehavior::onDamage() {
    Utils::DebugLog("onDamage %b", preventRemove);
    // Set before the beaver goes, so the hit is on record when growth is decided.
    wasHitAny = true;
    selfDestruct(false);
}

bool BeaverBehavior::MoveEnded(float& time) {
    time = 0;
    // The beaver that passes decideGrowth acts for the whole group, so it gathers the beavers of
    // the entire board and not just itself.
    if (!gameBoard || !decideGrowth()) return false;
    std::vector<BoardTile*> beavers;
    for (BoardTile* t : gameBoard->GetObjectsById(BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_BLOCKER_SPREAD)) {
        // A tile without an object, or with the id but another behaviour, gives null here and is
        // left out.
        auto* b = t->Object() ? dynamic_cast<BeaverBehavior*>(t->Object()->Behavior()) : nullptr;
        if (b && !b->preventRemove) beavers.push_back(t);
    }
    expandGroup(beavers);
    return false;
}

// Collects every square the group could grow into, then draws one, so a call adds at most one
// beaver however large the group is.
void BeaverBehavior::expandGroup(const std::vector<BoardTile*>& beavers) {
    std::vector<NeighborParentPair> candidates;
    for (BoardTile* beaver : beavers) {
        if (!gameBoard->CanMainTileBeRemoved(beaver)) continue;
        const SquareTile* square = gameBoard->GetSquareBoard().GetTile(beaver->x, beaver->y);
        if (!square) continue;
        for (SquareTile* n : square->GetNeighbors4()) {
            const BoardTile* main = n ? gameBoard->GetMainTile(n->X(), n->Y()) : nullptr;
            // Growth replaces an existing piece: empty squares are passed over, and so are tiles
            // that cannot be removed or matched.
            if (!main || !gameBoard->CanMainTileBeRemoved(main) || !gameBoard->CanMainTileBeMatched(main, true))
                continue;
            // Lists a shared neighbour once, so it is no likelier to be drawn than the others.
            // Beavers at (1,1) and (3,1) both touch (2,1); with all neighbours usable that gives 7
            // entries, where listing it twice would give it 2 chances in 8.
            if (std::any_of(candidates.begin(), candidates.end(), [n](const auto& c) { return c.neighbor == n; }))
                continue;
            candidates.push_back({n, beaver});
        }
    }
    // A fully enclosed group does not grow; past this point the draw has at least one entry.
    if (candidates.empty()) return;
    const NeighborParentPair pick = Utils::GetRandomItemAndRemove(candidates);
    BoardTile* victim = gameBoard->GetMainTile(pick.neighbor->X(), pick.neighbor->Y());
    gameBoard->DestroyAndReplaceTile(
        victim, TileKit::NewTile(C::TILE_OBJECT_BLOCKER_SPREAD, BC::BOARD_LAYER_MAIN, 0, 0), false, true, true);
}

// ------------------------------------------------------------------------------------------------------ lizard

void LizardBehavior::updateSprite() {
    GameObject* s = TileKit::Sprite(*this, 0);
    BaseSprite* sprite = s ? s->GetComponent<BaseSprite>() : nullptr;
    if (sprite) sprite->SetSprite(wasHit ? "mob_lizard2" : "mob_lizard");
}

void LizardBehavior::onHit() {
    // A touch while still hurt destroys the lizard; a touch when unhurt only hurts it.
    if (wasHit) {
        selfDestruct(false);
        return;
    }
    wasHit = true;
    // Restarts the recovery count, so an earlier injury cannot shorten this one.
    hitTurns = 0;
    updateSprite();
}

void LizardBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                         const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    // On a cover the lizard ignores neighbouring matches, while TileHit reaches it in either
    // layer.
    if (checkMatchNeighbor(matchedTiles) > 0 && boardTile->layer == BC::BOARD_LAYER_MAIN) onHit();
}

bool LizardBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed) return false;
    onHit();
    return true;
}

void LizardBehavior::TurnShuffleEnded() {
    if (wasHit) {
        // After a hit the first call raises hitTurns to 1 and changes nothing, the second raises
        // it to 2 and heals. The healing call returns as well, so the lizard walks again from the
        // third.
        if (++hitTurns > 1) {
            wasHit = false;
            updateSprite();
        }
        return;
    }
    walk();
}

// Moves one square to a random suitable neighbour. In the main layer the lizard trades places with
// a movable tile; on the foreground it steps only to a square with no foreground tile whose main
// piece has the same id as the one beneath it.
void LizardBehavior::walk() {
    if (!gameBoard) return;
    SquareTile* square = gameBoard->GetSquareBoard().GetTile(boardTile->x, boardTile->y);
    if (!square) return;
    std::vector<SquareTile*> options;
    const BoardTile* under = gameBoard->GetMainTile(boardTile->x, boardTile->y);
    for (SquareTile* n : square->GetNeighbors4()) {
        if (!n) continue;
        const BoardTile* main = gameBoard->GetMainTile(n->X(), n->Y());
        if (boardTile->layer == BC::BOARD_LAYER_MAIN) {
            if (gameBoard->CanMainTileBeMoved(main, true)) options.push_back(n);
        } else if (!gameBoard->HasForegroundTile(n->X(), n->Y()) && main && under && main->id == under->id) {
            options.push_back(n);
        }
    }
    if (options.empty()) return;
    SquareTile* to = Utils::GetRandomItemAndRemove(options);
    // Holds the lizard while its place in the layer is rewritten; keepOther does the same for the
    // tile it trades with.
    const BoardTilePtr keep = TileKit::Keep(*this);
    constexpr float kWalkSpeed = 1500;
    if (boardTile->layer == BC::BOARD_LAYER_MAIN) {
        // Must be read before the lizard moves, because afterwards this square holds the lizard.
        BoardTile* other = gameBoard->GetMainTile(to->X(), to->Y());
        const BoardTilePtr keepOther = other ? other->weak_from_this().lock() : nullptr;
        gameBoard->moveLayerTileTo(BC::BOARD_LAYER_MAIN, boardTile, to->X(), to->Y(), false, false);
        if (other) gameBoard->moveLayerTileTo(BC::BOARD_LAYER_MAIN, other, square->X(), square->Y(), false, false);
        if (other && other->Object()) other->Object()->AnimateToPosition(kWalkSpeed, true);
    } else {
        gameBoard->moveFgTileTo(boardTile, to->X(), to->Y(), true);
    }
    if (boardTile->Object()) boardTile->Object()->AnimateToPosition(kWalkSpeed, true);
}

void LizardBehavior::TileAtThisCoordsRemoved(BoardTile* tile) {
    // A lizard on a cover drops into the main layer when the piece under it goes.
    if (!tile || tile->layer != BC::BOARD_LAYER_MAIN || boardTile->layer != BC::BOARD_LAYER_FG || !gameBoard) return;
    // Taken before the foreground slot is emptied, so the tile outlives that slot's reference.
    const BoardTilePtr keep = TileKit::Keep(*this);
    if (!keep) return;
    gameBoard->SetMainTile(boardTile->x, boardTile->y, keep);
    gameBoard->SetFgTile(boardTile->x, boardTile->y, nullptr);
    // From here on, neighbouring matches count and walk trades places instead of stepping over
    // covers.
    boardTile->layer = BC::BOARD_LAYER_MAIN;
    if (boardTile->Object()) boardTile->Object()->UpdateZ();
}

// ----------------------------------------------------------------------------------------------------- firefly

ParticleSystem* FireflyBehavior::particles() const {
    BoardTileObject* o = boardTile ? boardTile->Object() : nullptr;
    GameObject* main = o ? o->mainObj.get() : nullptr;
    GameObject* child = main && main->childCount() > 0 ? main->GetChild(0) : nullptr;
    return child ? child->GetComponent<ParticleSystem>() : nullptr;
}

void FireflyBehavior::SetUp() {
    // Each firefly starts lit or dark at random; show(false) makes a dark one inactive from the
    // start.
    isEnabled = Utils::GetRandomBool();
    show(false);
}

void FireflyBehavior::TileAtThisCoordsRemoved(BoardTile* tile) {
    if (!tile || tile->layer != BC::BOARD_LAYER_MAIN) return;
    // Only matchable pieces and standalone effects flip the light, so two such removals bring it
    // back to where it was.
    if (tile->id != C::TILE_OBJECT_MATCHABLE && tile->id != C::TILE_OBJECT_EFFECT_STANDALONE) return;
    isEnabled = !isEnabled;
    show(true);
}

void FireflyBehavior::show(bool animate) {
    BoardTileObject* o = boardTile ? boardTile->Object() : nullptr;
    GameObject* main = o ? o->mainObj.get() : nullptr;
    ParticleSystem* ps = particles();
    if (isEnabled) {
        if (main) main->SetActive(true);
        if (ps) ps->Play();
        return;
    }
    if (ps) {
        ps->Stop();
        ps->Clear();
    }
    // Going dark with animate set clears the particles but leaves the object active; without it
    // the object is switched off too.
    if (main && !animate) main->SetActive(false);
}

}  // namespace zb
