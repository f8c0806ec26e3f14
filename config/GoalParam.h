// One goal of a level: which tiles count and how many are wanted.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::GoalParam final : TableRecord<Constants::GoalParam> {
    int32_t id =
        0;  // tile-object id of the tiles that count; TILE_OBJECT_BG2_COLLECT1x1 stands for all ALL_BG2_COLLECTS
    int32_t type = 0;   // the parameter a counted tile must carry; 0 counts any (ignored for id 150)
    int32_t param = 0;  // how many such tiles are wanted; 0 makes an all-on-screen goal

    GoalParam() = default;
    GoalParam(int32_t id, int32_t type, int32_t param) { AssignFields(id, type, param); }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &GoalParam::id), Field("type", &GoalParam::type),
                          Field("param", &GoalParam::param)};
    }
};

extern template class TableRecord<Constants::GoalParam>;

}  // namespace zb
