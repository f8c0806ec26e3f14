// One kind of object of the tile-object catalogue: the flags a board tile of it receives and its size.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::MainTileObject final : TableRecord<Constants::MainTileObject> {
    int32_t id = 0;             // the kind's id, in the id space of the TILE_OBJECT_* constants
    TableText name;             // the kind's name (carried only)
    int32_t objectType = 0;     // a code of the kind (carried only)
    int32_t tileType = 0;       // the TILE_SPECIAL_* flags that a board tile of this kind receives
    int32_t sizeX = 0;          // width in squares (read in the background-2 layer)
    int32_t sizeY = 0;          // height in squares (read in the background-2 layer)
    bool isMultitile = false;   // covers sizeX x sizeY squares (honoured in the background-2 layer)
    TableList<int32_t> layers;  // layer numbers (carried only)

    MainTileObject() = default;
    MainTileObject(int32_t id, TableText name, int32_t objectType, int32_t tileType, int32_t sizeX, int32_t sizeY,
                   bool isMultitile, TableList<int32_t> layers) {
        AssignFields(id, name, objectType, tileType, sizeX, sizeY, isMultitile, layers);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &MainTileObject::id),
                          Field("name", &MainTileObject::name),
                          Field("objectType", &MainTileObject::objectType),
                          Field("tileType", &MainTileObject::tileType),
                          Field("sizeX", &MainTileObject::sizeX),
                          Field("sizeY", &MainTileObject::sizeY),
                          Field("isMultitile", &MainTileObject::isMultitile),
                          Field("layers", &MainTileObject::layers)};
    }
};

extern template class TableRecord<Constants::MainTileObject>;

}  // namespace zb
