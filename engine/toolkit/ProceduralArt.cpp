// Frame recipes, the atlas packer and the shape rasteriser.
#include "engine/toolkit/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/base/Log.h"

namespace zb {
namespace {

// An entry can exist without frames, since SetPaintOnDemand creates one to hold its choice;
// HasRecipes and NeedsBuild therefore test the frame list too. Registration sets dirty and Build
// clears it.
struct CollectionRecipes {
    std::vector<std::pair<std::string, FrameRecipe>> frames;  // in registration order
    bool dirty = true;
    std::optional<bool> onDemand;  // unset: the process-wide default
};

// The painting put off for a texture of an on-demand collection: its frames and where they go.
struct PendingPaint {
    std::string collection;
    // Weak, so that waiting work does not keep an abandoned atlas alive.
    std::weak_ptr<Texture> texture;
    bool premultiplied = false;
    // Copies of the recipes, so a later registration does not alter what this texture will show.
    std::vector<std::pair<FrameRecipe, RectInt>> frames;
};

// Keyed by texture id. The map is created on first use, so it is ready even for calls made during
// static initialisation.
std::map<uint64_t, PendingPaint>& pending() {
    static std::map<uint64_t, PendingPaint> p;
    return p;
}

bool& paintOnDemandByDefault() {
    static bool onDemand = false;
    return onDemand;
}

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, CollectionRecipes, std::less<>>& recipes() {
    static std::map<std::string, CollectionRecipes, std::less<>> r;
    return r;
}

constexpr int32_t kMaxAtlas = 2048;
// Left free on each side of a frame, so a frame takes up its size plus 4 in both directions and
// neighbours do not bleed into each other when sampled.
constexpr int32_t kPadding = 2;

// The smallest power of two not below v, held at kMaxAtlas: 300 gives 512 and 5000 gives 2048.
int32_t nextPow2(int32_t v) {
    int32_t p = 1;
    while (p < v && p < kMaxAtlas) p <<= 1;
    return p;
}

// [SECTION] shapes as signed distances (pixels; negative inside)

struct P {
    float x, y;
};

// Finds the nearest point on each edge and keeps the least squared distance, so a single square
// root at the end is enough. The sign comes from counting how many edges a ray towards +x crosses:
// an odd number means inside. It handles concave outlines such as the star and the cross.
float polygonDistance(const std::vector<P>& poly, P p) {
    float d = 1e30f;
    bool inside = false;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const P a = poly[j], b = poly[i];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float wx = p.x - a.x, wy = p.y - a.y;
        const float len2 = ex * ex + ey * ey;
        // Clamped to the ends of the edge; an edge of zero length counts as its start point.
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = wx - ex * t, dy = wy - ey * t;
        d = std::min(d, dx * dx + dy * dy);
        // The first test fails for a horizontal edge, so the division by b.y - a.y never meets
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    const float dist = std::sqrt(d);
    return inside ? -dist : dist;
}

// The box is shrunk by r and the distance then reduced by r, which rounds the corners. With hw 10,
// hh 5 and r 2, the point (13, 0) has qx = 5 and qy = -3, giving 5 - 2 = 3 pixels outside.
float roundedBox(P p, float hw, float hh, float r) {
    const float qx = std::fabs(p.x) - hw + r, qy = std::fabs(p.y) - hh + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Exact for a circle, an estimate for other ellipses, scaled by the shorter half axis: with hw 20
// and hh 10 the point (22, 0) gives k = 1.1 and a distance of 1. Both half axes must be above
// zero.
float ellipse(P p, float hw, float hh) {
    const float m = std::min(hw, hh);
    const float k = std::sqrt((p.x / hw) * (p.x / hw) + (p.y / hh) * (p.y / hh));
    return (k - 1.0f) * m;
}

std::vector<P> regular(int n, float hw, float hh, float startDeg) {
    std::vector<P> out;
    for (int i = 0; i < n; ++i) {
        const float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * Mathf::Deg2Rad;
        out.push_back({std::cos(a) * hw, std::sin(a) * hh});
    }
    return out;
}

// Corner points for the shapes measured as polygons, y up and centred on the origin. An empty
// result means that shapeDistance uses a formula for the shape instead.
std::vector<P> shapePolygon(FrameShape s, float hw, float hh) {
    switch (s) {
        case FrameShape::Diamond:
            return {{0, -hh}, {hw, 0}, {0, hh}, {-hw, 0}};
        case FrameShape::Triangle:
            return {{-hw, -hh}, {hw, -hh}, {0, hh}};
        case FrameShape::Hexagon:
            return regular(6, hw, hh, 0.0f);
        case FrameShape::Star: {
            std::vector<P> out;
            for (int i = 0; i < 10; ++i) {
                const float a = (90.0f + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
                // Even points are tips and odd ones the notches between them, starting with a tip
                // straight up.
                const float r = i % 2 == 0 ? 1.0f : 0.45f;
                out.push_back({std::cos(a) * hw * r, std::sin(a) * hh * r - hh * 0.05f});
            }
            return out;
        }
        case FrameShape::Cross: {
            const float a = hw * 0.33f, b = hh * 0.33f;
            return {{-a, -hh}, {a, -hh}, {a, -b}, {hw, -b}, {hw, b},   {a, b},
                    {a, hh},   {-a, hh}, {-a, b}, {-hw, b}, {-hw, -b}, {-a, -b}};
        }
        case FrameShape::Arrow:
            return {{-hw * 0.35f, -hh}, {hw * 0.35f, -hh}, {hw * 0.35f, 0}, {hw, 0}, {0, hh},
                    {-hw, 0},           {-hw * 0.35f, 0}};
        case FrameShape::Heart: {
            std::vector<P> out;
            for (int i = 0; i < 48; ++i) {
                const float t = Mathf::PI * 2.0f * static_cast<float>(i) / 48.0f;
                const float x = 16.0f * std::pow(std::sin(t), 3.0f);
                // The curve spans -16 to 16 in x and reaches down to -17 in y at t = PI. The shift
                // by 2 and the division by 15 below put that lowest point at exactly -hh.
                const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
                out.push_back({x / 16.0f * hw, (y + 2.0f) / 15.0f * hh});
            }
            return out;
        }
        case FrameShape::Drop: {
            std::vector<P> out{{0, hh}};
            for (int i = 0; i <= 24; ++i) {
                const float a = (-30.0f - 240.0f * static_cast<float>(i) / 24.0f) * Mathf::Deg2Rad;
                out.push_back({std::cos(a) * hw * 0.8f, std::sin(a) * hh * 0.55f - hh * 0.35f});
            }
            return out;
        }
        default:
            return {};
    }
}

float shapeDistance(FrameShape s, const std::vector<P>& poly, P p, float hw, float hh) {
    const float m = std::min(hw, hh);
    switch (s) {
        case FrameShape::Rect:
            return roundedBox(p, hw, hh, 0.0f);
        case FrameShape::RoundedRect:
        case FrameShape::Text:
            return roundedBox(p, hw, hh, m * 0.3f);
        case FrameShape::Panel:
            return roundedBox(p, hw, hh, m * 0.35f);
        case FrameShape::Circle:
            return ellipse(p, hw, hh);
        case FrameShape::Ring: {
            // The band is centred half its thickness inside the edge, so its outer side meets the
            // full size: with hw and hh at 10, t is 3 and the ring runs from radius 7 to 10.
            const float t = m * 0.3f;
            return std::fabs(ellipse(p, hw - t * 0.5f, hh - t * 0.5f)) - t * 0.5f;
        }
        default:
            return poly.empty() ? roundedBox(p, hw, hh, 0.0f) : polygonDistance(poly, p);
    }
}

}  // namespace

// [SECTION] recipes

void ProceduralArt::RegisterFrame(std::string_view collection, std::string_view frame, FrameRecipe recipe) {
    // Creates the collection's entry on its first frame.
    auto& c = recipes()[std::string(collection)];
    c.dirty = true;
    for (auto& [name, r] : c.frames)
        if (name == frame) {
            // A replaced frame keeps its place in the list, and Build adds definitions in that
            // order, so registering a name again does not shift the others.
            r = std::move(recipe);
            return;
        }
    c.frames.emplace_back(std::string(frame), std::move(recipe));
}

void ProceduralArt::RegisterFrames(std::string_view collection,
                                   std::vector<std::pair<std::string, FrameRecipe>> frames) {
    for (auto& [name, r] : frames) RegisterFrame(collection, name, std::move(r));
}

bool ProceduralArt::HasRecipes(std::string_view collection) {
    auto it = recipes().find(collection);
    return it != recipes().end() && !it->second.frames.empty();
}

bool ProceduralArt::NeedsBuild(std::string_view collection) {
    auto it = recipes().find(collection);
    return it != recipes().end() && it->second.dirty && !it->second.frames.empty();
}

std::vector<std::string> ProceduralArt::CollectionNames() {
    std::vector<std::string> out;
    for (auto& [n, c] : recipes()) out.push_back(n);
    return out;
}

// Drops each collection's on-demand choice along with its frames, and the waiting paint jobs,
// whose textures then stay unpainted. The process-wide default is kept.
void ProceduralArt::Clear() {
    recipes().clear();
    pending().clear();
}

// Read at the next Build; it neither marks the collection dirty nor touches textures already
// built.
void ProceduralArt::SetPaintOnDemand(std::string_view collection, bool onDemand) {
    recipes()[std::string(collection)].onDemand = onDemand;
}

void ProceduralArt::SetPaintOnDemandByDefault(bool onDemand) {
    paintOnDemandByDefault() = onDemand;
}

bool ProceduralArt::PaintPending(const Texture& texture) {
    return pending().count(texture.id()) > 0;
}

// Does the painting that Build put off for this texture; a texture with nothing waiting returns at
// once. All frames of the atlas are painted together, because the premultiply pass runs over the
// whole texture and must come once, after the last of them.
void ProceduralArt::EnsurePainted(const Texture& texture) {
    auto it = pending().find(texture.id());
    if (it == pending().end()) return;
    // The job leaves the map before any painting, so a further call for the same texture finds
    // nothing to do.
    PendingPaint job = std::move(it->second);
    pending().erase(it);
    std::shared_ptr<Texture> t = job.texture.lock();
    if (!t) return;
    for (const auto& [recipe, area] : job.frames) Rasterize(recipe, *t, area);
    // The rasteriser writes straight alpha; a premultiplied collection's material adds its colours as they are.
    if (job.premultiplied)
        for (Color32& px : t->pixels()) px = Color32::FromPremultiplied(px.ToColor());
    t->Apply();
}

// Builds only what changed since its last build, while Build itself ignores the dirty flag.
void ProceduralArt::BuildAll() {
    for (const std::string& n : CollectionNames())
        if (NeedsBuild(n)) Build(n);
}

// [SECTION] atlas packing

std::shared_ptr<SpriteCollection> ProceduralArt::Build(std::string_view collection) {
    auto it = recipes().find(collection);
    if (it == recipes().end() || it->second.frames.empty()) return nullptr;
    CollectionRecipes& cr = it->second;
    cr.dirty = false;
    // The collection's own choice wins over the process-wide default.
    const bool onDemand = cr.onDemand.value_or(paintOnDemandByDefault());
    // Jobs left from an earlier build refer to atlases about to be replaced, so they are dropped
    // first.
    for (auto p = pending().begin(); p != pending().end();)
        p = p->second.collection == collection ? pending().erase(p) : std::next(p);

    // Rebuild into the registered collection when there is one, so sprites that hold it see the new frames.
    std::shared_ptr<SpriteCollection> c = SpriteCollection::Registered(collection);
    if (!c) c = std::make_shared<SpriteCollection>(std::string(collection));
    // Only the contents are replaced; premultipliedAlpha keeps the value set on the registered
    // collection and steers the painting below.
    c->spriteDefinitions.clear();
    c->textures.clear();
    c->materials.clear();

    struct Placed {
        size_t index;
        int32_t w, h;
        int32_t atlas = 0, x = 0, y = 0;
    };
    std::vector<Placed> placed;
    int64_t area = 0;
    int32_t widest = 1;
    for (size_t i = 0; i < cr.frames.size(); ++i) {
        const FrameRecipe& r = cr.frames[i].second;
        // Bounded so that a frame with its padding always fits an atlas: the result lies between 1
        // and 2044.
        const int32_t w = std::clamp(r.width, 1, kMaxAtlas - 2 * kPadding);
        const int32_t h = std::clamp(r.height, 1, kMaxAtlas - 2 * kPadding);
        placed.push_back({i, w, h});
        area += static_cast<int64_t>(w + kPadding * 2) * (h + kPadding * 2);
        widest = std::max(widest, w + kPadding * 2);
    }
    // Aims at a square atlas with 30 percent to spare for gaps, but never narrower than the widest
    // frame. Ten 64 by 64 frames take 68 * 68 * 10 = 46240 pixels; times 1.3 the square root is
    // about 245.2, so the width becomes 256.
    const int32_t atlasWidth = std::max(
        nextPow2(widest), nextPow2(static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(area) * 1.3)))));

