// One conveyor belt: its squares in the order of travel, a closed ring.
#pragma once

#include "config/Constants.h"
#include "config/ConveyorItem.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::Conveyor final : TableRecord<Constants::Conveyor> {
    TableList<RecordPtr<ConveyorItem>> items;  // the belt's squares in the order of travel

    Conveyor() = default;
    Conveyor(TableList<RecordPtr<ConveyorItem>> items) { AssignFields(items); }

    static constexpr auto Fields() { return std::tuple{Field("items", &Conveyor::items)}; }
};

extern template class TableRecord<Constants::Conveyor>;

}  // namespace zb
