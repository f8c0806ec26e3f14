/*
 * Settles a board whose matches arrive as ready lists of tiles, and prepares its first fill. An
 * Init call opens a shuffle with postShuffle as its callback, queues delayed matches or one hit,
 * and then announces the match. FixedUpdate runs checkShuffle until it reports rest, and
 * settlePhaseDone closes the phase. matchingFinished splits the settling in two: first the queues
 * drain while the tiles stay put, then the tiles fall and the board refills. The first fill reads
 * and writes init_, not the live tiles.
 */
#include "board/GameBoardConnect.h"

#include <algorithm>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "core/Utils.h"
#include "engine/Time.h"

namespace zb {

using BC = BoardConstants;
using GameState = GameBoard::GameState;

void GameBoardConnect::Update() {
    if (currentState == GameState::Play && matcher_) matcher_->OnUpdatePlay();
}

void GameBoardConnect::FixedUpdate() {
    switch (currentState) {
        case GameState::Animate:
            countDownAnimate(Time::deltaTime());
            break;
        case GameState::Callback:
            runStateCallback();
            break;
        case GameState::Shuffle:
            if (checkShuffle()) settlePhaseDone();
            break;
        default:
            break;
    }
}

void GameBoardConnect::applyDueMatches(float dt) {
    // A due match is applied to its square as the swap board applies a matched group's squares.
    for (const DelayedMatchQueueItem& m : takeDue(delayedMatches, dt)) {
        if (!m.tile) continue;
        std::vector<BoardTile*> tiles;
        // A square without a main tile still has its match applied, with an empty tile list.
        if (BoardTile* t = GetMainTile(m.tile->X(), m.tile->Y())) tiles.push_back(t);
        applyMatchedSquares({m.tile}, tiles);
    }
}

// Returns true only at rest, with empty queues and with falling already switched on. While
// matchingFinished is false a pass neither moves nor refills; once it finds everything quiet it
// sets the flag and still returns false, so at least one more pass runs to let the tiles fall.
bool GameBoardConnect::checkShuffle() {
    const float dt = Time::deltaTime();
    if (matchingFinished) {
        bool landed = false;
        shuffleMoveTiles(landed);
    }
    firstShuffle = false;
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        BoardTile* t = GetMainTile(s->X(), s->Y());
        if (t && t->Object() && t->Object()->isEffectActive && t->Object()->IsAvailable()) {
            // Cleared before the call, so the next pass does not destroy the same piece again.
            t->Object()->isEffectActive = false;
            DestroyTile(t, false, false);
        }
    }
    // Due hits and matches are applied, not only taken off their queues: otherwise a chain never clears.
    applyDueHits(dt);
    applyDueMatches(dt);
    applyDueEffects(dt);
    processSignals();
    if (matchingFinished) {
        bool more = true;
        while (more) {
            // The short-circuit sets the priority: tiles are generated only when none can move
            // down, and sideways moves are tried only when neither of the others did anything.
            // After each success the search starts again with moving down.
            while (shuffleMoveDown() || shuffleGenerateTiles() || shuffleMoveFromSides()) {
            }
            more = shuffleCheckBottom();
        }
    }
    // One unavailable piece on any of these three layers keeps the phase open.
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom())
        for (int32_t layer : {BC::BOARD_LAYER_BG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_FG})
            if (const BoardTile* t = GetLayerTile(layer, s->X(), s->Y());
                t && t->Object() && !t->Object()->IsAvailable())
                return false;
    if (!delayedHits.empty() || !delayedMatches.empty() || !tileEffectQueue.empty()) return false;
    if (!matchingFinished) {
        matchingFinished = true;
        return false;
    }
    return true;
}

void GameBoardConnect::initMatching(const std::vector<BoardTile*>& tiles, bool stepByStep) {
    // Returning before initShuffle leaves the board in its present state; front() below also needs
    // a tile.
    if (tiles.empty()) return;
    initShuffle([this] { postShuffle(); });
    matchedTiles.clear();
    for (BoardTile* t : tiles)
        if (SquareTile* s = squareBoard_->GetTile(t->x, t->y)) matchedTiles.push_back(s);
    // The first tile's param stands for the whole group, so callers must pass tiles of one kind.
    generateEffectsFromMatchedGroup(matchedTiles, tiles.front()->param);
    float delay = 0;
    for (BoardTile* t : tiles) {
        // The delay grows before it is used: three tiles of a line wait 1, 2 and 3 times
        // TILE_REMOVE_DELAY, while those of a rectangle are all due at 0.
        if (stepByStep) delay += settings_.TILE_REMOVE_DELAY;
        addMatch(t->x, t->y, delay);
    }
    matchStarted(BC::MATCH_TYPE_NORMAL);
}

