// The board's pluggable move type: input in play and power-up selection, tutorial limits, the "would this kind
// form a line" question and the move check. The base does nothing and answers no record; the slide move type
// derives from it.
#pragma once

#include <optional>
#include <vector>

#include "board/CanMatchInfo.h"

namespace zb {

class GameBoard;

class BoardMatchType {
  public:
    virtual ~BoardMatchType() = default;
    void initGenericBoard(GameBoard* board) { genericBoard = board; }

    virtual void Init(GameBoard* /*board*/) {}
    virtual void OnUpdatePlay() {}
    virtual void OnUpdateSelectPowerup() {}
    virtual void LimitToMatch(const std::vector<SquareTile*>& /*squares*/) {}
    virtual void LimitToEffect(SquareTile* /*square*/) {}
    virtual bool WillBeMatched(BoardTile* /*tile*/) { return false; }
    virtual std::optional<CanMatchInfo> CheckCanMatch(bool /*getHints*/, bool /*forceShuffle*/) { return std::nullopt; }

    GameBoard* genericBoard = nullptr;
};

}  // namespace zb