    // Shelves, tallest frames first; a full atlas starts the next.
    std::vector<Placed*> order;
    // The pointers stay valid because placed no longer grows from here on.
    for (auto& p : placed) order.push_back(&p);
    // A stable sort keeps frames of equal height in registration order, so the same recipes give
    // the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) { return a->h > b->h; });
    std::vector<int32_t> atlasHeights{0};
    int32_t atlas = 0, x = 0, y = 0, shelf = 0;
    for (Placed* p : order) {
        const int32_t w = p->w + kPadding * 2, h = p->h + kPadding * 2;
        // The row is full, so the next shelf starts above the tallest cell of this one. At width
        // 256 three cells of 68 fill 204; a fourth would reach 272 and goes to y = 68.
        if (x + w > atlasWidth) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        // Tested after the shelf step, so y is already the row the frame would use. Earlier
        // atlases are not filled up afterwards.
        if (y + h > kMaxAtlas) {
            ++atlas;
            atlasHeights.push_back(0);
            x = y = shelf = 0;
        }
        p->atlas = atlas;
        // The stored position is that of the frame itself, inside its padding, while x below
        // advances by the whole cell.
        p->x = x + kPadding;
        p->y = y + kPadding;
        x += w;
        shelf = std::max(shelf, h);
        atlasHeights[static_cast<size_t>(atlas)] = std::max(atlasHeights[static_cast<size_t>(atlas)], y + h);
    }

