/*
 * Builds a fixed grid of squares, stored row by row with row 0 at the top, and hands out raw
 * pointers into that storage, which hold only while the vector is not resized.
 */
#include "board/SquareBoard.h"

#include <algorithm>

namespace zb {

SquareBoard::SquareBoard(int32_t width, int32_t height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Negative sizes were clamped to 0, so the product cannot wrap to a huge size.
    board_.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // This order must agree with getIndex: on a board 3 wide, (1, 2) is the eighth square added,
    // index 7.
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) board_.emplace_back(x, y, this);
    updateTiles();
}

SquareTile* SquareBoard::GetTile(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &board_[static_cast<size_t>(getIndex(x, y))];
}

const SquareTile* SquareBoard::GetTile(int32_t x, int32_t y) const {
    return const_cast<SquareBoard*>(this)->GetTile(x, y);
}

// Both ends count; a column off the board adds a null entry, and fromX > toX gives an empty list.
std::vector<SquareTile*> SquareBoard::GetTopRowRange(int32_t fromX, int32_t toX) {
    std::vector<SquareTile*> out;
    for (int32_t x = fromX; x <= toX; ++x) out.push_back(GetTile(x, 0));
    return out;
}

std::vector<SquareTile*> SquareBoard::GetBottomRowRange(int32_t fromX, int32_t toX) {
    std::vector<SquareTile*> out;
    for (int32_t x = fromX; x <= toX; ++x) out.push_back(GetTile(x, height_ - 1));
    return out;
}

void SquareBoard::updateTiles() {
    botTiles_.clear();
    topTiles_.clear();
    allTilesFromBottom_.clear();
    allTilesFromTop_.clear();
    // With columns but no rows, the loop below would fill the edge lists with nulls.
    if (width_ == 0 || height_ == 0) return;
    for (int32_t x = 0; x < width_; ++x) {
        botTiles_.push_back(GetTile(x, height_ - 1));
        topTiles_.push_back(GetTile(x, 0));
    }
    // Only the rows run backwards: 2x2 gives (0,1), (1,1), (0,0), (1,0).
    for (int32_t y = height_ - 1; y >= 0; --y)
        for (int32_t x = 0; x < width_; ++x) allTilesFromBottom_.push_back(GetTile(x, y));
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) allTilesFromTop_.push_back(GetTile(x, y));
}

}  // namespace zb
