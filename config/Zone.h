// A typed set of squares of a level.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"
#include "config/ZoneItem.h"

namespace zb {

struct Constants::Zone final : TableRecord<Constants::Zone> {
    int32_t type = 0;                      // the kind of zone
    TableList<RecordPtr<ZoneItem>> items;  // the zone's squares

    Zone() = default;
    Zone(int32_t type, TableList<RecordPtr<ZoneItem>> items) { AssignFields(type, items); }

    static constexpr auto Fields() { return std::tuple{Field("type", &Zone::type), Field("items", &Zone::items)}; }
};

extern template class TableRecord<Constants::Zone>;

}  // namespace zb
