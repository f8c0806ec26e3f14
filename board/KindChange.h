// The kind change of a board without moves: the pieces grouped by kind (the level's kinds only, in the order a
// kind is first met), the kind with the most pieces (the first of equals), and pieces of the other kinds drawn at
// random until that kind has three. The caller decides how the drawn pieces change.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardTile.h"

namespace zb {

struct KindChange {
    bool found = false;  // false: no piece of the level's kinds, nothing to change
    int32_t kind = 0;
    int32_t count = 0;  // pieces of `kind` once the drawn ones are changed
    std::vector<BoardTilePtr> tiles;

    static KindChange Plan(const std::vector<BoardTilePtr>& pieces, const std::vector<int32_t>& kinds);
};

}  // namespace zb
