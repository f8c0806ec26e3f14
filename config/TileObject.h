// One placed object in one square of one layer of a level: a catalogue id (or a placeholder) with its
// parameters and flags.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"
#include "config/TileObjectParam.h"

namespace zb {

struct Constants::TileObject final : TableRecord<Constants::TileObject> {
    int32_t id = 0;               // catalogue id, or TILE_OBJECT_EMPTY / _EMPTY_FALL_THROUGH / _NULL in the main layer
    int32_t param = 0;            // the tile's parameter, the object's own
    int32_t param2 = 0;           // the tile's second parameter
    bool generatedItem = false;   // main layer only: counts as a generated object
    bool preventShuffle = false;  // main layer only: the shuffle leaves this tile in place
    TableList<RecordPtr<TileObjectParam>> parameters;  // extra parameters of the placed object

    TileObject() = default;
    TileObject(int32_t id, int32_t param, int32_t param2, bool generatedItem, bool preventShuffle,
               TableList<RecordPtr<TileObjectParam>> parameters) {
        AssignFields(id, param, param2, generatedItem, preventShuffle, parameters);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &TileObject::id),
                          Field("param", &TileObject::param),
                          Field("param2", &TileObject::param2),
                          Field("generatedItem", &TileObject::generatedItem),
                          Field("preventShuffle", &TileObject::preventShuffle),
                          Field("parameters", &TileObject::parameters)};
    }
};

extern template class TableRecord<Constants::TileObject>;

}  // namespace zb
