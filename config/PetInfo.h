// One pet of the cafe: its name, feeding delay, the band aids that rescue it and its accessories.
#pragma once

#include "config/Constants.h"
#include "config/PetAccessoryInfo.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::PetInfo final : TableRecord<Constants::PetInfo> {
    int32_t id = 0;         // the pet's id, positive
    TableText name;         // display name, shown as it is (not translated)
    int32_t feedDelay = 0;  // seconds from a paid action to the next feeding time
    // Level id of the main map -> stars needed there; kept in table order (the rescue window shows first..last).
    TableDict<int32_t> bandAids;
    TableList<RecordPtr<PetAccessoryInfo>> accessories;  // in display order

    PetInfo() = default;
    PetInfo(int32_t id, TableText name, int32_t feedDelay, TableDict<int32_t> bandAids,
            TableList<RecordPtr<PetAccessoryInfo>> accessories) {
        AssignFields(id, name, feedDelay, bandAids, accessories);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &PetInfo::id), Field("name", &PetInfo::name),
                          Field("feedDelay", &PetInfo::feedDelay), Field("bandAids", &PetInfo::bandAids),
                          Field("accessories", &PetInfo::accessories)};
    }
};

extern template class TableRecord<Constants::PetInfo>;

}  // namespace zb
