// One row of the pet collect progression (loaded and carried; nothing in play reads its figures).
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::PetsProgCollectInfo final : TableRecord<Constants::PetsProgCollectInfo> {
    int32_t amount = 0;  // a rescued-pet count
    int32_t feedCost = 0;
    int32_t rewardCoins = 0;
    double rewardCoef = 0.0;

    PetsProgCollectInfo() = default;
    PetsProgCollectInfo(int32_t amount, int32_t feedCost, int32_t rewardCoins, double rewardCoef) {
        AssignFields(amount, feedCost, rewardCoins, rewardCoef);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("amount", &PetsProgCollectInfo::amount),
                          Field("feedCost", &PetsProgCollectInfo::feedCost),
                          Field("rewardCoins", &PetsProgCollectInfo::rewardCoins),
                          Field("rewardCoef", &PetsProgCollectInfo::rewardCoef)};
    }
};

extern template class TableRecord<Constants::PetsProgCollectInfo>;

}  // namespace zb
