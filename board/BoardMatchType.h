// The board's pluggable move type: input in play and power-up selection, tutorial limits, the "would this kind
// form a line" question and the move check. The base does nothing and answers no record; the slide move type
// derives from it.
#pragma once

#include <optional>
#include <vector>

#include "board/CanMatchInfo.h"
#include "engine/Math.h"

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

    // The square under a screen point (through the board's camera and main container), or null.
    SquareTile* getSquareFromPointer(Vector2 screen) const;
    // The main tile on that square, or null.
    BoardTile* getTileFromPointer(Vector2 screen) const;
    // Whether the pointer is down this frame, and where (screen pixels): the first touch when it began, else the
    // primary mouse button.
    static bool GetPointerState(Vector2& position);
    // The screen point in the board's local units, or nothing without a camera.
    std::optional<Vector2> localPoint(Vector2 screen) const;

    GameBoard* genericBoard = nullptr;
};

}  // namespace zb
