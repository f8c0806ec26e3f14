// A level's rule for generated items (collectables and the like brought onto the board during play): when an item
// becomes due, the queues of due items by placing code, and their placing at generator squares or on the board.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "board/BoardTile.h"
#include "engine/base/Math.h"

namespace zb {

class GameBoard;
class SquareTile;

class GenerateInfo {
  public:
    struct GenerateItem {
        int32_t delay = 0;
        int32_t id = 0;
        int32_t param = 0;
        int32_t param2 = 0;
    };

    explicit GenerateInfo(GameBoard* board = nullptr) : gameBoard(board) {}

    int32_t type = 0;
    int32_t typeParam = 0;
    int32_t typeParam2 = 0;
    int32_t generateType = 0;
    int32_t generateTypeParam1 = 0;
    int32_t generateTypeParam2 = 0;
    std::vector<GenerateItem> items;
    GameBoard* gameBoard = nullptr;
    int32_t generateMoves = 0;
    int32_t generatedThisMove = 0;
    std::map<int32_t, std::vector<GenerateItem>> queueGenerateItems;

    void IncrementMoves();
    void ComputeGenerateItemsOnScreen();
    // A generated item's tile for the new piece at generator (x, y), or null for an ordinary piece.
    BoardTilePtr CheckGenerateAtGenerator(int32_t x, int32_t y, Vector2 pos);
    bool CheckGenerateItemsOnBoard();

    void AddQueueGeneratedItems(int32_t code, const GenerateItem& item) { queueGenerateItems[code].push_back(item); }
    std::vector<GenerateItem> GetQueueGeneratedItems(int32_t code) const;
    int32_t GetNumQueueGeneratedItems() const;
    std::optional<GenerateItem> GetFirstQueueGeneratedItem(int32_t code) const;
    std::optional<GenerateItem> GetFirstQueueGeneratedItemAndRemove(int32_t code);
    bool canNotGenerate() const;

    int32_t initGeneratedItems(int32_t code, std::vector<SquareTile*> squares);

  private:
    BoardTilePtr makeItemTile(const GenerateItem& item) const;
};

}  // namespace zb
