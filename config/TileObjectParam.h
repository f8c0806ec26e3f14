// An extra parameter of a placed object: a position, an object id and a value; carried, not interpreted.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::TileObjectParam final : TableRecord<Constants::TileObjectParam> {
    int32_t x = 0;      // first coordinate of the position it names
    int32_t y = 0;      // second coordinate
    int32_t id = 0;     // an object id
    int32_t param = 0;  // a value

    TileObjectParam() = default;
    TileObjectParam(int32_t x, int32_t y, int32_t id, int32_t param) { AssignFields(x, y, id, param); }

    static constexpr auto Fields() {
        return std::tuple{Field("x", &TileObjectParam::x), Field("y", &TileObjectParam::y),
                          Field("id", &TileObjectParam::id), Field("param", &TileObjectParam::param)};
    }
};

extern template class TableRecord<Constants::TileObjectParam>;

}  // namespace zb
