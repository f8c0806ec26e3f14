// One row of the pet progression: the prices, rewards and happiness of the paid pet actions up to a number of
// rescued pets.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::PetsProgInfo final : TableRecord<Constants::PetsProgInfo> {
    int32_t amount = 0;         // rescued pets up to which the row applies
    int32_t numActions = 0;     // portions of MAX_PET_HAPPINESS; one portion is MAX_PET_HAPPINESS / numActions
    int32_t actionCost = 0;     // crackers for one paid action
    int32_t rewardCoins = 0;    // coin reward of a paid action, varied by a tenth
    int32_t plusHappiness = 0;  // happiness a paid action adds

    PetsProgInfo() = default;
    PetsProgInfo(int32_t amount, int32_t numActions, int32_t actionCost, int32_t rewardCoins, int32_t plusHappiness) {
        AssignFields(amount, numActions, actionCost, rewardCoins, plusHappiness);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("amount", &PetsProgInfo::amount), Field("numActions", &PetsProgInfo::numActions),
                          Field("actionCost", &PetsProgInfo::actionCost),
                          Field("rewardCoins", &PetsProgInfo::rewardCoins),
                          Field("plusHappiness", &PetsProgInfo::plusHappiness)};
    }
};

extern template class TableRecord<Constants::PetsProgInfo>;

}  // namespace zb
