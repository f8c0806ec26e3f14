/*
 * Looks up tile ids in the catalogue tables and gives callers a plain default where there is no
 * record.
 */
#include "board/TileCatalogue.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>

#include "engine/base/Log.h"

namespace zb {

const Constants::MainTileObject* TileCatalogue::Find(int32_t id) {
    // Shared by both failure paths, so an id logged as unreadable is not logged again as missing.
    static std::set<int32_t> reported;
    try {
        auto table = Constants::getMAIN_TILE_OBJECTS();
        // A null table and an empty record both fall through to the warning below.
        if (table)
            if (const auto* rec = table->Find(id); rec && *rec) return rec->get();
    } catch (const std::exception& e) {
        if (reported.insert(id).second)
            LogError(std::string("TileCatalogue: the tile-object catalogue cannot be read: ") + e.what());
        return nullptr;
    }
    if (reported.insert(id).second)
        LogWarning("TileCatalogue: tile id " + std::to_string(id) + " is not in the catalogue");
    return nullptr;
}

int32_t TileCatalogue::TileType(int32_t id) {
    const auto* rec = Find(id);
    return rec ? rec->tileType : 0;
}

// A null list counts as holding no ids.
bool TileCatalogue::IsBg2Collect(int32_t id) {
    const Constants::IntList all = Constants::getALL_BG2_COLLECTS();
    return all && std::find(all->begin(), all->end(), id) != all->end();
}

}  // namespace zb
