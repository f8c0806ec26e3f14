#include "core/SmartRandomList.h"

#include "core/Utils.h"

namespace zb {

SmartRandomList::SmartRandomList(int32_t num) {
    for (int32_t i = 0; i < num; ++i) allIndices.push_back(i);
}

int32_t SmartRandomList::GetIndex() {
    if (currentIndices.size() == 1) {
        // The last index of a bag starts a new bag that lacks it, so it cannot come again next.
        const int32_t last = currentIndices.front();
        currentIndices.clear();
        for (int32_t index : allIndices) {
            if (index != last) currentIndices.push_back(index);
        }
        return last;
    }
    if (currentIndices.empty()) currentIndices = allIndices;
    if (currentIndices.empty()) return -1;
    return Utils::GetRandomItemAndRemove(currentIndices);
}

}  // namespace zb
