// A difficulty code with its name and a count of tries.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::DifficultyItem final : TableRecord<Constants::DifficultyItem> {
    int32_t id = 0;     // the difficulty code; the record's key in DIFFICULTIES
    TableText name;     // the difficulty's name
    int32_t tries = 0;  // a count of tries (carried only)

    DifficultyItem() = default;
    DifficultyItem(int32_t id, TableText name, int32_t tries) { AssignFields(id, name, tries); }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &DifficultyItem::id), Field("name", &DifficultyItem::name),
                          Field("tries", &DifficultyItem::tries)};
    }
};

extern template class TableRecord<Constants::DifficultyItem>;

}  // namespace zb
