// A convex outline that cuts what an item draws: the item keeps either what lies inside it (a scroll area's
// rectangle, a stencil mask's inside) or what lies outside it (the hole a mask punches). The outline lives in a plane
// of its own; a point is tested by taking it into that plane and ignoring the depth there, so the cut reaches along
// the plane's z axis (the view axis for masks, which are taken into camera space).
#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace zb {

struct ClipShape {
    Matrix4x4 worldToLocal;        // world point -> the outline's plane (x, y used)
    std::vector<Vector2> polygon;  // convex, either winding; fewer than three corners cover nothing
    bool inside = true;            // keep the part inside (true) or the part outside (false)
    bool projective = false;       // divide x and y by z after the transform (a perspective camera's view)

    // The rectangle `r` in the plane of `localToWorld` (a clip region's object).
    static ClipShape Rectangle(const Matrix4x4& localToWorld, Rect r, bool inside = true);
    // The point in the outline's plane.
    Vector2 ToPlane(Vector3 world) const;
    // Whether the point lies inside the outline (on the edge counts as inside).
    bool Contains(Vector3 world) const;
};

}  // namespace zb
