/*
 * Generates a nine-slice mesh whose length depends on its size: a fixed 16-vertex grid first, then
 * separate quads for the tiles along the edges. SetSlicedRepeatSpriteGeom computes everything into
 * a Geometry, and SetGeometry moves the result into the sprite's arrays. Because the vertex count
 * can change with any geometry update, the colours are resized after the geometry and the
 * triangles are sent again with it. Missing or mismatched arrays lead the update methods back to
 * Build.
 */
#include "sprites/SlicedRepeatSprite.h"

#include <cmath>

#include "core/Sprintf.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace zb {

namespace {

// What is left of a strip below this share of a tile is rounding, not a tile: sizes in hundredths of a unit leave
// slivers of a millionth otherwise.
constexpr float kSliver = 1e-4f;

// The number of tiles of width `tile` that cover `length` (the last one cropped); -1 when the tile cannot cover it
// within the bound: no width, no number, or more tiles than kMaxTilesPerAxis.
int64_t tileCount(float length, float tile) {
    // Written as a negation so that NaN ends here too. A negative length, from borders wider than
    // the sprite, simply has no tiles and causes no warning.
    if (!(length > 0.0f)) return 0;
    if (!(tile > 0.0f) || !std::isfinite(tile) || !std::isfinite(length)) return -1;
    if (length <= tile * kSliver) return 0;
    // The tolerance is taken off before rounding up: a ratio of 2.5 gives 3 tiles, but 1.00005
    // gives 1, not a second tile of almost no width.
    const double n = std::ceil(static_cast<double>(length) / static_cast<double>(tile) - kSliver);
    // Compared while still a double, so a huge ratio never reaches the integer conversion.
    if (n > SlicedRepeatSprite::kMaxTilesPerAxis) return -1;
    return static_cast<int64_t>(n);
}

// Expects the four vertices from n in the order lower left, lower right, upper left, upper right.
void quadIndices(std::vector<int32_t>& indices, int32_t n) {
    indices.insert(indices.end(), {n, n + 2, n + 1, n + 1, n + 2, n + 3});
}

}  // namespace

