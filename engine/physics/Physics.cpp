/*
 * Answers ray queries by testing the registered colliders one after another; the single-hit query
 * takes the front of the sorted full result.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace zb {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Collider::All()) {
        if (!c->gameObject() || !c->isActiveAndEnabled()) continue;
        const int32_t layer = c->gameObject()->layer();
        // The range test comes first because shifting a 32-bit mask by a negative count or by 32
        // is undefined.
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
    }
    // Stable, so hits at equal distance keep the collider list's order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace zb
