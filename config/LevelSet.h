// How the boards of a set of levels are played and shown: the kind of board, the special-piece effects and the
// largest board of the set.
#pragma once

#include "config/Constants.h"
#include "config/LevelSetMap.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::LevelSet final : TableRecord<Constants::LevelSet> {
    int32_t id = 0;
    int32_t boardType = 0;    // a BOARD_TYPE_* code
    int32_t effectsType = 0;  // an EFFECTS_TYPE_* code
    int32_t maxWidth = 0;     // the widest board of the set, in squares
    int32_t maxHeight = 0;    // the highest board of the set, in squares
    TableDict<RecordPtr<LevelSetMap>> maps;

    LevelSet() = default;
    LevelSet(int32_t id, int32_t boardType, int32_t effectsType, int32_t maxWidth, int32_t maxHeight,
             TableDict<RecordPtr<LevelSetMap>> maps) {
        AssignFields(id, boardType, effectsType, maxWidth, maxHeight, maps);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &LevelSet::id),
                          Field("boardType", &LevelSet::boardType),
                          Field("effectsType", &LevelSet::effectsType),
                          Field("maxWidth", &LevelSet::maxWidth),
                          Field("maxHeight", &LevelSet::maxHeight),
                          Field("maps", &LevelSet::maps)};
    }
};

extern template class TableRecord<Constants::LevelSet>;

}  // namespace zb
