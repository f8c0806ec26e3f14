#include "gui/SlicedSpriteEdge.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderList.h"

namespace zb {

Vector2 SlicedSpriteEdge::HoleSize() const {
    const std::array<Vector3, 4> p = CornerPositions();
    const Vector2 d = dimensions();
    return {std::max(0.0f, d.x - (p[1].x - p[0].x) * borderLeft), std::max(0.0f, d.y - (p[2].y - p[0].y) * borderTop)};
}

Vector2 SlicedSpriteEdge::holeCentre(const SpriteDefinition& d) const {
    // Not rounded to whole source pixels as a sliced sprite's corner is: the hole's middle stays on the anchor's
    // point, where the highlight puts the middle between its blockers.
    const Vector2 size{dimensions().x * d.texelSize.x, dimensions().y * d.texelSize.y};
    const Vector2 f = AnchorFraction(static_cast<int32_t>(anchor()));
    return {size.x * (0.5f - f.x), size.y * (0.5f - f.y)};
}

Vector4 SlicedSpriteEdge::frameBorders(const SpriteDefinition& d) const {
    const Vector2 src = d.LocalSize();
    return {borderLeft * src.x, borderBottom * src.y, borderRight * src.x, borderTop * src.y};
}

Bounds SlicedSpriteEdge::GetBounds() const {
    const SpriteDefinition* d = CurrentSprite();
    if (!d) return {};
    const Vector2 hole = HoleSize(), c = holeCentre(*d);
    const Vector4 b = frameBorders(*d);
    const Vector2 size{hole.x + b.x + b.z, hole.y + b.y + b.w};
    const Vector2 mid{c.x + (b.z - b.x) * 0.5f, c.y + (b.w - b.y) * 0.5f};
    const Vector3 s = scale();
    Bounds out;
    out.center = {mid.x * s.x, mid.y * s.y, 0};
    out.extents = {std::fabs(size.x * 0.5f * s.x), std::fabs(size.y * 0.5f * s.y), 0};
    return out;
}

void SlicedSpriteEdge::Draw(RenderList& list) {
    const SpriteDefinition* d = CurrentSprite();
    if (!d || !d->IsPlainQuad()) return;
    DrawItem item;
    if (!PrepareItem(item, *d)) return;
    item.kind = DrawKind::SlicedSprite;
    const Vector2 hole = HoleSize(), c = holeCentre(*d);
    const Vector4 b = frameBorders(*d);
    item.size = {hole.x + b.x + b.z, hole.y + b.y + b.w};
    if (item.size.x <= 0.0f || item.size.y <= 0.0f) return;
    // The frame's lower-left corner lies its left and bottom borders beyond the hole's.
    const Vector2 lowerLeft{c.x - hole.x * 0.5f - b.x, c.y - hole.y * 0.5f - b.y};
    item.pivot = {-lowerLeft.x / item.size.x, -lowerLeft.y / item.size.y};
    item.border = b;
    // Cell seams on whole source pixels, as a sliced sprite's.
    auto snap = [](float f, float px) { return px > 0.0f ? std::round(f * px) / px : f; };
    item.borderUV = {snap(borderLeft, d->pixelSize.x), snap(borderBottom, d->pixelSize.y),
                     snap(borderRight, d->pixelSize.x), snap(borderTop, d->pixelSize.y)};
    item.borderOnly = BorderOnly();
    list.Add(std::move(item));
}

}  // namespace zb
