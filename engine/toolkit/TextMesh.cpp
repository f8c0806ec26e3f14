/*
 * Turns the text and its settings into one draw item and reports the size that item will have.
 * Drawing and measuring both start from shownText(), so bounds match the cut and wrapped lines.
 * The anchor becomes a pivot fraction that GetBounds() and Draw() share.
 */
#include "engine/toolkit/TextMesh.h"

#include <cmath>

#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMetrics.h"

namespace zb {
namespace {

// The fraction of the size at the origin for each anchor (x from the left, y from the bottom).
Vector2 anchorPivot(TextAnchor a) {
    const int32_t i = static_cast<int32_t>(a);
    if (i < 0 || i > 8) return {0.5f, 0.5f};
    // Column is i % 3 and row is i / 3, with y falling by half per row: LowerCenter (7) gives
    // column 1, row 2, so {0.5, 0}.
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

std::string TextMesh::shownText() const {
    const std::string_view cut =
        maxChars > 0 ? TextMetrics::FirstCodePoints(text_, static_cast<size_t>(maxChars)) : std::string_view(text_);
    // The breaks go into the text itself, so every backend draws the lines that were measured.
    if (wrapWidth > 0.0f) return TextMetrics::Wrap(cut, fontSize * std::fabs(scale.x), wrapWidth);
    return std::string(cut);
}

Vector2 TextMesh::GetMeshDimensionsForString(std::string_view s) const {
    const Vector2 m = TextMetrics::Measure(s, fontSize, lineSpacing);
    return {std::fabs(m.x * scale.x), std::fabs(m.y * scale.y)};
}

Bounds TextMesh::GetBounds() const {
    const Vector2 size = Measure();
    const Vector2 p = anchorPivot(anchor);
    Bounds b;
    // The origin sits at the pivot, so a LowerLeft text of 100 by 20 is centred at (50, 10).
    b.center = {(0.5f - p.x) * size.x, (0.5f - p.y) * size.y, 0};
    b.extents = {size.x * 0.5f, size.y * 0.5f, 0};
    return b;
}

void TextMesh::Draw(RenderList& list) {
    const std::string shown = shownText();
    if (shown.empty()) return;
    GameObject* g = gameObject();
    DrawItem item;
    item.kind = DrawKind::Text;
    item.owner = g;
    item.text = shown;
    item.world = g->localToWorldMatrix() * Matrix4x4::TRS({}, Quaternion::identity(), scale);
    // Unscaled, unlike Measure(): the world matrix already carries `scale`, which would otherwise
    // count twice.
    item.size = TextMetrics::Measure(shown, fontSize, lineSpacing);
    item.pivot = anchorPivot(anchor);
    item.color = color_;
    item.color2 = useGradient ? color2_ : color_;
    item.fontSize = fontSize;
    item.lineSpacing = lineSpacing;
    item.alignment = static_cast<int32_t>(alignment);
    item.layer = g->layer();
    item.sortingOrder = sortingOrder;
    item.depth = g->position().z;
    list.Add(std::move(item));
}

}  // namespace zb
