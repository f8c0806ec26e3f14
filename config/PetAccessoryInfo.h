// One accessory of a pet: its id within the pet, its price and the level that unlocks it.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::PetAccessoryInfo final : TableRecord<Constants::PetAccessoryInfo> {
    int32_t id = 0;     // the accessory's id within its pet
    TableText name;     // carried only
    int32_t cost = 0;   // price in coins
    int32_t level = 0;  // level id of the main map that unlocks it (unlocked once the highest unlocked is above)

    PetAccessoryInfo() = default;
    PetAccessoryInfo(int32_t id, TableText name, int32_t cost, int32_t level) { AssignFields(id, name, cost, level); }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &PetAccessoryInfo::id), Field("name", &PetAccessoryInfo::name),
                          Field("cost", &PetAccessoryInfo::cost), Field("level", &PetAccessoryInfo::level)};
    }
};

extern template class TableRecord<Constants::PetAccessoryInfo>;

}  // namespace zb
