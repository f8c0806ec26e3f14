// One map of the game: its levels by level id and, in play order, as a list.
#pragma once

#include "config/Constants.h"
#include "config/Level.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::LevelSetMap final : TableRecord<Constants::LevelSetMap> {
    int32_t id = 0;                          // the map's id; MAP_MAIN is the main map
    TableDict<RecordPtr<Level>> levels;      // the levels by level id; once loaded, the index of `levelsList`
    TableList<RecordPtr<Level>> levelsList;  // the levels in play order

    LevelSetMap() = default;
    LevelSetMap(int32_t id, TableDict<RecordPtr<Level>> levels, TableList<RecordPtr<Level>> levelsList) {
        AssignFields(id, levels, levelsList);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &LevelSetMap::id), Field("levels", &LevelSetMap::levels),
                          Field("levelsList", &LevelSetMap::levelsList)};
    }
};

extern template class TableRecord<Constants::LevelSetMap>;

}  // namespace zb
