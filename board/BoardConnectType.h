// The drawing move types of the connect board: a chain of like pieces drawn through the eight directions
// (BoardConnectType), and a rectangle spanned between two like pieces (BoardRectangleType). Built by nothing in the
// game.
#pragma once

#include <vector>

#include "board/BoardMatchType.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace zb {

class GameBoardConnect;

class BoardConnectType : public BoardMatchType {
  public:
    static constexpr float kStepBackDistance = 0.7f;  // of a square, from its middle
    static constexpr float kSampleStep = 0.33f;       // of a square, along a fast stroke

    void Init(GameBoard* board) override;
    void OnUpdatePlay() override;

    GameBoardConnect* gameBoard = nullptr;
    bool pointerWasDown = false;
    BoardTile* selectedTile = nullptr;
    std::vector<BoardTile*> selectedTilesList;
    std::vector<Handle<GameObject>> connectionsList;
    Vector2 lastPointerPosition;

  protected:
    // The connector between two chained squares; the base has none.
    virtual GameObject* initTilesConnection(SquareTile* /*last*/, SquareTile* /*current*/) { return nullptr; }
    virtual void onTileSelected(BoardTile* tile);
    virtual void onTileDeselected(BoardTile* tile);

  private:
    bool joinable(BoardTile* t) const;
    void addSelectedTile(BoardTile* tile);
    void checkRemoveTiles();
};

class BoardRectangleType : public BoardMatchType {
  public:
    void Init(GameBoard* board) override;
    void OnUpdatePlay() override;

    GameBoardConnect* gameBoard = nullptr;
    bool pointerWasDown = false;
    BoardTile* firstTile = nullptr;
    BoardTile* selectedTile = nullptr;
    Vector2 lastPointerPosition;

  private:
    void checkRemoveTiles();
};

}  // namespace zb
