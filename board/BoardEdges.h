// The outline pieces of a board shape (straight edges, outer and inner corners), from the cells that are present.
#pragma once

#include <cstdint>
#include <vector>

#include "board/SquareTile.h"

namespace zb {

struct EdgeInfo {
    enum class EdgeType : int32_t { Straight = 0, Corner = 1, CornerInside = 2 };
    EdgeType type = EdgeType::Straight;
    SquareTile::Direction pos = SquareTile::Direction::TopLeft;  // the quarter of the square
    SquareTile::Direction dir = SquareTile::Direction::Top;      // the way a straight piece runs
    int32_t x = 0;
    int32_t y = 0;
};

class BoardEdges {
  public:
    static bool hasTile(int32_t x, int32_t y, int32_t width, int32_t height, const std::vector<bool>& tiles);
    static std::vector<EdgeInfo> InitializeBoardBackground(const std::vector<bool>& tiles, int32_t width,
                                                           int32_t height);
};

}  // namespace zb
