// One square of a conveyor belt and where its content goes.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::ConveyorItem final : TableRecord<Constants::ConveyorItem> {
    int32_t x = 0;          // column of the belt square
    int32_t y = 0;          // row of the belt square
    int32_t direction = 0;  // DIRECTION_*: the way the content leaves the square
    bool connection =
        false;  // true: the content goes to (connectionX, connectionY); false: to the side neighbour in direction
    int32_t connectionX = 0;  // column of the receiving square when connection is set
    int32_t connectionY = 0;  // row of the receiving square when connection is set

    ConveyorItem() = default;
    ConveyorItem(int32_t x, int32_t y, int32_t direction, bool connection, int32_t connectionX, int32_t connectionY) {
        AssignFields(x, y, direction, connection, connectionX, connectionY);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("x", &ConveyorItem::x),
                          Field("y", &ConveyorItem::y),
                          Field("direction", &ConveyorItem::direction),
                          Field("connection", &ConveyorItem::connection),
                          Field("connectionX", &ConveyorItem::connectionX),
                          Field("connectionY", &ConveyorItem::connectionY)};
    }
};

extern template class TableRecord<Constants::ConveyorItem>;

}  // namespace zb
