// Colliders for ray tests only (no dynamics): a 3D box in the object's local space and a 2D box in the object's
// plane. Physics::Raycast (engine/physics/Physics.h) tests every active one; the interface hit test builds on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace zb {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;
};

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;
    // The nearest entry point of the ray within `maxDistance`; a ray starting inside enters at distance 0.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // World-space axis-aligned bounds.
    virtual Bounds bounds() const = 0;
    // Every collider in existence (active or not), in creation order.
    static const std::vector<Collider*>& All();
};

class BoxCollider : public Collider {
  public:
    Vector3 center;
    Vector3 size = Vector3::one();
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Bounds bounds() const override;
};

// A rectangle in the object's x-y plane (offset and size in local units); rays meet it where they cross that plane.
class BoxCollider2D : public Collider {
  public:
    Vector2 offset;
    Vector2 size = Vector2::one();
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Bounds bounds() const override;
};

}  // namespace zb
