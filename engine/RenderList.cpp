/*
 * Puts the frame's draw items in painting order and finds them by their owner's name.
 */
#include "engine/RenderList.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace zb {

void RenderList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

// The pointers lead into items_: Add or Clear can leave them dangling, and Sort can put other
// items under them.
std::vector<const DrawItem*> RenderList::ByOwnerName(const std::string& name) const {
    std::vector<const DrawItem*> out;
    for (const DrawItem& d : items_)
        if (d.owner && d.owner->name() == name) out.push_back(&d);
    return out;
}

}  // namespace zb
