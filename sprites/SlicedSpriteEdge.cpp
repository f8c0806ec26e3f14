/*
 * Draws a nine-slice with an extra ring of cells around its outside, in a fixed layout of 32
 * vertices. The first 16 are the inner grid and the last 16 a second grid for the ring. The static
 * functions fill positions, texture coordinates, indices and colours in arrays sized beforehand;
 * the sprite's own methods pass them its fields and commit the results. Updates reuse the arrays,
 * or run Build when these or the mesh are missing.
 */
#include "sprites/SlicedSpriteEdge.h"

namespace zb {

namespace {
constexpr size_t kVertices = 32;
// The inner nine-slice (its centre cell last) and the ring, whose inner corners are the grid's corners 0, 3, 12, 15.
constexpr int32_t kIndices[102] = {0,  4,  1,  1,  4,  5,  1,  5,  2,  2,  5,  6,  2,  6,  3,  3,  6,  7,  4,  8,  5,
                                   5,  8,  9,  6,  10, 7,  7,  10, 11, 8,  12, 9,  9,  12, 13, 9,  13, 10, 10, 13, 14,
                                   10, 14, 11, 11, 14, 15, 5,  9,  6,  6,  9,  10, 16, 20, 17, 17, 20, 0,  17, 0,  18,
                                   18, 0,  3,  18, 3,  19, 19, 3,  23, 20, 24, 0,  0,  24, 12, 3,  15, 23, 23, 15, 27,
                                   24, 28, 12, 12, 28, 29, 12, 29, 15, 15, 29, 30, 15, 30, 27, 27, 30, 31};
}  // namespace

bool SlicedSpriteEdge::SetSlicedSpriteGeomEdge(std::vector<Vector3>& positions, std::vector<Vector2>& uvs,
                                               size_t offset, Vector3& boundsCenter, Vector3& boundsExtents,
                                               const SpriteDefinition& def, Vector3 scale, Vector2 dimensions,
                                               Vector2 dimensionsEdge, Vector2 borderBottomLeft, Vector2 borderTopRight,
                                               SpriteAnchor anchor, float colliderOffsetZ, float colliderExtentZ) {
    boundsCenter = boundsExtents = Vector3::zero();
    if (def.positions.size() != 4 || def.uvs.size() != 4) return false;
    // Both grids must fit behind the offset; otherwise nothing is written and the bounds stay
    // zero.
    if (positions.size() < offset + kVertices || uvs.size() < offset + kVertices) return false;
    const Vector2 t = def.texelSize;
    const float W = dimensions.x * t.x, H = dimensions.y * t.y;
    const Vector2 o = sprite_geometry::AnchorOrigin(dimensions, static_cast<int32_t>(anchor), t);
    const float dx = def.positions[1].x - def.positions[0].x, dy = def.positions[2].y - def.positions[0].y;
    const Vector2 uv0 = def.uvs[0], duvx = def.uvs[1] - def.uvs[0], duvy = def.uvs[2] - def.uvs[0];
    const float bL = borderBottomLeft.x, bB = borderBottomLeft.y, bR = borderTopRight.x, bT = borderTopRight.y;
    // Used as local units directly, with no texel size applied, unlike dimensions.
    const float Ex = dimensionsEdge.x, Ey = dimensionsEdge.y;

    boundsCenter = {scale.x * (W / 2 + o.x), scale.y * (H / 2 + o.y), colliderOffsetZ};
    // The ring widens both sides equally, so it adds to the half-size and leaves the centre alone:
    // W 1 with Ex 0.05 gives 0.55 before scaling.
    boundsExtents = {scale.x * (Ex + W / 2), scale.y * (Ey + H / 2), colliderExtentZ};

    const float X[4] = {0, bL * dx, W - bR * dx, W}, Y[4] = {0, bB * dy, H - bT * dy, H};
    const float U[4] = {0, bL, 1 - bR, 1}, V[4] = {0, bB, 1 - bT, 1};
    const float XO[4] = {-Ex, 0, W, W + Ex}, YO[4] = {-Ey, 0, H, H + Ey};
    // The ring samples back into the source from its edge, up to half a border deep, so it mirrors
    // the outer part of the border. With bB and bT at 0.2, its outer rows read at 0.1 and 0.9 of
    // the height. CO does the same across the width.
    const Vector2 TO[4] = {uv0 + duvy * (bB / 2), uv0, uv0 + duvy, uv0 + duvy - duvy * (bT / 2)};
    const Vector2 CO[4] = {duvx * (bL / 2), Vector2{}, duvx, duvx - duvx * (bR / 2)};
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) {
            const size_t i = offset + 4 * r + c;
            positions[i] = Vector3::Scale({o.x + X[c], o.y + Y[r], 0}, scale);
            uvs[i] = uv0 + duvx * U[c] + duvy * V[r];
            // The ring's four inner vertices (21, 22, 25 and 26) are written to keep the layout
            // regular, but no triangle uses them.
            positions[i + 16] = Vector3::Scale({o.x + XO[c], o.y + YO[r], 0}, scale);
            uvs[i + 16] = TO[r] + CO[c];
        }
    return true;
}