    for (size_t a = 0; a < atlasHeights.size(); ++a) {
        // Appended piece by piece: GCC's -Wrestrict misreads `"_" + std::to_string(a)` inlined here.
        std::string tname(collection);
        if (a != 0) tname.append("_").append(std::to_string(a));
        tname.append(" atlas");
        // All atlases share one width, but each is only as tall as its own shelves need, rounded
        // up to a power of two.
        auto t = std::make_shared<Texture>(tname, atlasWidth, nextPow2(std::max(1, atlasHeights[a])));
        c->textures.push_back(t);
        auto m = std::make_shared<Material>(tname + " material");
        m->setMainTexture(t);
        if (c->premultipliedAlpha) m->setBlend(BlendMode::Premultiplied);
        c->materials.push_back(m);
    }
    // Goes through placed rather than order, so definitions follow the registration order however
    // the frames were packed.
    for (const Placed& p : placed) {
        const auto& [name, r] = cr.frames[p.index];
        const std::shared_ptr<Texture>& atlasTexture = c->textures[static_cast<size_t>(p.atlas)];
        Texture& t = *atlasTexture;
        if (onDemand) {
            // The first frame on an atlas creates its job and later ones add to it, which gives
            // one job per texture.
            PendingPaint& job = pending()[t.id()];
            job.collection = std::string(collection);
            job.texture = atlasTexture;
            job.premultiplied = c->premultipliedAlpha;
            job.frames.emplace_back(r, RectInt{p.x, p.y, p.w, p.h});
        } else {
            Rasterize(r, t, {p.x, p.y, p.w, p.h});
        }
        const float W = static_cast<float>(t.width()), H = static_cast<float>(t.height());
        // Pixel rows count from the top but v counts from the bottom, hence the subtraction: y = 2
        // and h = 64 in a 256 high atlas give v = 1 - 66 / 256, about 0.742, as the lower edge.
        const Rect uv{static_cast<float>(p.x) / W, 1.0f - static_cast<float>(p.y + p.h) / H,
                      static_cast<float>(p.w) / W, static_cast<float>(p.h) / H};
        // Units per pixel: 2 pixels per unit give 0.5, and a value of zero or less falls back to
        // 1.
        const float texel = r.pixelsPerUnit > 0.0f ? 1.0f / r.pixelsPerUnit : 1.0f;
        c->AddDefinition(name, c->textures[static_cast<size_t>(p.atlas)], uv,
                         {static_cast<float>(p.w), static_cast<float>(p.h)}, r.anchor, {texel, texel});
        // Must directly follow AddDefinition, since it writes to the last definition in the list.
        c->spriteDefinitions.back().sliceBorder = r.sliceBorder;
    }
    for (auto& t : c->textures) {
        // The rasteriser writes straight alpha; a premultiplied collection's material adds its colours as they are.
        if (c->premultipliedAlpha && !onDemand)
            for (Color32& px : t->pixels()) px = Color32::FromPremultiplied(px.ToColor());
        // With painting on demand the texture is applied and registered here still unpainted;
        // EnsurePainted applies it again once its pixels are in.
        t->Apply();
        Texture::Register(t);
    }
    // Registered last, when textures, materials and definitions are complete.
    SpriteCollection::Register(c);
    return c;
}

