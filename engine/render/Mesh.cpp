/*
 * Maintains a mesh's arrays; bounds and colours do not follow the vertices until recomputed by a
 * call.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace zb {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors32.clear();
    normals.clear();
    tangents.clear();
    triangles.clear();
    bounds = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting at a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds.center = (lo + hi) * 0.5f;
    // Extents are half sizes: x from 2 to 6 gives centre 4 and extent 2.
    bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::SetAllColors(Color32 c) {
    colors32.assign(vertices.size(), c);
}

bool Mesh::IndicesValid() const {
    const auto n = static_cast<int32_t>(vertices.size());
    return std::all_of(triangles.begin(), triangles.end(), [n](int32_t i) { return i >= 0 && i < n; });
}

}  // namespace zb
