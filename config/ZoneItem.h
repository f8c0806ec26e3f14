// One square of a zone.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::ZoneItem final : TableRecord<Constants::ZoneItem> {
    int32_t x = 0;  // column of the square
    int32_t y = 0;  // row of the square

    ZoneItem() = default;
    ZoneItem(int32_t x, int32_t y) { AssignFields(x, y); }

    static constexpr auto Fields() { return std::tuple{Field("x", &ZoneItem::x), Field("y", &ZoneItem::y)}; }
};

extern template class TableRecord<Constants::ZoneItem>;

}  // namespace zb
