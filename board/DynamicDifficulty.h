// The difficulty help's face to the board: the kind of a new refill piece. Until the decision and the steered
// choice are built it steers nothing: every piece is MATCHABLE_RANDOM_ID, the ordinary random kind.
#pragma once

#include <cstdint>

#include "board/BoardConstants.h"

namespace zb {

class GameBoard;
class SquareTile;
class BoardTile;

class DynamicDifficulty {
  public:
    explicit DynamicDifficulty(GameBoard* board = nullptr) : board_(board) {}
    virtual ~DynamicDifficulty() = default;

    virtual int32_t GetTileParam(SquareTile* /*square*/) { return BoardConstants::MATCHABLE_RANDOM_ID; }
    virtual void ComputeDynamicDifficultyInfo() {}
    virtual void TileRemoved(BoardTile* /*tile*/) {}

  protected:
    GameBoard* board_;
};

}  // namespace zb
