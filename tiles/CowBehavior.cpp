/*
 * Holds several small tile rules that share no state with each other. The cow turns a match or a
 * hit into one goal item through generateMilk, the falling item refreshes its height in MoveEnded
 * for GetDone to read, and the ladybug destroys itself and puts a coloured piece in its place. The
 * rest scale in when they appear or simply go when touched.
 */
#include "tiles/CowBehavior.h"

#include <cmath>

#include "board/BoardTile.h"
#include "board/GameBoard.h"
#include "tiles/TileKit.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;
using D = SquareTile::Direction;

// ------------------------------------------------------------------------------------------------ cow and milk

void CowBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                      const std::vector<BoardTile*>& /*matchedMainTiles*/) {
    if (checkMatchNeighbor(matchedTiles) > 0 && wasInitialized && wasMatchStartReady) generateMilk();
}

bool CowBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed || !wasInitialized || !wasMatchStartReady) return false;
    // Passes on generateMilk's result, so a second hit in the same move is reported as not
    // handled.
    return generateMilk();
}

bool CowBehavior::generateMilk() {
    // oncePerTurn is asked last by neither caller but first here, after their own tests, so a
    // touch they reject does not use up the move's one item.
    if (!oncePerTurn() || !gameBoard || !boardTile) return false;
    gameBoard->GenerateGoalTile(TileKit::NewTile(C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM, BC::BOARD_LAYER_FG,
                                                 BC::TILE_SPECIAL_NONE, 0, 0),
                                boardTile->x, boardTile->y, true);
    return true;
}

float MilkBehavior::AnimateAppear() {
    return TileKit::AnimateScaleAppear(*this, 0.3f);
}

float MarmeladeBehavior::AnimateAppear() {
    return TileKit::AnimateScaleAppear(*this, 0.4f);
}

// ------------------------------------------------------------------------------------------------ bring down

int32_t MoveDownBehavior::heightDown() const {
    return gameBoard->GetMoveHeightFollowTeleporters(boardTile->x, boardTile->y, D::Bot);
}

void MoveDownBehavior::SetUp() {
    if (!gameBoard || !boardTile) return;
    int32_t h = heightDown();
    // With no distance to fall, the board height stands in so that maxValue is not zero.
    if (h <= 0) h = gameBoard->Height();
    currentHeight = h;
    maxValue = static_cast<float>(h);
}

bool MoveDownBehavior::MoveEnded(float& time) {
    time = 0;
    if (!gameBoard || !boardTile) return false;
    const int32_t h = heightDown();
    // Only heights from 0 to maxValue are taken: with maxValue 5, a height of 1 gives 4 done,
    // while 7 leaves the last value.
    if (h >= 0 && maxValue >= static_cast<float>(h)) currentHeight = h;
    return false;
}

float MoveDownBehavior::GetDone() {
    return std::fabs(static_cast<float>(currentHeight) - maxValue);
}

// -------------------------------------------------------------------------------------------------- ladybug

void LadybugBehavior::TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                                          const std::vector<BoardTile*>& matchedMainTiles) {
    if (checkMatchNeighbor(matchedTiles) <= 0 || !gameBoard || !gameBoard->CanMainTileBeRemoved(boardTile)) return;
    // Keeps the tile alive past selfDestruct, since its position and layer are still read for the
    // replacement.
    const BoardTilePtr keep = TileKit::Keep(*this);
    selfDestruct(false);
    // The first matched piece sets the colour; an empty list or a null first entry gives a random
    // one.
    const int32_t colour = !matchedMainTiles.empty() && matchedMainTiles.front() ? matchedMainTiles.front()->param
                                                                                 : gameBoard->GetRandomMatchableId();
    gameBoard->ReplaceTile(boardTile->x, boardTile->y, boardTile->layer,
                           TileKit::NewTile(C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN, colour, 0), true);
}

// ------------------------------------------------------------------------------------------------ plus moves

bool PlusMovesBehavior::TilesMatched(const std::vector<SquareTile*>& matchedTiles) {
    if (checkMatchNeighbor(matchedTiles) > 0) selfDestruct(false);
    // Returns true whether or not the match touched this tile.
    return true;
}

bool PlusMovesBehavior::TileHit(bool wasProcessed, SquareTile* /*origin*/) {
    if (wasProcessed) return false;
    selfDestruct(false);
    return true;
}

}  // namespace zb
