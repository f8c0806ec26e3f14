// A kind of tile whose removal counts, with a weight, towards the progress that the dynamic difficulty
// measures.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::DifficultyGoal final : TableRecord<Constants::DifficultyGoal> {
    int32_t id =
        0;  // tile-object id of the tiles that count; TILE_OBJECT_BG2_COLLECT1x1 stands for all ALL_BG2_COLLECTS
    int32_t type = 0;     // the parameter a counted tile must carry; 0 counts any (ignored for id 150)
    double weight = 0.0;  // progress credited per unit of a removed tile's value

    DifficultyGoal() = default;
    DifficultyGoal(int32_t id, int32_t type, double weight) { AssignFields(id, type, weight); }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &DifficultyGoal::id), Field("type", &DifficultyGoal::type),
                          Field("weight", &DifficultyGoal::weight)};
    }
};

extern template class TableRecord<Constants::DifficultyGoal>;

}  // namespace zb