// [SECTION] rasteriser

namespace {

// One shape's colour and coverage at a point (straight alpha; coverage folded into alpha).
Color shadeShape(FrameShape shape, const std::vector<P>& poly, P p, float hw, float hh, Color fill, Color outlineColor,
                 float outline, bool shine) {
    const float sd = shapeDistance(shape, poly, p, hw, hh);
    // Gives a soft edge one pixel wide: full coverage half a pixel inside, 0.5 on the edge itself
    // and none half a pixel outside.
    const float coverage = Mathf::Clamp01(0.5f - sd);
    if (coverage <= 0.0f) return {0, 0, 0, 0};
    Color c = fill;
    // The outline takes its width from the inside of the shape. For a width of 3, a point 1 pixel
    // in shows the outline colour, one 3 pixels in an even mix, and one 3.5 pixels in the pure
    // fill.
    if (outline > 0.0f) c = Color::Lerp(outlineColor, fill, Mathf::Clamp01(0.5f - (sd + outline)));
    if (shine) {
        // A soft elliptical highlight, a little left of centre and 40 percent of the way up, at
        // most 0.55 towards white.
        const float dx = (p.x + hw * 0.15f) / (hw * 0.55f), dy = (p.y - hh * 0.4f) / (hh * 0.3f);
        const float h = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy)) * 0.55f;
        // Keeps the highlight off the outline and one pixel clear of it.
        const float inner = Mathf::Clamp01(0.5f - (sd + outline + 1.0f));
        c = Color::Lerp(c, Color(1, 1, 1, c.a), h * inner);
    }
    c.a = fill.a * coverage;
    return c;
}

