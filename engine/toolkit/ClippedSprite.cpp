/*
 * Restricts a plain quad sprite to a rectangle of its frame. The corner setters all end in
 * setClipRect, which calls UpdateVertices only on a real change, and Draw passes the rectangle on
 * with the whole frame's size and pivot.
 */
#include "engine/toolkit/ClippedSprite.h"

#include <cmath>

namespace zb {

void ClippedSprite::setClipRect(Rect r) {
    if (r == clip_) return;
    clip_ = r;
    UpdateVertices();
}

void ClippedSprite::setClipBottomLeft(Vector2 p) {
    // The opposite corner stays fixed: moving the left edge of the full rectangle to 0.25 leaves a
    // width of 0.75.
    const Vector2 tr = clipTopRight();
    setClipRect({p.x, p.y, tr.x - p.x, tr.y - p.y});
}

void ClippedSprite::setClipTopRight(Vector2 p) {
    setClipRect({clip_.x, clip_.y, p.x - clip_.x, p.y - clip_.y});
}

Bounds ClippedSprite::GetBounds() const {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !d->IsPlainQuad()) return {};
    const Vector2 size = d->LocalSize(), lo = d->LocalMin();
    // Clamping keeps the bounds within the frame even when the clip rectangle reaches outside
    // 0..1.
    const float x0 = lo.x + size.x * Mathf::Clamp01(clip_.xMin()), x1 = lo.x + size.x * Mathf::Clamp01(clip_.xMax());
    const float y0 = lo.y + size.y * Mathf::Clamp01(clip_.yMin()), y1 = lo.y + size.y * Mathf::Clamp01(clip_.yMax());
    Bounds b;
    b.center = {(x0 + x1) * 0.5f * scale_.x, (y0 + y1) * 0.5f * scale_.y, 0};
    b.extents = {std::fabs((x1 - x0) * 0.5f * scale_.x), std::fabs((y1 - y0) * 0.5f * scale_.y), 0};
    return b;
}

void ClippedSprite::Draw(RenderList& list) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !d->IsPlainQuad()) return;
    // A corner dragged past its opposite gives a negative size, which draws nothing.
    if (clip_.width <= 0.0f || clip_.height <= 0.0f) return;
    DrawItem item;
    if (!PrepareItem(item, *d)) return;
    item.kind = DrawKind::ClippedSprite;
    const Vector2 size = d->LocalSize(), lo = d->LocalMin();
    item.size = size;
    item.pivot = {size.x != 0.0f ? -lo.x / size.x : 0.5f, size.y != 0.0f ? -lo.y / size.y : 0.5f};
    item.clip = clip_;
    list.Add(std::move(item));
}

}  // namespace zb
