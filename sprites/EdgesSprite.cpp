/*
 * Builds sprite meshes whose vertices are cut from a four-corner frame by border fractions. The
 * base class runs the sequence of sizing arrays, filling indices, shape and colours, then
 * committing, while the subclasses supply the vertex positions and indices. Both subclasses start
 * from Measure, which turns the frame into an origin, a size and two texture axes. Partial updates
 * reuse the arrays of the last full build and fall back to Build when there are none.
 */
#include "sprites/EdgesSprite.h"

#include "engine/render/MeshRenderer.h"

namespace zb {

bool FrameCutSprite::Measure(const SpriteDefinition& def, Vector3 scale, SpriteAnchor anchor, float colliderOffsetZ,
                             float colliderExtentZ, Cut& cut, Vector3& boundsCenter, Vector3& boundsExtents) {
    // Cleared first, so a refused frame leaves empty bounds.
    boundsCenter = boundsExtents = Vector3::zero();
    if (def.positions.size() != 4 || def.uvs.size() != 4) return false;
    const Vector2 t = def.texelSize;
    cut.dx = def.positions[1].x - def.positions[0].x;
    cut.dy = def.positions[2].y - def.positions[0].y;
    // Size in texels, for the anchor lookup: a width of 2 with a texel of 0.01 gives 200. A zero
    // texel size gives 0 instead of dividing by it.
    const Vector2 px{t.x != 0.0f ? cut.dx / t.x : 0.0f, t.y != 0.0f ? cut.dy / t.y : 0.0f};
    const Vector2 o = sprite_geometry::AnchorOrigin(px, static_cast<int32_t>(anchor), t);
    cut.origin = {o.x, o.y, 0};
    cut.uv0 = def.uvs[0];
    // Kept as whole vectors, not just a width and a height, so a frame stored turned in its
    // texture still maps correctly.
    cut.duvx = def.uvs[1] - def.uvs[0];
    cut.duvy = def.uvs[2] - def.uvs[0];
    boundsCenter = {scale.x * (cut.dx / 2 + o.x), scale.y * (cut.dy / 2 + o.y), colliderOffsetZ};
    boundsExtents = {scale.x * cut.dx / 2, scale.y * cut.dy / 2, colliderExtentZ};
    return true;
}

void FrameCutSprite::SetGeometry() {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    SetSpriteGeom(*d);
    // Whether these arrays are empty was decided in Build from the definition. front() and back()
    // need a non-empty vertex array, and serve as opposite corners in both subclasses' vertex
    // order.
    if (!meshNormals.empty() || !meshTangents.empty())
        FillNormalsTangents(meshVertices, meshVertices.front(), meshVertices.back(), *d, meshNormals, meshTangents);
    // Comes after the normals, which need the real positions. With all vertices at one point the
    // triangles have no area, so nothing is drawn while the array sizes stay intact.
    if (!d->IsPlainQuad())
        for (Vector3& p : meshVertices) p = Vector3::zero();
}

void FrameCutSprite::Build() {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    if (legacyMode) {
        UpgradeLegacyAnchor();
        scale_ = Vector3::one();
    }
    const size_t n = VertexCount();
    meshUvs.assign(n, Vector2{});
    meshVertices.assign(n, Vector3{});
    meshColors.assign(n, Color32{});
    meshNormals.assign(d->normals.empty() ? 0 : n, Vector3{});
    meshTangents.assign(d->tangents.empty() ? 0 : n, Vector4{});
    SetIndices();
    SetGeometry();
    FillSpriteColor(meshColors, 0, n);
    PrepareMesh();
    CommitFullBuild();
}

void FrameCutSprite::UpdateGeometryImpl() {
    if (meshVertices.empty() || !mesh) {
        Build();
        return;
    }
    SetGeometry();
    CommitShape();
    CommitBounds();
    UpdateCollider();
}

void FrameCutSprite::UpdateColorsImpl() {
    if (meshColors.empty() || !mesh) {
        Build();
        return;
    }
    FillSpriteColor(meshColors, 0, VertexCount());
    mesh->SetColors(meshColors);
}

// Without a mesh there is nothing to refresh, since Build fills the indices itself.
void FrameCutSprite::UpdateIndices() {
    if (!mesh || !CurrentSprite()) return;
    SetIndices();
    mesh->SetTriangles(meshIndices);
}

void EdgesSprite::SetSpriteGeom(const SpriteDefinition& def) {
    Cut c;
    if (!Measure(def, scale_, anchor_, ColliderOffsetZ(), ColliderExtentZ(), c, boundsCenter, boundsExtents)) return;
    // Borders are fractions of the frame: with dx 2 and left and right borders of 0.25, X is 0,
    // 0.5, 1.5, 2 and FX is 0, 0.25, 0.75, 1. Vertices run row by row from the bottom, so row 1,
    // column 2 is vertex 6.
    const float Y[4] = {0, borderBottom * c.dy, c.dy - borderTop * c.dy, c.dy};
    const float X[4] = {0, borderLeft * c.dx, c.dx - borderRight * c.dx, c.dx};
    const float FY[4] = {0, borderBottom, 1 - borderTop, 1}, FX[4] = {0, borderLeft, 1 - borderRight, 1};
    for (size_t r = 0; r < 4; ++r)
        for (size_t col = 0; col < 4; ++col) {
            meshVertices[4 * r + col] = Vector3::Scale(c.origin + Vector3{X[col], Y[r], 0}, scale_);
            meshUvs[4 * r + col] = c.uv0 + c.duvy * FY[r] + c.duvx * FX[col];
        }
}

void EdgesSprite::SetIndices() {
    meshIndices = SlicedIndices16(true);
}

// Keeps only the rectangle inside the borders, with dx 2 and borders of 0.25 spanning 0.5 to 1.5.
// The bounds from Measure still cover the whole frame.
void OpaqueSprite::SetSpriteGeom(const SpriteDefinition& def) {
    Cut c;
    if (!Measure(def, scale_, anchor_, ColliderOffsetZ(), ColliderExtentZ(), c, boundsCenter, boundsExtents)) return;
    const float x0 = borderLeft * c.dx, x1 = c.dx - borderRight * c.dx;
    const float y0 = borderBottom * c.dy, y1 = c.dy - borderTop * c.dy;
    const float fx0 = borderLeft, fx1 = 1 - borderRight, fy0 = borderBottom, fy1 = 1 - borderTop;
    const Vector3 p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
    const float f[4][2] = {{fx0, fy0}, {fx1, fy0}, {fx0, fy1}, {fx1, fy1}};
    for (size_t i = 0; i < 4; ++i) {
        meshVertices[i] = Vector3::Scale(c.origin + p[i], scale_);
        meshUvs[i] = c.uv0 + c.duvx * f[i][0] + c.duvy * f[i][1];
    }
}

void OpaqueSprite::UpdateMaterial() {
    const SpriteDefinition* d = CurrentSprite();
    MeshRenderer* r = meshRenderer();
    if (!d || !r) return;
    // opaqueFrom_ remembers the frame material last applied, so repeated calls return early until
    // the frame's material, the renderer's own material or its shader changes.
    if (opaqueFrom_ == d->material && r->hasOwnMaterial() && r->sharedMaterial->shader() == kShader) return;
    r->sharedMaterial = d->material;
    r->material()->setShader(kShader);
    opaqueFrom_ = d->material;
}

}  // namespace zb
