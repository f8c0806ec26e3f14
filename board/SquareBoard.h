// The board grid of squares and its shared row lists (bottom-first and top-first walks, top and bottom rows).
#pragma once

#include <cstdint>
#include <vector>

#include "board/SquareTile.h"

namespace zb {

// Every square of width x height, square (x, y) at index x + y * width, and the shared row lists.
class SquareBoard {
  public:
    SquareBoard(int32_t width, int32_t height);
    SquareBoard(const SquareBoard&) = delete;
    SquareBoard& operator=(const SquareBoard&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t getIndex(int32_t x, int32_t y) const { return x + y * width_; }
    SquareTile* GetTile(int32_t x, int32_t y);
    const SquareTile* GetTile(int32_t x, int32_t y) const;
    SquareTile* GetCenterTile() { return GetTile(width_ / 2, height_ / 2); }

    // Shared lists, built once: callers must not change them.
    const std::vector<SquareTile*>& GetTopRow() const { return topTiles_; }
    const std::vector<SquareTile*>& GetBottomRow() const { return botTiles_; }
    const std::vector<SquareTile*>& GetTilesFromTop() const { return allTilesFromTop_; }
    const std::vector<SquareTile*>& GetTilesFromBottom() const { return allTilesFromBottom_; }
    // New lists, fromX..toX inclusive; a column off the board gives a null entry.
    std::vector<SquareTile*> GetTopRowRange(int32_t fromX, int32_t toX);
    std::vector<SquareTile*> GetBottomRowRange(int32_t fromX, int32_t toX);

    void updateTiles();

  private:
    int32_t width_;
    int32_t height_;
    std::vector<SquareTile> board_;
    std::vector<SquareTile*> botTiles_;
    std::vector<SquareTile*> topTiles_;
    std::vector<SquareTile*> allTilesFromBottom_;
    std::vector<SquareTile*> allTilesFromTop_;
};

}  // namespace zb
