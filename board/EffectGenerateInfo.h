// Where a matched group's special piece goes and which effect it carries.
#pragma once

#include <cstdint>

#include "board/BoardConstants.h"
#include "board/SquareTile.h"

namespace zb {

struct EffectGenerateInfo {
    SquareTile* square = nullptr;
    int32_t effectId = BoardConstants::TILE_EFFECT_NONE;
};

}  // namespace zb
