/*
 * Draws a camera's items into a texture on the processor, pixel by pixel. Render fits the view to
 * the target, clears it if asked, then turns each item into triangles that masks and near clipping
 * trim before fill projects them. For each covered pixel, fill interpolates the vertex colour and
 * uv, multiplies in the texel from sample and has blend mix the result with what the target
 * already holds. No depth is stored, so the order from ItemsFor decides what ends up in front.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Backend.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/MaskSet.h"
#include "engine/toolkit/ProceduralArt.h"

namespace zb {
namespace {

struct Px {
    float x, y;  // pixels, origin bottom-left
};

// Picks the nearest texel without filtering. uv counts up from the bottom while rows count from
// the top, so v is flipped; in a texture 4 high, v = 0 gives row 4, which the clamp brings back to
// 3, the bottom row. A separate alpha texture replaces the texel's own alpha with its red channel
// and may differ in size: column 99 of 100 reads column 49 of 50.
Color sample(const Texture& t, const Texture* alpha, Vector2 uv) {
    const auto x = static_cast<int32_t>(std::floor(uv.x * static_cast<float>(t.width())));
    const auto y = static_cast<int32_t>(std::floor((1.0f - uv.y) * static_cast<float>(t.height())));
    const int32_t cx = std::clamp(x, 0, t.width() - 1), cy = std::clamp(y, 0, t.height() - 1);
    Color c = t.GetPixel(cx, cy).ToColor();
    if (alpha) c.a = alpha->GetPixel(cx * alpha->width() / t.width(), cy * alpha->height() / t.height()).r / 255.0f;
    return c;
}

Color blend(Color src, Color dst, BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            return {src.r, src.g, src.b, 1.0f};
        case BlendMode::Premultiplied:
            // The source colour already carries its alpha, so only the destination is scaled. Sums
            // above 1 are clamped later by Color32::From.
            return {src.r + dst.r * (1 - src.a), src.g + dst.g * (1 - src.a), src.b + dst.b * (1 - src.a),
                    src.a + dst.a * (1 - src.a)};
        case BlendMode::Additive:
            // Light only adds up here, capped at 1, and the target keeps its own alpha.
            return {std::min(1.0f, dst.r + src.r * src.a), std::min(1.0f, dst.g + src.g * src.a),
                    std::min(1.0f, dst.b + src.b * src.a), dst.a};
        case BlendMode::Straight:
            break;
    }
    // Source red 1 with alpha 0.25 over red 0.2 gives 0.25 + 0.15 = 0.4.
    return {src.r * src.a + dst.r * (1 - src.a), src.g * src.a + dst.g * (1 - src.a),
            src.b * src.a + dst.b * (1 - src.a), src.a + dst.a * (1 - src.a)};
}

void fill(Texture& target, const CameraView& view, const DrawVertex* v, const Texture* tex, const Texture* alpha,
          BlendMode mode) {
    Px p[3];
    for (int k = 0; k < 3; ++k) {
        const Vector3 s = view.WorldToScreenPoint(v[k].position);
        p[k] = {s.x, s.y};
    }
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // The area is signed, twice the triangle's, and divides the weights below, so slivers are
    // dropped first.
    if (std::fabs(area) < 1e-8f) return;
    const Rect vp = view.pixelRect();
    // The loops cover the triangle's bounding box cut to the viewport; x1 and y1 are exclusive.
    const int32_t x0 = std::max(static_cast<int32_t>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))),
                                static_cast<int32_t>(std::floor(vp.xMin())));
    const int32_t x1 = std::min(static_cast<int32_t>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))),
                                static_cast<int32_t>(std::ceil(vp.xMax())));
    const int32_t y0 = std::max(static_cast<int32_t>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))),
                                static_cast<int32_t>(std::floor(vp.yMin())));
    const int32_t y1 = std::min(static_cast<int32_t>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))),
                                static_cast<int32_t>(std::ceil(vp.yMax())));
    for (int32_t y = std::max(0, y0); y < std::min(y1, target.height()); ++y) {
        for (int32_t x = std::max(0, x0); x < std::min(x1, target.width()); ++x) {
            // Pixel centres inside the triangle (top-left style ties: a shared edge is filled once).
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            float w[3];
            bool in = true;
            for (int k = 0; k < 3 && in; ++k) {
                const Px a = p[(k + 1) % 3], b = p[(k + 2) % 3];
                // The weight of corner k comes from the edge opposite it. Dividing by the signed
                // area makes inside weights positive for either winding, and the three add up to
                // 1.
                w[k] = ((b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x)) / area;
                in = w[k] > 0.0f || (w[k] == 0.0f && (b.y > a.y || (b.y == a.y && b.x < a.x)) == (area > 0.0f));
            }
            if (!in) continue;
            Color c{0, 0, 0, 0};
            Vector2 uv{0, 0};
            for (int k = 0; k < 3; ++k) {
                c = {c.r + v[k].color.r * w[k], c.g + v[k].color.g * w[k], c.b + v[k].color.b * w[k],
                     c.a + v[k].color.a * w[k]};
                uv = uv + v[k].uv * w[k];
            }
            if (tex) {
                const Color t = sample(*tex, alpha, uv);
                c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
            }
            // y counts from the bottom, rows from the top: with height 100, y = 0 lands in row 99.
            const int32_t row = target.height() - 1 - y;
            target.SetPixel(x, row, Color32::From(blend(c, target.GetPixel(x, row).ToColor(), mode)));
        }
    }
}

}  // namespace

void Backend::RenderToTexture(const RenderList& list, const CameraView& view, RenderTexture& target) {
    SoftwareRenderer::Render(list, view, target);
}

void SoftwareRenderer::Render(const RenderList& list, CameraView view, Texture& target) {
    // The view is a copy, so the caller's keeps its screen size. This comes before pixelRect, the
    // masks and the item query, which all take this view.
    view.screenWidth = target.width();
    view.screenHeight = target.height();
    if (view.clearFlags == CameraClearFlags::SolidColor) {
        const Rect vp = view.pixelRect();
        Color bg = view.backgroundColor;
        // The background is written opaque whatever alpha the camera's colour has. With other
        // clear flags the earlier pixels stay and are drawn over.
        bg.a = 1.0f;
        const Color32 c = Color32::From(bg);
        for (int32_t y = static_cast<int32_t>(vp.yMin()); y < static_cast<int32_t>(vp.yMax()); ++y)
            for (int32_t x = static_cast<int32_t>(vp.xMin()); x < static_cast<int32_t>(vp.xMax()); ++x)
                target.SetPixel(x, target.height() - 1 - y, c);
    }
    const MaskSet masks(list, view);
    std::vector<DrawVertex> tris;
    for (const DrawItem* item : list.ItemsFor(view)) {
        if (item->kind == DrawKind::Text || MaskSet::IsMask(*item)) continue;
        if (item->texture.get() == &target) continue;  // a texture cannot be drawn into itself
        // One buffer serves all items; it has to be emptied or the previous item's triangles would
        // be drawn again with this item's texture.
        tris.clear();
        DrawGeometry::Append(*item, tris);
        masks.Apply(*item, tris, 0);
        DrawGeometry::ClipNear(tris, 0, view);
        const Texture* alpha = item->material ? item->material->alphaTexture().get() : nullptr;
        // An atlas painted on demand gets its pixels before they are first read, as a backend's upload does.
        if (item->texture) ProceduralArt::EnsurePainted(*item->texture);
        if (alpha) ProceduralArt::EnsurePainted(*alpha);
        // Three vertices make a triangle; an item clipped away entirely leaves an empty list and
        // draws nothing.
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            fill(target, view, &tris[i], item->texture.get(), alpha, item->blend);
    }
    // SetPixel leaves the revision alone, so this one call after the last item tells backends to
    // upload the new pixels.
    target.Apply();
}

}  // namespace zb