bool SlicedRepeatSprite::SetSlicedRepeatSpriteGeom(Geometry& out, const SpriteDefinition& def, Vector3 scale,
                                                   Vector2 dimensions, Vector2 borderBottomLeft, Vector2 borderTopRight,
                                                   SpriteAnchor anchor, bool borderOnly, float colliderOffsetZ,
                                                   float colliderExtentZ, bool* warned) {
    // Cleared before the check, so a failed call leaves empty lists and zero bounds, not an
    // earlier result.
    out = Geometry{};
    if (def.positions.size() < 3 || def.uvs.size() < 3) return false;
    const Vector2 t = def.texelSize;
    const float W = dimensions.x * t.x, H = dimensions.y * t.y;
    const Vector2 o = sprite_geometry::AnchorOrigin(dimensions, static_cast<int32_t>(anchor), t);
    const float dx = def.positions[1].x - def.positions[0].x, dy = def.positions[2].y - def.positions[0].y;
    const Vector2 uv0 = def.uvs[0], duvx = def.uvs[1] - def.uvs[0], duvy = def.uvs[2] - def.uvs[0];
    const float bL = borderBottomLeft.x, bB = borderBottomLeft.y, bR = borderTopRight.x, bT = borderTopRight.y;

    out.boundsCenter = {scale.x * (W / 2 + o.x), scale.y * (H / 2 + o.y), colliderOffsetZ};
    out.boundsExtents = {scale.x * W / 2, scale.y * H / 2, colliderExtentZ};

    const float X[4] = {0, bL * dx, W - bR * dx, W}, Y[4] = {0, bB * dy, H - bT * dy, H};
    const float U[4] = {0, bL, 1 - bR, 1}, V[4] = {0, bB, 1 - bT, 1};
    Vector3 R[4];
    Vector2 T[4];
    for (int r = 0; r < 4; ++r) {
        R[r] = {o.x, o.y + Y[r], 0};
        T[r] = uv0 + duvy * V[r];
    }
    auto& pos = out.positions;
    auto& uv = out.uvs;
    auto& idx = out.indices;
    pos.resize(16);
    uv.resize(16);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            pos[static_cast<size_t>(4 * r + c)] = R[r] + Vector3{X[c], 0, 0};
            uv[static_cast<size_t>(4 * r + c)] = T[r] + duvx * U[c];
        }
    // Only the four corner cells are drawn from the grid; the edge cells are left out because the
    // tile quads below cover them.
    idx = {0, 4, 1, 1, 4, 5, 2, 6, 3, 3, 6, 7, 8, 12, 9, 9, 12, 13, 10, 14, 11, 11, 14, 15};
    if (!borderOnly) idx.insert(idx.end(), {5, 9, 6, 6, 9, 10});

    // MW and MH are the strip lengths between the corners, tw and th the source's middle section
    // at its own size. With dx 0.64, borders of 0.2 and W 1, MW is 0.744 and tw 0.384, which makes
    // two tiles.
    const float MW = W - bL * dx - bR * dx, tw = (1 - bL - bR) * dx;
    const float MH = H - bB * dy - bT * dy, th = (1 - bB - bT) * dy;
    // Both axes share the one flag, so a warning for the horizontal axis silences the vertical
    // one. A null flag turns logging off, but the count is still returned.
    auto guard = [&](const char* axis, float length, float tile) {
        const int64_t n = tileCount(length, tile);
        if (n < 0 && warned && !*warned) {
            *warned = true;
            LogWarning(
                Sprintf::s("SlicedRepeatSprite: a %s tile of %g local units cannot cover a strip of %g; that "
                           "axis is drawn without tiles (borders summing to 1 or more, or tiles too small)",
                           axis, static_cast<double>(tile), static_cast<double>(length)));
        }
        return n;
    };
    auto add = [&](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector2 u0, Vector2 u1, Vector2 u2, Vector2 u3) {
        // The indices must be added before the vertices, because the current vertex count is the
        // new quad's first index.
        quadIndices(idx, static_cast<int32_t>(pos.size()));
        pos.insert(pos.end(), {p0, p1, p2, p3});
        uv.insert(uv.end(), {u0, u1, u2, u3});
    };

    if (const int64_t nx = guard("horizontal", MW, tw); nx > 0) {
        // Each step adds two quads, one on the bottom edge and one on the top.
        pos.reserve(pos.size() + 8 * static_cast<size_t>(nx));
        const Vector2 ub = duvx * bL;
        float x = 0;
        // The break below normally ends the loop; the bound allows one step more than the count
        // because x gathers rounding error as it is summed.
        for (int64_t i = 0; i < nx + 1; ++i) {
            const float x1 = std::min(x + tw, MW);
            // A cropped tile samples only the part it shows. In the example above the second tile
            // runs from 0.384 to 0.744, so it takes 0.9375 of the middle section and is cut, not
            // squeezed.
            const Vector2 s = duvx * ((1 - bL - bR) * ((x1 - x) / tw));
            const float a = bL * dx + x, b = bL * dx + x1;
            add(R[0] + Vector3{a, 0, 0}, R[0] + Vector3{b, 0, 0}, R[1] + Vector3{a, 0, 0}, R[1] + Vector3{b, 0, 0},
                T[0] + ub, T[0] + ub + s, T[1] + ub, T[1] + ub + s);
            add(R[2] + Vector3{a, 0, 0}, R[2] + Vector3{b, 0, 0}, R[3] + Vector3{a, 0, 0}, R[3] + Vector3{b, 0, 0},
                T[2] + ub, T[2] + ub + s, T[3] + ub, T[3] + ub + s);
            // Uses the same tolerance as tileCount, so a leftover sliver does not become a tile.
            if (!(x + tw < MW - tw * kSliver)) break;
            x += tw;
        }
    }
    if (const int64_t ny = guard("vertical", MH, th); ny > 0) {
        pos.reserve(pos.size() + 8 * static_cast<size_t>(ny));
        const Vector2 ul = duvx * bL, ur = duvx * (1 - bR);
        float y = 0;
        for (int64_t i = 0; i < ny + 1; ++i) {
            const float y1 = std::min(y + th, MH);
            const Vector2 s = duvy * ((1 - bB - bT) * ((y1 - y) / th));
            // The side strips start at row 1, the top of the bottom corners, and y is measured
            // from there. This call adds the left strip, the next one the right.
            add(R[1] + Vector3{0, y, 0}, R[1] + Vector3{bL * dx, y, 0}, R[1] + Vector3{0, y1, 0},
                R[1] + Vector3{bL * dx, y1, 0}, T[1], T[1] + ul, T[1] + s, T[1] + ul + s);
            add(R[1] + Vector3{W - bR * dx, y, 0}, R[1] + Vector3{W, y, 0}, R[1] + Vector3{W - bR * dx, y1, 0},
                R[1] + Vector3{W, y1, 0}, T[1] + ur, T[1] + duvx, T[1] + ur + s, T[1] + duvx + s);
            if (!(y + th < MH - th * kSliver)) break;
            y += th;
        }
    }
    // Scaling comes last, so a larger scale enlarges the tiles and does not add more of them.
    for (Vector3& p : pos) p = Vector3::Scale(p, scale);
    return true;
}

