/*
 * Appends simple solids to a mesh as flat-coloured triangles. Each shape computes its corners in
 * local space, vertex() passes them through the current transform and stores them, and triangle()
 * picks the winding from a point known to lie inside the shape. The shapes can therefore list
 * corners in either turning direction. Vertices are repeated between neighbouring faces so that
 * each face can carry a colour of its own.
 */
#include "meta/PetMeshes.h"

#include <cmath>

namespace zb {

// The three arrays grow together, so an index returned here fits all of them. The transform is
// applied now; changing it later does not move what was already added.
int32_t MeshBuilder::vertex(Vector3 local, Color32 c) {
    mesh_.vertices.push_back(transform.MultiplyPoint3x4(local));
    mesh_.colors32.push_back(c);
    mesh_.uv.push_back({0, 0});
    return static_cast<int32_t>(mesh_.vertices.size()) - 1;
}

// The vertices are already transformed, so `inside` is transformed too before the comparison. With
// corners (0,0,0), (1,0,0), (0,0,1) and inside (0,-1,0), the cross product is (0,-1,0) and the dot
// product is -1, so the last two corners are swapped and the normal points up.
void MeshBuilder::triangle(int32_t a, int32_t b, int32_t c, Vector3 inside) {
    const Vector3 pa = mesh_.vertices[static_cast<size_t>(a)];
    const Vector3 pb = mesh_.vertices[static_cast<size_t>(b)];
    const Vector3 pc = mesh_.vertices[static_cast<size_t>(c)];
    const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
    if (n.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole's sliver)
    const Vector3 centre = (pa + pb + pc) / 3.0f;
    const Vector3 in = transform.MultiplyPoint3x4(inside);
    if (Vector3::Dot(n, centre - in) >= 0.0f)
        mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
    else
        mesh_.triangles.insert(mesh_.triangles.end(), {a, c, b});
}

void MeshBuilder::Ellipsoid(Vector3 centre, Vector3 radii, Color32 colour, int32_t segments, int32_t rings) {
    Ellipsoid(
        centre, radii, [colour](Vector3) { return colour; }, segments, rings);
}

void MeshBuilder::Ellipsoid(Vector3 centre, Vector3 radii, const Paint& paint, int32_t segments, int32_t rings) {
    // Faces are coloured by their own first vertex, so each quad's colour comes from its middle direction.
    auto at = [&](float lat, float lon) {
        return Vector3{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
    };
    // Rings run from the top pole to the bottom one. With 10 segments and 6 rings there are 60
    // quads; the 10 at each pole lose one of their two triangles as degenerate, which leaves 100
    // triangles.
    for (int32_t i = 0; i < rings; ++i) {
        const float lat0 = Mathf::PI * (0.5f - static_cast<float>(i) / static_cast<float>(rings));
        const float lat1 = Mathf::PI * (0.5f - static_cast<float>(i + 1) / static_cast<float>(rings));
        for (int32_t j = 0; j < segments; ++j) {
            const float lon0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float lon1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(segments);
            // The paint gets the direction before the radii stretch it, so its thresholds mean the
            // same on a long body as on a round one.
            const Color32 c = paint(at((lat0 + lat1) * 0.5f, (lon0 + lon1) * 0.5f));
            auto p = [&](float lat, float lon) { return centre + Vector3::Scale(at(lat, lon), radii); };
            const int32_t a = vertex(p(lat0, lon0), c), b = vertex(p(lat0, lon1), c), d = vertex(p(lat1, lon0), c),
                          e = vertex(p(lat1, lon1), c);
            triangle(a, b, e, centre);
            triangle(a, e, d, centre);
        }
    }
}

void MeshBuilder::Tube(Vector3 a, Vector3 b, float ra, float rb, Color32 colour, int32_t segments) {
    const Vector3 axis = (b - a).normalized();
    // The cross product with up shrinks to nothing as the tube nears vertical, so from |y| = 0.9
    // the right axis is used instead. A leg pointing straight down, axis (0,-1,0), takes that
    // path. The ends must lie apart, or there is no axis.
    Vector3 side =
        std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()) : Vector3::Cross(axis, Vector3::right());
    side = side.normalized();
    const Vector3 other = Vector3::Cross(axis, side).normalized();
    const Vector3 mid = (a + b) * 0.5f;
    auto ring = [&](Vector3 c, float r, float ang) { return c + (side * std::cos(ang) + other * std::sin(ang)) * r; };
    const int32_t ca = vertex(a, colour), cb = vertex(b, colour);
    for (int32_t j = 0; j < segments; ++j) {
        const float t0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const float t1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(segments);
        const int32_t a0 = vertex(ring(a, ra, t0), colour), a1 = vertex(ring(a, ra, t1), colour);
        const int32_t b0 = vertex(ring(b, rb, t0), colour), b1 = vertex(ring(b, rb, t1), colour);
        // The side's inside point lies on the axis beside the face, so tapered tubes turn their faces right too.
        const Vector3 sideCentre = (ring(a, ra, t0) + ring(b, rb, t1)) * 0.5f;
        const float along = Vector3::Dot(sideCentre - a, axis);
        const Vector3 inside = a + axis * along;
        if (ra > 0.0f) triangle(a0, a1, b1, inside);
        if (rb > 0.0f)
            triangle(a0, b1, b0, inside);
        else
            triangle(a0, a1, b0, inside);
        // Each end is closed by a fan around its centre vertex; an end of radius 0 is a point and
        // needs none.
        if (ra > 0.0f) triangle(ca, a0, a1, mid);
        if (rb > 0.0f) triangle(cb, b0, b1, mid);
    }
}

void MeshBuilder::Box(Vector3 c, Vector3 h, Color32 colour) {
    const Vector3 corner[8] = {{c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
                               {c.x + h.x, c.y + h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z - h.z},
                               {c.x - h.x, c.y - h.y, c.z + h.z}, {c.x + h.x, c.y - h.y, c.z + h.z},
                               {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z}};
    // Each face lists its corners around the edge, so that the diagonal from the first to the
    // third splits it into two triangles. Skipping across would leave a hole.
    const int32_t faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces) {
        const int32_t v0 = vertex(corner[f[0]], colour), v1 = vertex(corner[f[1]], colour),
                      v2 = vertex(corner[f[2]], colour), v3 = vertex(corner[f[3]], colour);
        triangle(v0, v1, v2, c);
        triangle(v0, v2, v3, c);
    }
}

void MeshBuilder::Disc(Vector3 centre, float radius, Color32 colour, int32_t segments, bool both) {
    const int32_t mid = vertex(centre, colour);
    for (int32_t j = 0; j < segments; ++j) {
        const float t0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const float t1 = 2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(segments);
        const int32_t a = vertex(centre + Vector3{std::cos(t0), 0, std::sin(t0)} * radius, colour);
        const int32_t b = vertex(centre + Vector3{std::cos(t1), 0, std::sin(t1)} * radius, colour);
        // A flat disc has no inside, so a point one unit below stands in for it and turns the face
        // up; the point above gives the underside from the same vertices.
        triangle(mid, a, b, centre - Vector3{0, 1, 0});
        if (both) triangle(mid, a, b, centre + Vector3{0, 1, 0});
    }
}

std::shared_ptr<Mesh> MeshBuilder::Make(const std::function<void(MeshBuilder&)>& build, const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    MeshBuilder b(*mesh);
    build(b);
    // The bounds must come after the build, when the vertices are all there.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace zb