// `top` painted over `under`, both straight alpha.
Color over(Color top, Color under) {
    // With both alphas at 0.5 the result is 0.75, and the colours mix two thirds top to one third
    // under. Dividing by the joint alpha returns straight colour, so a fully transparent result
    // must leave before it.
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f) return {0, 0, 0, 0};
    const float wu = under.a * (1.0f - top.a);
    return {(top.r * top.a + under.r * wu) / a, (top.g * top.a + under.g * wu) / a, (top.b * top.a + under.b * wu) / a,
            a};
}

// Sizes, rotation and polygon of a layer, worked out once per Rasterize call instead of for every
// pixel. It points into the recipe, which must outlive it.
struct PreparedLayer {
    const FrameLayer* layer;
    float hw, hh, cx, cy, cosR, sinR;
    std::vector<P> poly;
    float minX, maxX, minY, maxY;  // what the layer can touch, in the frame's centred pixel space
};

}  // namespace

// Paints one frame into its area of the texture: geometry is prepared once, then each pixel takes
// the main shape and has the layers laid over it in list order, later ones on top. Pixels are
// written as straight alpha; callers premultiply afterwards where needed.
void ProceduralArt::Rasterize(const FrameRecipe& r, Texture& target, RectInt area) {
    // Half a pixel is held back on each side to give the soft edge room: a width of 64 gives 31.5.
    // An area one pixel wide or high comes to 0 and paints nothing.
    const float hw = static_cast<float>(area.width) * 0.5f - 0.5f, hh = static_cast<float>(area.height) * 0.5f - 0.5f;
    if (hw <= 0.0f || hh <= 0.0f) return;
    const std::vector<P> poly = shapePolygon(r.shape, hw, hh);
    // A panel's outline is drawn at twice the given width.
    const float outline = r.shape == FrameShape::Panel ? r.outlineWidth * 2.0f : r.outlineWidth;
    std::vector<PreparedLayer> layers;
    for (const FrameLayer& l : r.layers) {
        // Layer sizes are fractions of the frame's half size. The floor of half a pixel keeps very
        // thin layers visible and the ellipse division away from zero.
        const float lw = std::max(0.5f, l.halfSize.x * hw), lh = std::max(0.5f, l.halfSize.y * hh);
        const float a = l.rotation * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
        // Most layers are small: pixels outside their turned box are left alone (an outline lies inside a shape).
        const float ex = std::fabs(c) * lw + std::fabs(s) * lh + 2.0f,
                    ey = std::fabs(s) * lw + std::fabs(c) * lh + 2.0f;
        const float cx = l.center.x * hw, cy = l.center.y * hh;
        // The last four values bound the turned layer with 2 pixels to spare for its soft edge:
        // half sizes 10 and 4 turned by 90 degrees reach 6 sideways and 12 up and down.
        layers.push_back({&l, lw, lh, cx, cy, c, s, shapePolygon(l.shape, lw, lh), cx - ex, cx + ex, cy - ey, cy + ey});
    }
    const bool mainShown = r.fill.a > 0.0f || (outline > 0.0f && r.outline.a > 0.0f);
    for (int32_t py = 0; py < area.height; ++py) {
        for (int32_t px = 0; px < area.width; ++px) {
            // Centre of the pixel, y up, origin at the middle of the area.
            const P p{static_cast<float>(px) + 0.5f - static_cast<float>(area.width) * 0.5f,
                      static_cast<float>(area.height) * 0.5f - (static_cast<float>(py) + 0.5f)};
            Color c = mainShown ? shadeShape(r.shape, poly, p, hw, hh, r.fill, r.outline, outline, r.shine)
                                : Color{0, 0, 0, 0};
            for (const PreparedLayer& l : layers) {
                if (p.x < l.minX || p.x > l.maxX || p.y < l.minY || p.y > l.maxY) continue;
                // Into the layer's own frame: moved to its centre, turned back by its rotation.
                const float dx = p.x - l.cx, dy = p.y - l.cy;
                // Turning the point back lets the shape functions work unrotated, and it keeps
                // lengths, so distances are still in pixels. For a layer turned by 90 degrees the
                // offset (0, 5) becomes (5, 0).
                const P q{dx * l.cosR + dy * l.sinR, -dx * l.sinR + dy * l.cosR};
                const FrameLayer& fl = *l.layer;
                c = over(shadeShape(fl.shape, l.poly, q, l.hw, l.hh, fl.fill, fl.outline, fl.outlineWidth, false), c);
            }
            // Fully transparent pixels are not written, so the texture keeps what it had there.
            if (c.a <= 0.0f) continue;
            target.SetPixel(area.x + px, area.y + py, Color32::From(c));
        }
    }
    // The text is not drawn into the pixels; its area, string and colour are recorded on the
    // texture.
    if (!r.text.empty()) target.textRegions.push_back({area, r.text, Color32::From(r.textColor)});
}