void SlicedRepeatSprite::SetGeometry() {
    const SpriteDefinition* d = CurrentSprite();
    Geometry g;
    // The geometry call has to stay ahead of the warnedCorners_ test; the other way round, the
    // short circuit would skip building once the warning had been logged.
    if (d &&
        !SetSlicedRepeatSpriteGeom(g, *d, scale_, dimensions_, {borderLeft, borderBottom}, {borderRight, borderTop},
                                   anchor_, borderOnly_, ColliderOffsetZ(), ColliderExtentZ(), &warnedTiles_) &&
        !warnedCorners_) {
        warnedCorners_ = true;
        LogWarning(
            Sprintf::s("SlicedRepeatSprite (%s): frame \"%s\" has %zu corner(s), fewer than the three it is "
                       "measured by; nothing is drawn",
                       gameObject() ? gameObject()->name().c_str() : "", d->name.c_str(), d->positions.size()));
    }
    // Without a current sprite g is still empty, so the arrays and bounds are emptied as well.
    boundsCenter = g.boundsCenter;
    boundsExtents = g.boundsExtents;
    meshVertices = std::move(g.positions);
    meshUvs = std::move(g.uvs);
    meshIndices = std::move(g.indices);
}

void SlicedRepeatSprite::Build() {
    if (!CurrentSprite()) return;
    // Has to come before SetGeometry, which reads the size, scale and anchor that the upgrade
    // rewrites.
    if (legacyMode) PermanentUpgradeLegacyMode();
    meshNormals.clear();
    meshTangents.clear();
    SetGeometry();
    // Sized only now, because the vertex count is known only after SetGeometry.
    meshColors.assign(meshVertices.size(), Color32{});
    SetColors(meshColors);
    PrepareMesh();
    CommitFullBuild();
}

void SlicedRepeatSprite::UpdateGeometryImpl() {
    if (meshVertices.empty() || !mesh) {
        Build();
        return;
    }
    SetGeometry();
    mesh->SetVertices(meshVertices);
    mesh->SetUVs(meshUvs);
    mesh->SetTriangles(meshIndices);
    mesh->SetNormals(meshNormals);
    mesh->SetTangents(meshTangents);
    // The vertex count may have changed: the colours follow at once, so the mesh never holds fewer colours than
    // vertices.
    if (meshColors.size() != meshVertices.size()) {
        meshColors.assign(meshVertices.size(), Color32{});
        SetColors(meshColors);
        mesh->SetColors(meshColors);
    }
    CommitBounds();
    UpdateCollider();
}

void SlicedRepeatSprite::UpdateColorsImpl() {
    // Differing lengths mean the colours no longer belong to the current vertices, so everything
    // is built anew.
    if (!mesh || meshColors.empty() || meshColors.size() != meshVertices.size()) {
        Build();
        return;
    }
    SetColors(meshColors);
    mesh->SetColors(meshColors);
}

// The border-only switch adds or removes just the centre cell's six indices. The recomputed
// vertices come out the same, so the triangles alone are sent. Without a mesh nothing is done, and
// the next build reads the switch.
void SlicedRepeatSprite::UpdateIndices() {
    if (!mesh || !CurrentSprite()) return;
    SetGeometry();
    mesh->SetTriangles(meshIndices);
}

}  // namespace zb
