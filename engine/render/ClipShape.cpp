/*
 * Tests points against a convex outline by taking them into its plane and checking which side of
 * each edge they fall on.
 */
#include "engine/render/ClipShape.h"

#include <cmath>

namespace zb {

ClipShape ClipShape::Rectangle(const Matrix4x4& localToWorld, Rect r, bool inside) {
    ClipShape s;
    s.worldToLocal = localToWorld.inverse();
    s.polygon = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    s.inside = inside;
    return s;
}

Vector2 ClipShape::ToPlane(Vector3 world) const {
    const Vector3 p = worldToLocal.MultiplyPoint3x4(world);
    if (!projective) return {p.x, p.y};
    // Depths within 1e-6 of zero become +1e-6, so the division below stays finite.
    const float z = std::fabs(p.z) > 1e-6f ? p.z : 1e-6f;
    return {p.x / z, p.y / z};
}

bool ClipShape::Contains(Vector3 world) const {
    const size_t n = polygon.size();
    if (n < 3) return false;
    const Vector2 p = ToPlane(world);
    float sign = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line has no side there; the first non-zero side sets the sign the
        // others must match, for either winding.
        if (c == 0.0f) continue;
        if (sign == 0.0f) sign = c;
        if ((c > 0.0f) != (sign > 0.0f)) return false;
    }
    return true;
}

}  // namespace zb
