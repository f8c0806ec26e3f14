// One group of like pieces found by the match search: its tiles and squares in the order of the pattern's points
// (the first square is the anchor; for five in a line the third is the middle), the pieces the player's move
// brought in, the shape and the kind. The move board names it GameBoardMove::MatchedGroup.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardTile.h"
#include "board/SquareTile.h"

namespace zb {

struct MatchedGroup {
    std::vector<BoardTile*> group;
    std::vector<SquareTile*> groupTiles;
    std::vector<BoardTile*> movedTiles;
    int32_t type = 0;
    int32_t matchableParam = 0;
    int32_t size = 0;

    MatchedGroup() = default;
    MatchedGroup(std::vector<BoardTile*> tiles, std::vector<SquareTile*> squares, int32_t t,
                 std::vector<BoardTile*> moved)
        : group(std::move(tiles)), groupTiles(std::move(squares)), movedTiles(std::move(moved)), type(t) {
        matchableParam = group.empty() ? 0 : group.front()->param;
        size = static_cast<int32_t>(group.size());
    }
};

}  // namespace zb
