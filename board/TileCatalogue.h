// The board's safe reading of the tile-object catalogue: a record by id, or null (with one log line per missing id)
// when the id is not in the catalogue or the catalogue cannot be read. Table data reaches the board unchecked.
#pragma once

#include <cstdint>

#include "config/Constants.h"
#include "config/MainTileObject.h"

namespace zb {

class TileCatalogue {
  public:
    static const Constants::MainTileObject* Find(int32_t id);
    // The flags of a kind, 0 for an unknown id.
    static int32_t TileType(int32_t id);
    static bool IsBg2Collect(int32_t id);
};

}  // namespace zb
