/*
 * Builds and refreshes the mesh of a 4 by 4 vertex grid whose middle cell has its own size. The
 * static geometry function does the arithmetic on arrays the caller has already sized, and
 * SetGeometry feeds it the sprite's fields. Size setters go through UpdateVertices, which rewrites
 * the existing arrays or, when the arrays or the mesh are missing, runs Build. Build therefore has
 * to size every array before it calls SetGeometry.
 */
#include "sprites/ReverseSlicedSprite.h"

#include <algorithm>

namespace zb {

void ReverseSlicedSprite::setDimensions(Vector2 d) {
    if (!sprite_geometry::Differs(d, dimensions_)) return;
    dimensions_ = d;
    UpdateVertices();
    UpdateCollider();
}

void ReverseSlicedSprite::setCenterDimensions(Vector2 d) {
    if (!sprite_geometry::Differs(d, centerDimensions_)) return;
    centerDimensions_ = d;
    UpdateVertices();
    UpdateCollider();
}

void ReverseSlicedSprite::ReshapeBounds(Vector3 dMin, Vector3 dMax) {
    setDimensions(ReshapedSize(dimensions_, dMin, dMax));
}

bool ReverseSlicedSprite::SetReverseSlicedSpriteGeom(std::vector<Vector3>& positions, std::vector<Vector2>& uvs,
                                                     size_t offset, Vector3& boundsCenter, Vector3& boundsExtents,
                                                     const SpriteDefinition& def, Vector3 scale, Vector2 dimensions,
                                                     Vector2 centerDimensions, SpriteAnchor anchor,
                                                     float colliderOffsetZ, float colliderExtentZ) {
    boundsCenter = boundsExtents = Vector3::zero();
    if (def.positions.size() != 4 || def.uvs.size() != 4) return false;
    if (positions.size() < offset + 16 || uvs.size() < offset + 16) return false;
    const Vector2 t = def.texelSize;
    const float W = dimensions.x * t.x, H = dimensions.y * t.y;
    const Vector2 o = sprite_geometry::AnchorOrigin(dimensions, static_cast<int32_t>(anchor), t);
    const float dx = def.positions[1].x - def.positions[0].x, dy = def.positions[2].y - def.positions[0].y;
    // The texture axes are taken as vectors from corner 0, so a frame lying turned in its texture
    // still maps correctly.
    const Vector2 uv0 = def.uvs[0], duvx = def.uvs[1] - def.uvs[0], duvy = def.uvs[2] - def.uvs[0];

    boundsCenter = {scale.x * (W / 2 + o.x), scale.y * (H / 2 + o.y), colliderOffsetZ};
    boundsExtents = {scale.x * W / 2, scale.y * H / 2, colliderExtentZ};

    // Both sizes are in source pixels: the bands and the centre are measured in them, then turned into local units.
    const float P = (dimensions.x - centerDimensions.x) / 2 * t.x, Q = (dimensions.y - centerDimensions.y) / 2 * t.y;
    const float cx = centerDimensions.x * t.x, cy = centerDimensions.y * t.y;
    // The share of the source cut off each side so the centre shows at source scale: with dx 0.64
    // and cx 0.4 it is 0.1875, leaving the middle 0.625 of the source, again 0.4 wide. A source
    // without width gives 0 and avoids the division.
    const float fx = dx != 0.0f ? std::clamp((dx - cx) / 2 / dx, 0.0f, 0.5f) : 0.0f;
    const float fy = dy != 0.0f ? std::clamp((dy - cy) / 2 / dy, 0.0f, 0.5f) : 0.0f;
    // For dimensions 100, centre 40 and texel 0.01, X is 0, 0.3, 0.7, 1.
    const float X[4] = {0, P, W - P, W}, Y[4] = {0, Q, H - Q, H};
    const float U[4] = {0, fx, 1 - fx, 1}, V[4] = {0, fy, 1 - fy, 1};
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) {
            // Rows run upwards from the anchor origin, so vertex 0 and vertex 15 are opposite
            // corners; SetGeometry relies on this when it passes them on.
            const size_t i = offset + 4 * r + c;
            positions[i] = Vector3::Scale({o.x + X[c], o.y + Y[r], 0}, scale);
            uvs[i] = uv0 + duvx * U[c] + duvy * V[r];
        }
    return true;
}

void ReverseSlicedSprite::SetGeometry() {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    SetReverseSlicedSpriteGeom(meshVertices, meshUvs, 0, boundsCenter, boundsExtents, *d, scale_, dimensions_,
                               centerDimensions_, anchor_, ColliderOffsetZ(), ColliderExtentZ());
    if (!meshNormals.empty() || !meshTangents.empty())
        FillNormalsTangents(meshVertices, meshVertices[0], meshVertices[15], *d, meshNormals, meshTangents);
    // Any other frame collapses to a point: its triangles cover no area, while the arrays keep the
    // length the indices expect.
    if (!d->IsPlainQuad())
        for (Vector3& p : meshVertices) p = Vector3::zero();
}

void ReverseSlicedSprite::Build() {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return;
    meshUvs.assign(16, Vector2{});
    meshVertices.assign(16, Vector3{});
    meshColors.assign(16, Color32{});
    // Left empty when the frame has none, which is also what tells SetGeometry to skip them.
    meshNormals.assign(d->normals.empty() ? 0 : 16, Vector3{});
    meshTangents.assign(d->tangents.empty() ? 0 : 16, Vector4{});
    SetIndices();
    SetGeometry();
    FillSpriteColor(meshColors, 0, 16);
    PrepareMesh();
    CommitFullBuild();
}

void ReverseSlicedSprite::UpdateGeometryImpl() {
    if (meshVertices.empty() || !mesh) {
        Build();
        return;
    }
    // Triangles and colours are not sent again, as neither depends on the size.
    SetGeometry();
    CommitShape();
    CommitBounds();
    UpdateCollider();
}

void ReverseSlicedSprite::UpdateColorsImpl() {
    if (meshColors.empty() || !mesh) {
        Build();
        return;
    }
    FillSpriteColor(meshColors, 0, 16);
    mesh->SetColors(meshColors);
}

}  // namespace zb
