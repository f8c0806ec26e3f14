#include "engine/render/ClipRegion.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace zb {
namespace {

std::vector<ClipRegion*>& registry() {
    static std::vector<ClipRegion*> regions;
    return regions;
}

}  // namespace

ClipRegion::ClipRegion() {
    registry().push_back(this);
}

ClipRegion::~ClipRegion() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

ClipShape ClipRegion::shape() const {
    const GameObject* f = frame.get();
    if (!f) f = gameObject();
    return ClipShape::Rectangle(f ? f->localToWorldMatrix() : Matrix4x4::identity(), rect);
}

void ClipRegion::AddClipsFor(const GameObject& owner, std::vector<ClipShape>& out) {
    if (registry().empty()) return;
    for (const GameObject* g = &owner; g; g = g->parent())
        for (const ClipRegion* r : registry())
            if (r->alive() && r->gameObject() == g && r->isActiveAndEnabled()) out.push_back(r->shape());
}

}  // namespace zb
