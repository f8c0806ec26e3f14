/*
 * Turns a grid of present and absent cells into the list of border pieces that outline it. Cells
 * are visited column by column and judged by their eight neighbours. Every neighbour is asked for
 * through hasTile, so the rim of the grid and a hole inside it are outlined by the same tests.
 */
#include "board/BoardEdges.h"

namespace zb {

// Cells off the grid, and cells past the end of a short vector, count as absent.
bool BoardEdges::hasTile(int32_t x, int32_t y, int32_t width, int32_t height, const std::vector<bool>& tiles) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t i = static_cast<size_t>(x + y * width);
    return i < tiles.size() && tiles[i];
}

std::vector<EdgeInfo> BoardEdges::InitializeBoardBackground(const std::vector<bool>& tiles, int32_t width,
                                                            int32_t height) {
    using T = EdgeInfo::EdgeType;
    using D = SquareTile::Direction;
    std::vector<EdgeInfo> out;
    auto add = [&](T type, D pos, D dir, int32_t x, int32_t y) { out.push_back({type, pos, dir, x, y}); };
    for (int32_t i = 0; i < width; ++i)
        for (int32_t j = 0; j < height; ++j) {
            auto h = [&](int32_t dx, int32_t dy) { return hasTile(i + dx, j + dy, width, height, tiles); };
            const bool C = h(0, 0), L = h(-1, 0), T_ = h(0, -1), TL = h(-1, -1), R = h(1, 0), TR = h(1, -1),
                       B = h(0, 1), BL = h(-1, 1), BR = h(1, 1);
            if (C) {
                // A joint between two cells is emitted by one of them: the lower cell adds the
                // vertical straights, the left cell the horizontal ones. A shape 2 wide and 1 high
                // gives four corners and two straights, both straights from cell 0.
                if (!L && !TL && T_) add(T::Straight, D::TopLeft, D::Top, i, j);
                if (!L && !TL && !T_) add(T::Corner, D::TopLeft, D::Top, i, j);
                // An inner corner is recorded on the absent cell it sits in, not on the cell being
                // visited. TL being present proves that column i - 1 exists.
                if (!L && TL) add(T::CornerInside, D::TopRight, D::Top, i - 1, j);
                if (T_ && L && !TL) add(T::CornerInside, D::BotRight, D::Top, i - 1, j - 1);
                if (!L && !BL && !B) add(T::Corner, D::BotLeft, D::Top, i, j);
                if (!T_ && !TR && R) add(T::Straight, D::TopRight, D::Right, i, j);
                if (!R && !TR && T_) add(T::Straight, D::TopRight, D::Top, i, j);
                if (!R && !TR && !T_) add(T::Corner, D::TopRight, D::Top, i, j);
                if (!R && TR) add(T::CornerInside, D::TopLeft, D::Top, i + 1, j);
                if (T_ && R && !TR) add(T::CornerInside, D::BotLeft, D::Top, i + 1, j - 1);
                if (!R && !BR && !B) add(T::Corner, D::BotRight, D::Top, i, j);
                if (!B && !BR && R) add(T::Straight, D::BotRight, D::Right, i, j);
            } else {
                if (T_ && L && !TL) add(T::CornerInside, D::TopLeft, D::Top, i, j);
                if (T_ && R && !TR) add(T::CornerInside, D::TopRight, D::Top, i, j);
            }
        }
    return out;
}

}  // namespace zb
