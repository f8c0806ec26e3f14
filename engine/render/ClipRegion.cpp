/*
 * Keeps a live list of clip regions and collects the outlines that apply to an object by walking
 * from it up through its parents.
 */
#include "engine/render/ClipRegion.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveInstances.h"

namespace zb {
namespace {

const std::vector<ClipRegion*>& registry() {
    return LiveInstances<ClipRegion>::All();
}

}  // namespace

ClipRegion::ClipRegion() {
    LiveInstances<ClipRegion>::Enlist(this);
}

ClipRegion::~ClipRegion() {
    LiveInstances<ClipRegion>::Remove(this);
}

ClipShape ClipRegion::shape() const {
    const GameObject* f = frame.get();
    if (!f) f = gameObject();
    return ClipShape::Rectangle(f ? f->localToWorldMatrix() : Matrix4x4::identity(), rect);
}

// Adds to `out` without clearing it, the object's own regions first and those of the topmost
// ancestor last.
void ClipRegion::AddClipsFor(const GameObject& owner, std::vector<ClipShape>& out) {
    // Spares the walk up the parents when there is nothing to find.
    if (registry().empty()) return;
    for (const GameObject* g = &owner; g; g = g->parent())
        for (const ClipRegion* r : registry())
            if (r->alive() && r->gameObject() == g && r->isActiveAndEnabled()) out.push_back(r->shape());
}

}  // namespace zb
