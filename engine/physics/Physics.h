// Ray queries against the colliders in the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace zb {

class Physics {
  public:
    static constexpr float kInfinity = 3.4028235e38f;
    // The nearest hit among active colliders on the layers of `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = ~0u);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = ~0u);
};

}  // namespace zb
