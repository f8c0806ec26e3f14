#include "sprites/ClippedRadialSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace zb {

namespace {

// The angle in [0, 360), for telling which side of the rectangle a ray meets.
float wrapped(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}

// The first corner direction (45 + 90k) strictly above `angle`, for any angle.
double nextCorner(double angle) {
    return 45.0 + 90.0 * (std::floor((angle - 45.0) / 90.0) + 1.0);
}

}  // namespace

void ClippedRadialSprite::setClipAngleFrom(float a) {
    if (a == clipAngleFrom_) return;
    clipAngleFrom_ = a;
    Build();
    UpdateCollider();
}

void ClippedRadialSprite::setClipAngleTo(float a) {
    if (a == clipAngleTo_) return;
    clipAngleTo_ = a;
    Build();
    UpdateCollider();
}

void ClippedRadialSprite::setProgress(float p) {
    if (p == progress_) return;
    progress_ = p;
    Build();
    UpdateCollider();
}

int32_t ClippedRadialSprite::getNextAngle(float angle) {
    for (int guard = 0; guard < 64; ++guard) {
        if (angle < 45) return 45;
        if (angle < 135) return 135;
        if (angle < 225) return 225;
        if (angle < 315) return 315;
        if (angle < 360) return 360;
        angle -= 360;
    }
    return 45;  // past any angle a sprite is given; not a number lands here too
}

Vector3 ClippedRadialSprite::getAngleDataVX(float angle, Vector3 origin, Vector3 d, Vector3 scale) {
    const float r = angle * 0.017453292f, a = wrapped(angle);
    const bool sides = a <= 45.0f || a >= 315.0f || (a >= 135.0f && a <= 225.0f);
    const float q = sides ? std::cos(r) : std::sin(r);
    const float k = 1.0f / std::fabs(q);
    return origin + Vector3{d.x * std::cos(r) * scale.x, d.y * std::sin(r) * scale.y, 0} * k;
}

Vector2 ClippedRadialSprite::getAngleDataUV(float angle, Vector2 origin, Vector2 d) {
    const Vector3 p = getAngleDataVX(angle, {origin.x, origin.y, 0}, {d.x, d.y, 0}, Vector3::one());
    return {p.x, p.y};
}

void ClippedRadialSprite::SetGeometry() {
    const SpriteDefinition* d = CurrentSprite();
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<int32_t> tris;
    boundsCenter = boundsExtents = Vector3::zero();
    if (d && d->positions.size() >= 4 && d->uvs.size() >= 4) {
        const Vector3 p0 = d->positions[0], p3 = d->positions[3];
        const Vector2 t0 = d->uvs[0], t3 = d->uvs[3];
        const Vector3 centre = (p0 + p3) * 0.5f, half = (p3 - p0) * 0.5f;
        const Vector2 tc = (t0 + t3) * 0.5f, th = (t3 - t0) * 0.5f;
        // The collider, when asked for, takes the whole frame.
        boundsCenter = {centre.x * scale_.x, centre.y * scale_.y, ColliderOffsetZ()};
        boundsExtents = {std::fabs(half.x * scale_.x), std::fabs(half.y * scale_.y), ColliderExtentZ()};
        const Vector3 c3 = Vector3::Scale(centre, scale_);
        auto piece = [&](double a, double b) {
            const auto n = static_cast<int32_t>(positions.size());
            const auto fa = static_cast<float>(a), fb = static_cast<float>(b);
            positions.insert(positions.end(),
                             {c3, getAngleDataVX(fa, c3, half, scale_), getAngleDataVX(fb, c3, half, scale_)});
            uvs.insert(uvs.end(), {tc, getAngleDataUV(fa, tc, th), getAngleDataUV(fb, tc, th)});
            tris.insert(tris.end(), {n, n + 1, n + 2});
        };
        const double from = clipAngleFrom_, to = clipAngleTo_;
        const double e = from + (to - from) * std::clamp(static_cast<double>(progress_), 0.0, 1.0);
        // A reversed sweep covers the sector between its two angles; a full turn or more, the whole frame.
        double lo = std::min(from, e), hi = std::max(from, e);
        if (hi - lo >= 360.0) hi = lo + 360.0;
        if (std::isfinite(lo) && std::isfinite(hi)) {
            // Corner to corner while the end lies beyond the next corner, then the rest up to the end (which may be
            // nothing, when the end falls on a corner or the sweep is empty).
            double c = lo;
            const double last = nextCorner(hi);
            for (int i = 0; i < 8 && nextCorner(c) < last; ++i) {
                const double b = nextCorner(c);
                piece(c, b);
                c = b;
            }
            piece(c, hi);
        }
    }
    meshVertices = std::move(positions);
    meshUvs = std::move(uvs);
    meshTriangles = std::move(tris);
    meshColors.assign(meshVertices.size(), Color32{});
    meshNormals.clear();
    meshTangents.clear();
}

void ClippedRadialSprite::Build() {
    if (!CurrentSprite()) return;
    SetGeometry();
    FillSpriteColor(meshColors, 0, meshColors.size());
    PrepareMesh();
    mesh->SetVertices(meshVertices);
    mesh->SetColors(meshColors);
    mesh->SetUVs(meshUvs);
    mesh->SetNormals(meshNormals);
    mesh->SetTangents(meshTangents);
    mesh->SetTriangles(meshTriangles);
    CommitBounds();
    HandMeshToFilter();
    UpdateCollider();
    UpdateMaterial();
}

void ClippedRadialSprite::UpdateMaterial() {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !gameObject()) return;
    // The object's renderer of any kind that draws a material: here the mesh renderer.
    if (MeshRenderer* r = meshRenderer(); r && r->sharedMaterial != d->material) r->sharedMaterial = d->material;
}

void ClippedRadialSprite::ReshapeBounds(Vector3 dMin, Vector3 dMax) {
    ReshapeByScale(dMin, dMax);
}

}  // namespace zb