void SlicedSpriteEdge::SetSlicedSpriteIndicesEdge(std::vector<int32_t>& indices, size_t offset, int32_t vStart,
                                                  const SpriteDefinition& def, bool borderOnly) {
    if (def.positions.size() != 4) return;
    size_t w = offset;
    for (size_t i = 0; i < 102; ++i) {
        // Entries 48 to 53 are the centre cell. Skipping them without advancing w closes the gap,
        // so 96 indices are written in a row.
        if (borderOnly && i >= 48 && i < 54) continue;
        // A list that is too short is filled as far as it goes.
        if (w >= indices.size()) return;
        indices[w++] = kIndices[i] + vStart;
    }
}

void SlicedSpriteEdge::SetSpriteColorsEdge(std::vector<Color32>& dest, size_t offset, size_t numVertices, Color c,
                                           bool premulAlpha) {
    FillColors(dest, offset, numVertices, c, premulAlpha);
}

void SlicedSpriteEdge::setDimensionsEdge(Vector2 d) {
    if (!sprite_geometry::Differs(d, dimensionsEdge_)) return;
    dimensionsEdge_ = d;
    UpdateVertices();
    UpdateCollider();
}

void SlicedSpriteEdge::SetGeometry() {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    SetSlicedSpriteGeomEdge(meshVertices, meshUvs, 0, boundsCenter, boundsExtents, *d, scale_, dimensions_,
                            dimensionsEdge_, {borderLeft, borderBottom}, {borderRight, borderTop}, anchor_,
                            ColliderOffsetZ(), ColliderExtentZ());
    // Vertices at one point make triangles without area, so such a frame shows nothing while the
    // array lengths stay the same.
    if (!d->IsPlainQuad())
        for (Vector3& p : meshVertices) p = Vector3::zero();
}

void SlicedSpriteEdge::SetIndices() {
    const SpriteDefinition* d = CurrentSprite();
    // The zero fill matters when the frame is not four-cornered: the index function then writes
    // nothing, and the zeros form empty triangles.
    meshIndices.assign(borderOnly_ ? 96 : 102, 0);
    if (d) SetSlicedSpriteIndicesEdge(meshIndices, 0, 0, *d, borderOnly_);
}

void SlicedSpriteEdge::SetColors(std::vector<Color32>& dest) const {
    // Without a collection the colour is used unpremultiplied.
    SetSpriteColorsEdge(dest, 0, kVertices, color_, collection_ && collection_->inst()->premultipliedAlpha);
}

void SlicedSpriteEdge::Build() {
    if (!CurrentSprite()) return;
    // The upgrade changes the size, scale and anchor, so it must precede SetGeometry.
    if (legacyMode) PermanentUpgradeLegacyMode();
    const SpriteDefinition* d = CurrentSprite();
    meshUvs.assign(kVertices, Vector2{});
    meshVertices.assign(kVertices, Vector3{});
    meshColors.assign(kVertices, Color32{});
    // Allocated for definitions that carry them, and left zero.
    meshNormals.assign(d->normals.empty() ? 0 : kVertices, Vector3{});
    meshTangents.assign(d->tangents.empty() ? 0 : kVertices, Vector4{});
    SetIndices();
    SetGeometry();
    SetColors(meshColors);
    PrepareMesh();
    CommitFullBuild();
}

void SlicedSpriteEdge::UpdateGeometryImpl() {
    if (meshVertices.empty() || !mesh) {
        Build();
        return;
    }
    SetGeometry();
    // The indices depend on the frame's corner count as well as the switch, so a change of frame
    // can alter them and they are sent again below.
    SetIndices();
    CommitShape();
    mesh->SetTriangles(meshIndices);
    CommitBounds();
    UpdateCollider();
}

void SlicedSpriteEdge::UpdateColorsImpl() {
    if (meshColors.empty() || !mesh) {
        Build();
        return;
    }
    SetColors(meshColors);
    mesh->SetColors(meshColors);
}

// Only the index list differs between the two states, 96 or 102 entries; the vertices in the mesh
// stay valid. With no mesh yet, Build picks up the switch later.
void SlicedSpriteEdge::UpdateIndices() {
    if (!mesh || !CurrentSprite()) return;
    SetIndices();
    mesh->SetTriangles(meshIndices);
}

}  // namespace zb
