// The neighbour-exchange move type: press a piece, move onto a side neighbour, and the two exchange at once; the
// exchange stands only when it forms a line, else both pieces travel out and back. Built by nothing in the game.
#pragma once

#include <functional>
#include <memory>

#include "board/BoardMatchType.h"

namespace zb {

class GameBoardMove;

class BoardMoveNextType : public BoardMatchType {
  public:
    void Init(GameBoard* board) override;
    void OnUpdatePlay() override;

    BoardTile* firstTile = nullptr;
    BoardTile* secondTile = nullptr;
    GameBoardMove* gameBoard = nullptr;
    bool pointerWasDown = false;

  protected:
    virtual void onTileSelected(BoardTile*, const std::function<void()>& callback) { callback(); }
    virtual void onTileDeselected(BoardTile*, const std::function<void()>& callback) { callback(); }
    virtual void onTilesSwapped(BoardTile* first, BoardTile* second, std::function<void()> callback);
    virtual void onTilesSwapFailed(BoardTile* first, BoardTile* second, std::function<void()> callback);
    virtual void onTileMoveCallback();
    virtual void onTileMoveMatchCallback();

  private:
    float travel(BoardTile* tile, int32_t x, int32_t y);
    // Timer callbacks outlive nothing: they check that this move type still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zb
