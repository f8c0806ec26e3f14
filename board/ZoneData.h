// The board's zone records: a zone kind and its squares, as the level gives them.
#pragma once

#include <cstdint>
#include <vector>

namespace zb {

struct ZoneItem {
    int32_t x = 0;
    int32_t y = 0;
};

struct ZoneData {
    int32_t type = 0;
    std::vector<ZoneItem> items;
};

}  // namespace zb