Color ProceduralArt::KindColor(int32_t kind) {
    static const Color palette[] = {
        {0.90f, 0.20f, 0.20f}, {0.20f, 0.45f, 0.95f}, {0.25f, 0.80f, 0.30f}, {0.98f, 0.85f, 0.20f},
        {0.65f, 0.30f, 0.85f}, {1.00f, 0.55f, 0.10f}, {0.20f, 0.85f, 0.90f}, {0.98f, 0.50f, 0.75f},
        {0.55f, 0.35f, 0.20f}, {0.60f, 0.60f, 0.65f},
    };
    const int32_t n = static_cast<int32_t>(std::size(palette));
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: kind -1 gives 9 and kind 10 gives 0.
    return palette[((kind % n) + n) % n];
}

// Nine shapes against ten colours in KindColor, so a pair of colour and shape repeats only after
// 90 kinds: kind 9 has the last colour but the first shape again.
FrameShape ProceduralArt::KindShape(int32_t kind) {
    static const FrameShape shapes[] = {FrameShape::Circle,  FrameShape::Diamond,     FrameShape::Star,
                                        FrameShape::Hexagon, FrameShape::Heart,       FrameShape::Triangle,
                                        FrameShape::Drop,    FrameShape::RoundedRect, FrameShape::Cross};
    const int32_t n = static_cast<int32_t>(std::size(shapes));
    return shapes[((kind % n) + n) % n];
}

}  // namespace zb
