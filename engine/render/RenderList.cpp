/*
 * Collects draw items and returns them, and the cameras, in drawing order. Sort reorders the
 * stored list itself, while ItemsFor builds a separate order for one camera. The pointers handed
 * out refer to the stored elements, so adding or sorting items can leave item pointers dangling or
 * on a different item.
 */
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/render/ClipRegion.h"
#include "engine/scene/GameObject.h"

namespace zb {

DrawItem& RenderList::Add(DrawItem item) {
    // The rising number settles ties in the sorts, so equal items draw in the order they were
    // added.
    item.sequence = next_++;
    if (item.owner) ClipRegion::AddClipsFor(*item.owner, item.clips);
    items_.push_back(std::move(item));
    return items_.back();
}

void RenderList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Greater depth comes first, so nearer items are drawn over farther ones.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

std::vector<const DrawItem*> RenderList::ByOwnerName(const std::string& name) const {
    std::vector<const DrawItem*> out;
    for (const DrawItem& d : items_)
        if (d.owner && d.owner->name() == name) out.push_back(&d);
    return out;
}

std::vector<const CameraView*> RenderList::CamerasInOrder() const {
    std::vector<const CameraView*> out;
    out.reserve(cameras_.size());
    for (const CameraView& c : cameras_) out.push_back(&c);
    // Cameras of equal depth keep their stored order.
    std::stable_sort(out.begin(), out.end(),
                     [](const CameraView* a, const CameraView* b) { return a->depth < b->depth; });
    return out;
}

std::vector<const DrawItem*> RenderList::ItemsFor(const CameraView& view) const {
    struct Keyed {
        const DrawItem* item;
        float distance;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items_.size());
    for (const DrawItem& d : items_) {
        if (!view.Sees(d.layer)) continue;
        // The distance is worked out once per item, from its sort centre taken to world and then
        // camera space. The layer only decides visibility here, not order.
        keyed.push_back({&d, view.worldToCamera.MultiplyPoint3x4(d.world.MultiplyPoint3x4(d.sortCenter)).z});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.item->sequence < b.item->sequence;
    });
    std::vector<const DrawItem*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.item);
    return out;
}

}  // namespace zb
