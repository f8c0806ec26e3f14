/*
 * Turns a size in source pixels, an anchor and border fractions into a nine-slice draw item, local
 * bounds and a fitted box collider. GetBounds and Draw both place the rectangle through
 * originOffset, so bounds and picture agree. The setters that move or resize the rectangle refresh
 * the vertices first and then the collider, which reads GetBounds.
 */
#include "engine/toolkit/SlicedSprite.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

// The sprite's lower-left corner in local units before scaling: the anchor offset in whole source pixels.
Vector2 originOffset(Vector2 dims, SpriteAnchor anchor, Vector2 texel) {
    // A width of 51 anchored at the centre gives 25.5, cut to 25, so the origin falls between
    // source pixels and not inside one.
    const float w = std::trunc(dims.x), h = std::trunc(dims.y);
    const Vector2 f = AnchorFraction(static_cast<int32_t>(anchor));
    return {-std::trunc(w * f.x) * texel.x, -std::trunc(h * f.y) * texel.y};
}

}  // namespace

void SlicedSprite::setDimensions(Vector2 d) {
    // Changes shorter than 0.00001 pixel are dropped and the old value stays.
    if ((d - dimensions_).sqrMagnitude() < 1e-10f) return;
    dimensions_ = d;
    UpdateVertices();
    UpdateCollider();
}

void SlicedSprite::setAnchor(SpriteAnchor a) {
    if (a == anchor_) return;
    anchor_ = a;
    UpdateVertices();
    UpdateCollider();
}

// The bounds don't depend on the borders, so the collider needs no refit here.
void SlicedSprite::SetBorder(float left, float bottom, float right, float top) {
    if (left == borderLeft && bottom == borderBottom && right == borderRight && top == borderTop) return;
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
    UpdateVertices();
}

void SlicedSprite::setCreateBoxCollider(bool on) {
    createBoxCollider_ = on;
    UpdateCollider();
}

Bounds SlicedSprite::GetBounds() const {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return {};
    const Vector2 size{dimensions_.x * d->texelSize.x, dimensions_.y * d->texelSize.y};
    const Vector2 o = originOffset(dimensions_, anchor_, d->texelSize);
    Bounds b;
    b.center = {(o.x + size.x * 0.5f) * scale_.x, (o.y + size.y * 0.5f) * scale_.y, 0};
    // A negative scale mirrors the centre, but the extents must stay positive.
    b.extents = {std::fabs(size.x * 0.5f * scale_.x), std::fabs(size.y * 0.5f * scale_.y), 0};
    return b;
}

void SlicedSprite::UpdateCollider() {
    if (!createBoxCollider_ || !gameObject()) return;
    const Bounds b = GetBounds();
    if (auto* c = GetComponent<BoxCollider>()) {
        c->center = b.center;
        // The bounds are flat, so the 3D collider keeps its own depth.
        c->size = {b.extents.x * 2, b.extents.y * 2, c->size.z};
    }
    if (auto* c = GetComponent<BoxCollider2D>()) {
        c->offset = {b.center.x, b.center.y};
        c->size = {b.extents.x * 2, b.extents.y * 2};
    }
}

void SlicedSprite::Draw(RenderList& list) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !d->IsPlainQuad()) return;
    DrawItem item;
    if (!PrepareItem(item, *d)) return;
    item.kind = DrawKind::SlicedSprite;
    const Vector2 size{dimensions_.x * d->texelSize.x, dimensions_.y * d->texelSize.y};
    const Vector2 o = originOffset(dimensions_, anchor_, d->texelSize);
    item.size = size;
    // The origin's place as a fraction of the rectangle: 25 / 51 for a centred width of 51, and 0
    // where a zero size would divide.
    item.pivot = {size.x != 0.0f ? -o.x / size.x : 0.0f, size.y != 0.0f ? -o.y / size.y : 0.0f};
    const Vector2 src = d->LocalSize();
    item.border = {borderLeft * src.x, borderBottom * src.y, borderRight * src.x, borderTop * src.y};
    // Cell seams on whole source pixels, so no renderer samples a neighbouring cell's texels at a seam.
    auto snap = [](float f, float px) { return px > 0.0f ? std::round(f * px) / px : f; };
    // A border of 0.2 on 64 pixels is 12.8, snapped to 13 / 64; item.border above keeps the
    // unsnapped width.
    item.borderUV = {snap(borderLeft, d->pixelSize.x), snap(borderBottom, d->pixelSize.y),
                     snap(borderRight, d->pixelSize.x), snap(borderTop, d->pixelSize.y)};
    item.borderOnly = borderOnly_;
    list.Add(std::move(item));
}

}  // namespace zb
