// Turns one level record of the tables into the board's initial state (layers, meta flags, kinds, generation,
// teleporters, conveyors, zones, difficulty goals, the chosen variant's moves, star scores and target tries) and
// the level's goals. The table reaches the board unchecked, so every list is read within its bounds: a missing
// cell is an empty tile, an unknown tile id carries no flags, a missing record is an empty one; each with a log line.
#pragma once

#include <memory>

#include "board/BoardGoals.h"
#include "board/BoardInitialState.h"
#include "config/GoalParam.h"
#include "config/Level.h"

namespace zb {

class GameBoard;

class GameBoardImporter {
  public:
    // Boards larger than this are refused (an empty state): no level comes near it.
    static constexpr int32_t kMaxSide = 256;

    static std::unique_ptr<BoardInitialState> GetBoardInitialState(const Constants::Level& level, GameBoard* gameBoard,
                                                                   bool isA);
    static BoardGoals GetGoals(int32_t goalType, const TableList<RecordPtr<Constants::GoalParam>>& goalParams);
};

}  // namespace zb