void GameBoardConnect::InitMatchingLine(const std::vector<BoardTile*>& tiles) {
    initMatching(tiles, true);
}
void GameBoardConnect::InitMatchingRectangle(const std::vector<BoardTile*>& tiles) {
    initMatching(tiles, false);
}

void GameBoardConnect::InitMatchingEffectStandalone(int32_t x, int32_t y, SquareTile::Direction dir) {
    initShuffle([this] { postShuffle(); });
    addHit(x, y, squareBoard_->GetTile(x, y), dir, 0, false);
    matchStarted(BC::MATCH_TYPE_EFFECT);
}

const BoardTile* GameBoardConnect::initTile(int32_t x, int32_t y) const {
    if (!init_ || x < 0 || y < 0 || x >= init_->width || y >= init_->height) return nullptr;
    // Cells lie row by row: on a board 8 wide, (3, 2) is index 3 + 2 * 8 = 19. The list's own
    // length is tested as well, since it may be shorter than width * height.
    const size_t i = static_cast<size_t>(x + y * init_->width);
    return i < init_->mainTiles.size() ? init_->mainTiles[i].get() : nullptr;
}

bool GameBoardConnect::canInitTileBeMatchedSimple(int32_t x, int32_t y) const {
    const BoardTile* t = initTile(x, y);
    if (!t || !t->IsMatchable()) return false;
    const size_t i = static_cast<size_t>(x + y * init_->width);
    const BoardTile* fg = i < init_->fgTiles.size() ? init_->fgTiles[i].get() : nullptr;
    const BoardTile* bg = i < init_->bgTiles.size() ? init_->bgTiles[i].get() : nullptr;
    return !(fg && fg->IsPreventMatch()) && !(bg && bg->IsPreventMatch());
}

// Flood fill over eight neighbours, in which the group is also the work list: it is walked by
// index because push_back may move its storage. The starting square must hold a tile, as its kind
// is read unchecked.
std::vector<SquareTile*> GameBoardConnect::getInitMatchedGroupSimple(SquareTile* square) const {
    std::vector<SquareTile*> group{square};
    const int32_t kind = initTile(square->X(), square->Y())->param;
    for (size_t k = 0; k < group.size(); ++k)
        for (SquareTile* n : group[k]->GetNeighbors8())
            if (std::find(group.begin(), group.end(), n) == group.end() && canInitTileBeMatchedSimple(n->X(), n->Y()) &&
                initTile(n->X(), n->Y())->param == kind)
                group.push_back(n);
    return group;
}

std::vector<SquareTile*> GameBoardConnect::getMatchedGroup3(SquareTile* square) {
    std::vector<SquareTile*> around;
    for (SquareTile* n : square->GetNeighbors8())
        if (canInitTileBeMatchedSimple(n->X(), n->Y())) around.push_back(n);
    while (around.size() > 2) Utils::GetRandomItemAndRemove(around);
    // With the square placed between its two neighbours the three form a chain even when those two
    // do not touch. Kinds are not compared, since the caller repaints all three. Fewer than two
    // neighbours give a shorter list, which the caller drops by its size.
    if (around.size() == 2) around.insert(around.begin() + 1, square);
    return around;
}

std::vector<SquareTile*> GameBoardConnect::getRandomMatchableGroup3() {
    std::vector<std::vector<SquareTile*>> chains;
    for (SquareTile* s : squareBoard_->GetTilesFromBottom())
        if (canInitTileBeMatchedSimple(s->X(), s->Y()))
            if (auto chain = getMatchedGroup3(s); chain.size() == 3) chains.push_back(std::move(chain));
    if (chains.empty()) return {};
    return Utils::GetRandomItem(chains);
}

void GameBoardConnect::initInitialTiles() {
    if (!init_) return;
    for (const BoardTilePtr& t : init_->mainTiles)
        if (t && t->IsMatchable() && t->param == BC::MATCHABLE_RANDOM_ID) t->param = GetRandomMatchableId();
    // Each try first looks for a group that is large enough and stops at one; otherwise it paints
    // a random chain of three in one kind. That may overwrite kinds the level had fixed.
    for (int32_t attempt = 0; attempt < kInitialGroupTries; ++attempt) {
        for (SquareTile* s : squareBoard_->GetTilesFromBottom())
            if (canInitTileBeMatchedSimple(s->X(), s->Y()) &&
                static_cast<int32_t>(getInitMatchedGroupSimple(s).size()) >= BC::MIN_MATCH_TILES_CONNECT)
                return;
        const std::vector<SquareTile*> chain = getRandomMatchableGroup3();
        if (chain.empty()) continue;
        const int32_t kind = GetRandomMatchableId();
        // The index is in range and the tile exists, because every square of the chain has passed
        // canInitTileBeMatchedSimple.
        for (SquareTile* s : chain) init_->mainTiles[static_cast<size_t>(s->X() + s->Y() * init_->width)]->param = kind;
    }
}

}  // namespace zb
