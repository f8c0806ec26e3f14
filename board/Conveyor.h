// The board's conveyor records (the table's Constants::Conveyor is copied into these by the level import): a belt's
// squares in the order tiles travel, each with the square its tile is carried to.
#pragma once

#include <cstdint>
#include <vector>

namespace zb {

struct ConveyorItem {
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0;  // a table DIRECTION_* code
    bool connection = false;
    int32_t connectionX = 0;
    int32_t connectionY = 0;
};

struct Conveyor {
    bool isContinuous = true;
    std::vector<ConveyorItem> items;

    // The first item on (x, y), or null.
    const ConveyorItem* GetItemByCoords(int32_t x, int32_t y) const {
        for (const ConveyorItem& i : items)
            if (i.x == x && i.y == y) return &i;
        return nullptr;
    }
    // The item before `current`, the belt walked as a ring; `current` itself when it is not on this belt.
    const ConveyorItem& GetPreviousItem(const ConveyorItem& current) const {
        for (size_t k = 0; k < items.size(); ++k)
            if (&items[k] == &current) return items[k == 0 ? items.size() - 1 : k - 1];
        return current;
    }
};

}  // namespace zb
