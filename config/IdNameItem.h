// A numeric code with its name: the record of the seven id-name tables.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::IdNameItem final : TableRecord<Constants::IdNameItem> {
    int32_t id = 0;  // the code; the record's key in its table
    TableText name;  // the code's name

    IdNameItem() = default;
    IdNameItem(int32_t id, TableText name) { AssignFields(id, name); }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &IdNameItem::id), Field("name", &IdNameItem::name)};
    }
};

extern template class TableRecord<Constants::IdNameItem>;

}  // namespace zb
