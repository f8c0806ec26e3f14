/*
 * Turns one DrawItem into a flat run of world-space triangles, three vertices each with no index
 * list, added to the end of the caller's vector. Append picks the route by the item's kind: plain
 * and clipped sprites become one quad, a sliced sprite is first cut up by SlicedCells, and meshes
 * and particles are expanded index by index. Text adds no vertices. No state is kept between
 * calls, so the vertices follow the order in which the caller passes its items.
 */
#include "engine/DrawGeometry.h"

namespace zb {
namespace {

void quad(const Matrix4x4& m, Rect local, Rect uv, Color c, std::vector<DrawVertex>& out) {
    const Vector3 p00 = m.MultiplyPoint3x4({local.xMin(), local.yMin(), 0});
    const Vector3 p10 = m.MultiplyPoint3x4({local.xMax(), local.yMin(), 0});
    const Vector3 p01 = m.MultiplyPoint3x4({local.xMin(), local.yMax(), 0});
    const Vector3 p11 = m.MultiplyPoint3x4({local.xMax(), local.yMax(), 0});
    const Vector2 t00{uv.xMin(), uv.yMin()}, t10{uv.xMax(), uv.yMin()}, t01{uv.xMin(), uv.yMax()},
        t11{uv.xMax(), uv.yMax()};
    // Both triangles, 00-01-10 and 10-01-11, turn the same way (clockwise in local space with y
    // up) and share the 10-01 diagonal. Reordering one of them alone would make the two halves
    // face opposite ways.
    out.push_back({p00, t00, c});
    out.push_back({p01, t01, c});
    out.push_back({p10, t10, c});
    out.push_back({p10, t10, c});
    out.push_back({p01, t01, c});
    out.push_back({p11, t11, c});
}

Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

std::vector<DrawGeometry::Cell> DrawGeometry::SlicedCells(const DrawItem& item) {
    const Rect r = item.localRect();
    float bl = item.border.x, bb = item.border.y, br = item.border.z, bt = item.border.w;
    // Borders wider than the sprite shrink together, so the corners never overlap.
    if (bl + br > r.width && bl + br > 0.0f) {
        // Width 10 with borders 8 and 12 gives k = 0.5, so they become 4 and 6 and meet at x = 4,
        // leaving a middle column of zero width. The test for a positive sum keeps a zero out of
        // the divisor.
        const float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0.0f) {
        const float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    const Rect u = item.uv;
    // UV borders are fractions of the frame's own uv rectangle: xMin 0.5, width 0.25 and a left
    // border of 0.2 put the cut at 0.55. They don't shrink with the local borders, so a squeezed
    // corner still shows its whole piece of the texture.
    const float us[4] = {u.xMin(), u.xMin() + item.borderUV.x * u.width, u.xMax() - item.borderUV.z * u.width,
                         u.xMax()};
    const float vs[4] = {u.yMin(), u.yMin() + item.borderUV.y * u.height, u.yMax() - item.borderUV.w * u.height,
                         u.yMax()};
    std::vector<Cell> cells;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The centre cell is the one left out, so a border-only item returns eight cells, not
            // nine.
            if (item.borderOnly && row == 1 && col == 1) continue;
            cells.push_back({{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                             {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    return cells;
}

size_t DrawGeometry::Append(const DrawItem& item, std::vector<DrawVertex>& out) {
    const size_t before = out.size();
    switch (item.kind) {
        case DrawKind::Sprite:
        case DrawKind::Rect:
            quad(item.world, item.localRect(), item.uv, item.color, out);
            break;
        case DrawKind::ClippedSprite: {
            const Rect r = item.localRect(), u = item.uv;
            const float x0 = Mathf::Clamp01(item.clip.xMin()), x1 = Mathf::Clamp01(item.clip.xMax());
            const float y0 = Mathf::Clamp01(item.clip.yMin()), y1 = Mathf::Clamp01(item.clip.yMax());
            if (x1 <= x0 || y1 <= y0) break;
            // The same fractions cut both rectangles, so the texture is cropped, not squashed.
            // With r.x = -1, width 2 and a clip from 0.25 to 0.75, the quad starts at -0.5 and is
            // 1 wide.
            quad(item.world, {r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)},
                 {u.x + u.width * x0, u.y + u.height * y0, u.width * (x1 - x0), u.height * (y1 - y0)}, item.color, out);
            break;
        }
        case DrawKind::SlicedSprite:
            // Cells of no width or height are dropped here, not in SlicedCells. Without borders
            // only the centre one is drawn.
            for (const Cell& c : SlicedCells(item))
                if (c.local.width > 0.0f && c.local.height > 0.0f) quad(item.world, c.local, c.uv, item.color, out);
            break;
        case DrawKind::Mesh:
        case DrawKind::Particles: {
            if (!item.mesh) break;
            const Mesh& m = *item.mesh;
            const size_t n = m.vertices.size();
            // Testing i + 2 ignores one or two leftover indices and copes with an empty list.
            for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                const int32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
                if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
                    static_cast<size_t>(c) >= n)
                    continue;  // a bad index drops its triangle only
                for (int32_t k : {a, b, c}) {
                    const auto ks = static_cast<size_t>(k);
                    // Colours and uvs may be shorter than the vertices: the gaps read as white,
                    // which leaves the item's tint unchanged, and as a zero uv.
                    const Color vc = ks < m.colors32.size() ? m.colors32[ks].ToColor() : Color::white();
                    const Vector2 uv = ks < m.uv.size() ? m.uv[ks] : Vector2{};
                    out.push_back({item.world.MultiplyPoint3x4(m.vertices[ks]), uv, mul(vc, item.color)});
                }
            }
            break;
        }
        case DrawKind::Text:
            break;
    }
    return out.size() - before;
}

}  // namespace zb
