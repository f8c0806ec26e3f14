/*
 * Builds the mask's mesh from the source's triangles, while size and anchor decide just its
 * bounds. Build finds or adds the mesh filter and refills its mesh through FillMesh. ReshapeBounds
 * moves the object, stores the new size and builds again. Component lookups are cached in handles
 * and repeated while a handle is empty.
 */
#include "sprites/UIMaskMesh.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace zb {

MeshFilter* UIMaskMesh::ThisMeshFilter() {
    if (!thisMeshFilter_) thisMeshFilter_ = Handle<MeshFilter>(GetComponent<MeshFilter>());
    return thisMeshFilter_.get();
}

BoxCollider* UIMaskMesh::ThisBoxCollider() {
    if (!thisBoxCollider_) thisBoxCollider_ = Handle<BoxCollider>(GetComponent<BoxCollider>());
    return thisBoxCollider_.get();
}

Mesh& UIMaskMesh::FillMesh(Mesh& mesh) const {
    if (!sharedMesh) {
        LogWarning("UIMaskMesh (" + (gameObject() ? gameObject()->name() : std::string()) +
                   "): no source mesh, so the mask is left as it was");
        return mesh;
    }
    const Vector2 f = AnchorFraction(static_cast<int32_t>(anchor));
    const Vector3 o{-f.x * size.x, -f.y * size.y, 0};
    // From a copy, so a mask whose source is its own mesh reads the source as it was.
    const Mesh source = *sharedMesh;
    std::vector<Vector3> positions = source.vertices;
    for (Vector3& p : positions) p.z -= depth;
    mesh.Clear();
    mesh.SetVertices(positions);
    mesh.SetUVs(std::vector<Vector2>(positions.size()));
    mesh.SetTriangles(source.triangles);
    const Vector3 hi = o + Vector3{size.x, size.y, 0};
    // Set from the rectangle, not the vertices: size (2, 4) with an anchor fraction of (0.5, 0.5)
    // gives o = (-1, -2) and extents (1, 2).
    mesh.bounds.center = (o + hi) * 0.5f;
    mesh.bounds.extents = (hi - o) * 0.5f;
    return mesh;
}

void UIMaskMesh::Build() {
    MeshFilter* f = ThisMeshFilter();
    if (!f) {
        f = gameObject()->AddComponent<MeshFilter>();
        thisMeshFilter_ = Handle<MeshFilter>(f);
    }
    if (!f->mesh) f->mesh = std::make_shared<Mesh>(gameObject()->name());
    FillMesh(*f->mesh);
}

void UIMaskMesh::OnDestroy() {
    if (MeshFilter* f = ThisMeshFilter()) f->mesh.reset();
}

void UIMaskMesh::ReshapeBounds(Vector3 dMin, Vector3 dMax) {
    const Vector3 s{size.x, size.y, 0};
    const Vector2 f = AnchorFraction(static_cast<int32_t>(anchor));
    const Vector3 om{-f.x * s.x, -f.y * s.y, 0};
    const Vector3 n = s + dMax - dMin;
    // Scales the corner offset with the size; a zero side would divide by zero. For s.x = 2, om.x
    // = -1, dMin.x = 0 and dMax.x = 2, n.x is 4 and nm.x is -2. The object then moves by 1, which
    // leaves the left edge in place.
    const Vector3 nm{Mathf::Approximately(s.x, 0.0f) ? 0.0f : n.x * om.x / s.x,
                     Mathf::Approximately(s.y, 0.0f) ? 0.0f : n.y * om.y / s.y, 0};
    Vector3 at = om + dMin - nm;
    at.z = 0;
    gameObject()->setPosition(gameObject()->TransformPoint(at));
    size = {n.x, n.y};
    Build();
}

}  // namespace zb
