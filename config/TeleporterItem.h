// One teleporter: pieces falling out of the entrance continue at the exit, and the other way up.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::TeleporterItem final : TableRecord<Constants::TeleporterItem> {
    int32_t fromX = 0;  // column of the entrance square
    int32_t fromY = 0;  // row of the entrance square
    int32_t toX = 0;    // column of the exit square
    int32_t toY = 0;    // row of the exit square

    TeleporterItem() = default;
    TeleporterItem(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) { AssignFields(fromX, fromY, toX, toY); }

    static constexpr auto Fields() {
        return std::tuple{Field("fromX", &TeleporterItem::fromX), Field("fromY", &TeleporterItem::fromY),
                          Field("toX", &TeleporterItem::toX), Field("toY", &TeleporterItem::toY)};
    }
};

extern template class TableRecord<Constants::TeleporterItem>;

}  // namespace zb
