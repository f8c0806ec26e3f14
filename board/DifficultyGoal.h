// The board's difficulty goal item (copied from the table's Constants::DifficultyGoal): a tile id, a param (0 for
// any) and a weight for the difficulty help.
#pragma once

#include <cstdint>

namespace zb {

struct DifficultyGoal {
    int32_t id = 0;
    int32_t type = 0;
    double weight = 0;
};

}  // namespace zb
