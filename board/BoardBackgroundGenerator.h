// The builder of the board's looks behind the pieces (cells, border, markers, belts, highlight cells) and the
// highlight cell's base. Both bases do nothing; the game's own generator and highlight derive from them.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Conveyor.h"
#include "board/SquareTile.h"
#include "board/TeleporterItem.h"
#include "engine/scene/Component.h"

namespace zb {

class GameBoard;

class BgHighlight : public Component {
  public:
    virtual void Show(bool /*isStrong*/, bool /*animate*/) {}
    virtual void Hide(bool /*animate*/) {}
    virtual void ShowMatch() {}
};

class BoardBackgroundGenerator {
  public:
    virtual ~BoardBackgroundGenerator() = default;
    void Init(GameBoard* board) { gameBoard = board; }

    virtual void InitializeBoardBackground(const std::vector<SquareTile*>& /*tiles*/,
                                           const std::vector<bool>& /*tilesAll*/) {}
    virtual void InitializeTeleporters(const std::vector<TeleporterItem>& /*teleporters*/) {}
    virtual void InitializeRemoveBottom(const std::vector<SquareTile*>& /*tiles*/) {}
    virtual void InitializeRemoveTop(const std::vector<SquareTile*>& /*tiles*/) {}
    virtual void InitializeConveyors(const std::vector<Conveyor>& /*conveyors*/) {}
    virtual BgHighlight* InitializeBgHighlight(int32_t /*x*/, int32_t /*y*/) { return nullptr; }

    GameBoard* gameBoard = nullptr;
};

}  // namespace zb
