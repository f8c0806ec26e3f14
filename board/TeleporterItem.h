// The board's teleporter record: falling pieces entering (fromX, fromY) reappear at (toX, toY).
#pragma once

#include <cstdint>

namespace zb {

struct TeleporterItem {
    int32_t fromX = 0;
    int32_t fromY = 0;
    int32_t toX = 0;
    int32_t toY = 0;
};

}  // namespace zb
