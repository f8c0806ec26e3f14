// The rule by which extra objects enter a level's board: when, where, and which, in release order.
#pragma once

#include "config/Constants.h"
#include "config/GenerateItemsInfoItem.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::GenerateItemsInfo final : TableRecord<Constants::GenerateItemsInfo> {
    int32_t type = 0;       // GENERATE_ITEMS_TYPE_*: never, after custom delays, or to keep a number on screen
    int32_t typeParam = 0;  // with GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN: generated objects to keep on the board
    int32_t typeParam2 =
        0;  // with GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN: at most this many enter per move (0 or less: no limit)
    int32_t generateType = 0;                           // GENERATE_ITEMS_GENERATE_TYPE_*: where released items enter
    int32_t generateTypeParam1 = 0;                     // first column of the range places
    int32_t generateTypeParam2 = 0;                     // last column of the range places, included
    TableList<RecordPtr<GenerateItemsInfoItem>> items;  // the items in the order of their release

    GenerateItemsInfo() = default;
    GenerateItemsInfo(int32_t type, int32_t typeParam, int32_t typeParam2, int32_t generateType,
                      int32_t generateTypeParam1, int32_t generateTypeParam2,
                      TableList<RecordPtr<GenerateItemsInfoItem>> items) {
        AssignFields(type, typeParam, typeParam2, generateType, generateTypeParam1, generateTypeParam2, items);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("type", &GenerateItemsInfo::type),
                          Field("typeParam", &GenerateItemsInfo::typeParam),
                          Field("typeParam2", &GenerateItemsInfo::typeParam2),
                          Field("generateType", &GenerateItemsInfo::generateType),
                          Field("generateTypeParam1", &GenerateItemsInfo::generateTypeParam1),
                          Field("generateTypeParam2", &GenerateItemsInfo::generateTypeParam2),
                          Field("items", &GenerateItemsInfo::items)};
    }
};

extern template class TableRecord<Constants::GenerateItemsInfo>;

}  // namespace zb
