// One booster (chosen before a level) or power-up (used during it): internal name, shop price, unlock level.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::PowerupItem final : TableRecord<Constants::PowerupItem> {
    int32_t id = 0;           // a POWERUP_* code
    TableText nameInternal;   // sent with the purchase's analytics event; never shown
    int32_t cost = 0;         // coins for one purchase of POWERUP_BUY_AMOUNT
    int32_t unlockLevel = 0;  // unlocked once the highest unlocked level id of the main map reaches it

    PowerupItem() = default;
    PowerupItem(int32_t id, TableText nameInternal, int32_t cost, int32_t unlockLevel) {
        AssignFields(id, nameInternal, cost, unlockLevel);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &PowerupItem::id), Field("nameInternal", &PowerupItem::nameInternal),
                          Field("cost", &PowerupItem::cost), Field("unlockLevel", &PowerupItem::unlockLevel)};
    }
};

extern template class TableRecord<Constants::PowerupItem>;

}  // namespace zb
