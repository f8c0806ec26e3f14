#include "engine/toolkit/PictureRecipes.h"

#include <cmath>
#include <vector>

namespace zb {
namespace {

FrameLayer part(FrameShape shape, Vector2 center, Vector2 halfSize, Color fill, float rotation = 0.0f) {
    FrameLayer l;
    l.shape = shape;
    l.center = center;
    l.halfSize = halfSize;
    l.rotation = rotation;
    l.fill = fill;
    l.outlineWidth = 0.0f;
    return l;
}

// A straight stroke from `a` to `b` with round caps of radius `half` (all in fractions of the frame's half size):
// a rectangle turned along the stroke and a disc at each end.
void stroke(std::vector<FrameLayer>& out, Vector2 a, Vector2 b, float half, Color fill) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A layer's rotation turns its y axis to (-sin, cos): along the stroke.
    const float degrees = std::atan2(-dx, dy) * Mathf::Rad2Deg;
    out.push_back(
        part(FrameShape::Rect, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, {half, length * 0.5f}, fill, degrees));
    out.push_back(part(FrameShape::Circle, a, {half, half}, fill));
    out.push_back(part(FrameShape::Circle, b, {half, half}, fill));
}

}  // namespace

FrameRecipe PictureRecipes::Tick(int32_t size, Color disc, Color mark) {
    FrameRecipe r = FrameRecipe::Square(FrameShape::Circle, size, disc);
    r.shine = false;
    stroke(r.layers, kTickLeft, kTickPoint, kTickHalfWidth, mark);
    stroke(r.layers, kTickPoint, kTickRight, kTickHalfWidth, mark);
    return r;
}

FrameRecipe PictureRecipes::PointingHand(int32_t size, Color skin, Color cuff) {
    FrameRecipe r = FrameRecipe::Square(FrameShape::Rect, size, {0, 0, 0, 0});
    r.outlineWidth = 0.0f;
    r.shine = false;
    r.anchor = SpriteAnchor::UpperCenter;
    const Color ink{0.25f, 0.15f, 0.1f, 1.0f};
    using S = FrameShape;
    // The silhouette's parts: the index finger up the middle, the palm below it to the right, three folded fingers
    // along the palm's top, the thumb out to the left.
    struct Part {
        S shape;
        Vector2 center, half;
        float rotation;
    };
    const std::vector<Part> hand = {
        {S::Rect, {0.0f, 0.42f}, {0.16f, 0.38f}, 0},          {S::Circle, {0.0f, 0.80f}, {0.16f, 0.16f}, 0},
        {S::RoundedRect, {0.15f, -0.28f}, {0.47f, 0.36f}, 0}, {S::Circle, {0.15f, -0.52f}, {0.45f, 0.30f}, 0},
        {S::Circle, {0.29f, 0.03f}, {0.15f, 0.15f}, 0},       {S::Circle, {0.48f, -0.02f}, {0.14f, 0.14f}, 0},
        {S::Circle, {0.61f, -0.13f}, {0.11f, 0.12f}, 0},      {S::RoundedRect, {-0.35f, -0.30f}, {0.13f, 0.28f}, 38},
        {S::Circle, {-0.52f, -0.08f}, {0.13f, 0.13f}, 0},
    };
    const Part wrist{S::Rect, {0.15f, -0.90f}, {0.36f, 0.11f}, 0};
    // One outline around the whole: every part first in ink, grown by the outline's width; then every part in its
    // own colour, so that no outline shows where two parts meet.
    const float grow = 4.0f / (static_cast<float>(size) * 0.5f);
    for (const Part& p : hand)
        r.layers.push_back(part(p.shape, p.center, {p.half.x + grow, p.half.y + grow}, ink, p.rotation));
    r.layers.push_back(part(wrist.shape, wrist.center, {wrist.half.x + grow, wrist.half.y + grow}, ink));
    for (const Part& p : hand) r.layers.push_back(part(p.shape, p.center, p.half, skin, p.rotation));
    // The folded fingers' creases, then the cuff over the wrist.
    const Color crease{skin.r * 0.7f, skin.g * 0.6f, skin.b * 0.5f, 1.0f};
    for (float x : {0.385f, 0.555f}) r.layers.push_back(part(S::Rect, {x, -0.06f}, {0.012f, 0.11f}, crease));
    r.layers.push_back(part(S::Rect, {0.2f, -0.12f}, {0.012f, 0.10f}, crease));
    r.layers.push_back(part(wrist.shape, wrist.center, wrist.half, cuff));
    return r;
}

}  // namespace zb
