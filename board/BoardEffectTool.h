// Which special piece a matched group leaves behind, and on which square, by the level set's effects type.
#pragma once

#include <cstdint>
#include <optional>

#include "board/EffectGenerateInfo.h"
#include "board/MatchedGroup.h"

namespace zb {

class GameBoard;

class BoardEffectTool {
  public:
    BoardEffectTool(GameBoard* board, int32_t type) : gameBoard(board), type(type) {}

    std::optional<EffectGenerateInfo> GetEffectFromMatchedGroup(const MatchedGroup& group) const;

    GameBoard* gameBoard;
    int32_t type;

  private:
    bool isFree(const SquareTile* s) const;
};

}  // namespace zb
