// The values the level's board is built from, written through GameFlowServices::SetBoardStart (by the start window,
// and by start-up for level 1) before the level scene loads: the level set, the level, the try number for the
// difficulty tuning (-1 for none) and the boosters to place at the start. The board's initializer reads them, under
// its own names for the same values, when it builds the level.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/Level.h"
#include "config/LevelSet.h"

namespace zb {

struct LevelStartValues {
    static inline std::shared_ptr<Constants::LevelSet> LEVEL_SET;
    static inline std::shared_ptr<Constants::Level> LEVEL;
    static inline int32_t CURRENT_TRY = -1;
    static inline std::vector<int32_t> BOOSTERS;

    static void Clear() {
        LEVEL_SET.reset();
        LEVEL.reset();
        CURRENT_TRY = -1;
        BOOSTERS.clear();
    }
};

}  // namespace zb
