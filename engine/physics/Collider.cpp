#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/LiveInstances.h"

namespace zb {
namespace {

const std::vector<Collider*>& registry() {
    return LiveInstances<Collider>::All();
}

Bounds worldBounds(const GameObject& g, Vector3 center, Vector3 half) {
    const Matrix4x4 m = g.localToWorldMatrix();
    Vector3 lo{3.4e38f, 3.4e38f, 3.4e38f}, hi{-3.4e38f, -3.4e38f, -3.4e38f};
    for (int i = 0; i < 8; ++i) {
        const Vector3 c{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                        center.z + ((i & 4) ? half.z : -half.z)};
        const Vector3 w = m.MultiplyPoint3x4(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The object's local axes in world space are too short, or too nearly parallel, to span the box: an object scaled to
// zero on an axis (a button tweened in from nothing) has no inverse transform, and nothing can hit it.
bool degenerate(Vector3 ax, Vector3 ay, Vector3 az) {
    const float lx = ax.magnitude(), ly = ay.magnitude(), lz = az.magnitude();
    if (lx < 1e-6f || ly < 1e-6f || lz < 1e-6f) return true;
    return std::fabs(Vector3::Dot(Vector3::Cross(ax, ay), az)) < 1e-6f * lx * ly * lz;
}

}  // namespace

Collider::Collider() {
    LiveInstances<Collider>::Enlist(this);
}

Collider::~Collider() {
    LiveInstances<Collider>::Remove(this);
}

const std::vector<Collider*>& Collider::All() {
    return registry();
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    GameObject* g = gameObject();
    if (!g) return false;
    const Matrix4x4 toWorld = g->localToWorldMatrix();
    if (degenerate(toWorld.MultiplyVector({1, 0, 0}), toWorld.MultiplyVector({0, 1, 0}),
                   toWorld.MultiplyVector({0, 0, 1})))
        return false;
    // In the box's local space the test is an axis-aligned one; distances are measured back in world space.
    const Matrix4x4 toLocal = g->worldToLocalMatrix();
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float t;
    if (!RayEntersBox(o, d, center - half, center + half, t)) return false;
    const Vector3 point = toWorld.MultiplyPoint3x4(o + d * t);
    const float dist = Vector3::Distance(ray.origin, point);
    if (dist > maxDistance) return false;
    hit = {const_cast<BoxCollider*>(this), point, dist};
    return true;
}

Bounds BoxCollider::bounds() const {
    if (!gameObject()) return {};
    return worldBounds(*gameObject(), center, {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f});
}

bool BoxCollider2D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    GameObject* g = gameObject();
    if (!g) return false;
    // Worked in world space: the rectangle needs only the object's x and y axes, so an object flattened along z
    // (which has no inverse transform) still has its rectangle.
    const Matrix4x4 m = g->localToWorldMatrix();
    const Vector3 origin = m.MultiplyPoint3x4({0, 0, 0});
    const Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    const Vector3 normal = Vector3::Cross(ax, ay);
    const float lx = ax.magnitude(), ly = ay.magnitude(), ln = normal.magnitude();
    if (lx < 1e-6f || ly < 1e-6f || ln < 1e-6f * lx * ly) return false;
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-9f * ln) return false;
    const float t = Vector3::Dot(origin - ray.origin, normal) / facing;
    if (t < 0.0f || t > maxDistance) return false;
    const Vector3 point = ray.GetPoint(t);
    // The point in the object's (possibly skewed) x-y axes.
    const Vector3 d = point - origin;
    const float xx = Vector3::Dot(ax, ax), xy = Vector3::Dot(ax, ay), yy = Vector3::Dot(ay, ay);
    const float dx = Vector3::Dot(ax, d), dy = Vector3::Dot(ay, d);
    const float det = xx * yy - xy * xy;
    const float u = (dx * yy - dy * xy) / det, v = (dy * xx - dx * xy) / det;
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (u < offset.x - hx || u > offset.x + hx || v < offset.y - hy || v > offset.y + hy) return false;
    hit = {const_cast<BoxCollider2D*>(this), point, t};
    return true;
}

Bounds BoxCollider2D::bounds() const {
    if (!gameObject()) return {};
    return worldBounds(*gameObject(), {offset.x, offset.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0});
}

}  // namespace zb
