// One object that a level's generation rule releases, possibly several times in a row.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::GenerateItemsInfoItem final : TableRecord<Constants::GenerateItemsInfoItem> {
    int32_t delay = 0;   // with GENERATE_ITEMS_TYPE_CUSTOM_DELAY: moves after the previous release
    int32_t id = 0;      // tile-object id of the object to create
    int32_t param = 0;   // the created tile's parameter
    int32_t param2 = 0;  // the created tile's second parameter
    int32_t count = 0;   // releases in a row; below 1 counts as 1

    GenerateItemsInfoItem() = default;
    GenerateItemsInfoItem(int32_t delay, int32_t id, int32_t param, int32_t param2, int32_t count) {
        AssignFields(delay, id, param, param2, count);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("delay", &GenerateItemsInfoItem::delay), Field("id", &GenerateItemsInfoItem::id),
                          Field("param", &GenerateItemsInfoItem::param),
                          Field("param2", &GenerateItemsInfoItem::param2),
                          Field("count", &GenerateItemsInfoItem::count)};
    }
};

extern template class TableRecord<Constants::GenerateItemsInfoItem>;

}  // namespace zb
