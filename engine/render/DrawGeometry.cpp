/*
 * Builds flat lists of triangles, three vertices each, and cuts them by convex shapes or a near
 * plane. Append emits an item's triangles and then runs its clips over just the vertices it added.
 * The cutters take one triangle at a time: each corner carries its vertex and its position in the
 * shape's plane, the polygon is cut by one edge after another, and the convex pieces are fanned
 * back into triangles. Results gather in a separate list that then replaces the vertices from
 * `first` on, so `first` must not exceed the list's size and earlier vertices stay untouched.
 */
#include "engine/render/DrawGeometry.h"

#include <algorithm>

namespace zb {
namespace {

// A corner of a polygon being cut: the vertex and where it lies in the shape's plane.
struct Corner {
    DrawVertex v;
    Vector2 p;
};
using Polygon = std::vector<Corner>;

// The plane position is interpolated with the attributes, so a corner made by one edge can be
// tested against the next without another transform.
Corner lerp(const Corner& a, const Corner& b, float t) {
    Corner c;
    c.v.position = a.v.position + (b.v.position - a.v.position) * t;
    c.v.uv = a.v.uv + (b.v.uv - a.v.uv) * t;
    c.v.color = {a.v.color.r + (b.v.color.r - a.v.color.r) * t, a.v.color.g + (b.v.color.g - a.v.color.g) * t,
                 a.v.color.b + (b.v.color.b - a.v.color.b) * t, a.v.color.a + (b.v.color.a - a.v.color.a) * t};
    c.p = a.p + (b.p - a.p) * t;
    return c;
}

// The outline's orientation: +1 counter-clockwise, -1 clockwise, 0 degenerate.
float orientation(const std::vector<Vector2>& poly) {
    float area = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // The sum is twice the signed area: the square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 +
        // 0 = 2, which gives +1; the reverse order gives -1.
        area += a.x * b.y - b.x * a.y;
    }
    return area > 0.0f ? 1.0f : area < 0.0f ? -1.0f : 0.0f;
}

// Keeps the part of `in` on the inner side of edge a->b (or the outer side when `keepInner` is false).
void cutByEdge(const Polygon& in, Vector2 a, Vector2 b, float orient, bool keepInner, Polygon& out) {
    out.clear();
    const size_t n = in.size();
    if (n == 0) return;
    auto side = [&](const Corner& c) {
        // The cross product is positive to the left of a->b, which is the inner side of a
        // counter-clockwise outline; `orient` flips it for a clockwise one. For a = (0,0), b =
        // (1,0) and a corner at (0,2) it is 2.
        const float d = ((b.x - a.x) * (c.p.y - a.y) - (b.y - a.y) * (c.p.x - a.x)) * orient;
        return keepInner ? d : -d;
    };
    for (size_t i = 0; i < n; ++i) {
        const Corner& cur = in[i];
        const Corner& next = in[(i + 1) % n];
        const float dc = side(cur), dn = side(next);
        // A corner exactly on the edge has distance 0 and is kept whichever side is asked for, so
        // neighbouring pieces share it.
        if (dc >= 0.0f) out.push_back(cur);
        // The two distances lie on different sides of the test, so the divisor cannot be zero.
        // With dc = 3 and dn = -1, t is 0.75, three quarters of the way to `next`.
        if ((dc >= 0.0f) != (dn >= 0.0f)) out.push_back(lerp(cur, next, dc / (dc - dn)));
    }
    if (out.size() < 3) out.clear();
}

// A fan from corner 0 needs a convex polygon, which a triangle remains after any number of
// straight cuts. Four corners give (0,1,2) and (0,2,3); fewer than three give nothing.
void emitFan(const Polygon& poly, std::vector<DrawVertex>& out) {
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        out.push_back(poly[0].v);
        out.push_back(poly[i].v);
        out.push_back(poly[i + 1].v);
    }
}

Polygon triangle(const DrawVertex* v, const ClipShape& s) {
    return {{v[0], s.ToPlane(v[0].position)}, {v[1], s.ToPlane(v[1].position)}, {v[2], s.ToPlane(v[2].position)}};
}

// Pieces of `poly` outside the convex shape go to `out`; returns what lies inside (possibly empty).
Polygon splitOff(Polygon poly, const ClipShape& s, float orient, std::vector<Polygon>* outside) {
    Polygon in, piece;
    const size_t n = s.polygon.size();
    // Each edge cuts off what lies beyond it and passes only the rest on, so the outside pieces do
    // not overlap. A triangle that covers a whole rectangle leaves four such pieces, one per edge.
    for (size_t e = 0; e < n && !poly.empty(); ++e) {
        const Vector2 a = s.polygon[e], b = s.polygon[(e + 1) % n];
        if (outside) {
            cutByEdge(poly, a, b, orient, false, piece);
            if (!piece.empty()) outside->push_back(piece);
        }
        cutByEdge(poly, a, b, orient, true, in);
        // The inner part becomes the input of the next edge. The two lists must stay distinct,
        // because cutByEdge clears its output before it reads its input.
        poly.swap(in);
    }
    return poly;
}

// Re-expresses a polygon's plane positions in another shape's plane.
void rebase(Polygon& poly, const ClipShape& s) {
    // The vertex keeps its world position through the cuts, so it can be taken into any later
    // shape's plane.
    for (Corner& c : poly) c.p = s.ToPlane(c.v.position);
}

void quad(const Matrix4x4& m, Rect local, Rect uv, Color c, std::vector<DrawVertex>& out) {
    const Vector3 p00 = m.MultiplyPoint3x4({local.xMin(), local.yMin(), 0});
    const Vector3 p10 = m.MultiplyPoint3x4({local.xMax(), local.yMin(), 0});
    const Vector3 p01 = m.MultiplyPoint3x4({local.xMin(), local.yMax(), 0});
    const Vector3 p11 = m.MultiplyPoint3x4({local.xMax(), local.yMax(), 0});
    const Vector2 t00{uv.xMin(), uv.yMin()}, t10{uv.xMax(), uv.yMin()}, t01{uv.xMin(), uv.yMax()},
        t11{uv.xMax(), uv.yMax()};
    // Both triangles share the diagonal p10-p01 and wind the same way, clockwise with local x to
    // the right and y up.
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
        // With a width of 10 and borders of 8 and 12, k is 0.5: the borders become 4 and 6 and the
        // middle column has no width.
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
    // `borderUV` holds fractions of the item's texture rectangle. It is not shrunk with the
    // borders above, so a squeezed corner still shows its whole piece of the texture.
    const float us[4] = {u.xMin(), u.xMin() + item.borderUV.x * u.width, u.xMax() - item.borderUV.z * u.width,
                         u.xMax()};
    const float vs[4] = {u.yMin(), u.yMin() + item.borderUV.y * u.height, u.yMax() - item.borderUV.w * u.height,
                         u.yMax()};
    std::vector<Cell> cells;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (item.borderOnly && row == 1 && col == 1) continue;
            cells.push_back({{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                             {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    return cells;
}

// The count is taken after clipping, so it may be zero or exceed what the item's kind emitted.
// `before` keeps the clips away from vertices that were already in the list.
size_t DrawGeometry::Append(const DrawItem& item, std::vector<DrawVertex>& out) {
    const size_t before = out.size();
    // A premultiplied texture is added, not mixed, by its alpha: the tint must carry its alpha in its colour too, or
    // a half-faded sprite would draw at full brightness.
    const Color tint =
        item.blend == BlendMode::Premultiplied
            ? Color{item.color.r * item.color.a, item.color.g * item.color.a, item.color.b * item.color.a, item.color.a}
            : item.color;
    switch (item.kind) {
        case DrawKind::Sprite:
        case DrawKind::Rect:
            quad(item.world, item.localRect(), item.uv, tint, out);
            break;
        case DrawKind::ClippedSprite: {
            const Rect r = item.localRect(), u = item.uv;
            // `clip` is in fractions of the rectangle, limited to 0..1, and cuts position and
            // texture alike. On a sprite 100 wide, 0.25 to 0.75 starts 25 in and is 50 wide,
            // showing the middle half of the texture.
            const float x0 = Mathf::Clamp01(item.clip.xMin()), x1 = Mathf::Clamp01(item.clip.xMax());
            const float y0 = Mathf::Clamp01(item.clip.yMin()), y1 = Mathf::Clamp01(item.clip.yMax());
            if (x1 <= x0 || y1 <= y0) break;
            quad(item.world, {r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)},
                 {u.x + u.width * x0, u.y + u.height * y0, u.width * (x1 - x0), u.height * (y1 - y0)}, tint, out);
            break;
        }
        case DrawKind::SlicedSprite:
            // SlicedCells also returns cells without area, such as those of a zero border; they
            // are dropped here.
            for (const Cell& c : SlicedCells(item))
                if (c.local.width > 0.0f && c.local.height > 0.0f) quad(item.world, c.local, c.uv, tint, out);
            break;
        case DrawKind::Mesh:
        case DrawKind::Particles: {
            if (!item.mesh) break;
            const Mesh& m = *item.mesh;
            const size_t n = m.vertices.size();
            // One or two indices left over at the end form no triangle and are ignored.
            for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                const int32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
                if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
                    static_cast<size_t>(c) >= n)
                    continue;  // a bad index drops its triangle only
                for (int32_t k : {a, b, c}) {
                    const auto ks = static_cast<size_t>(k);
                    // The colour and texture coordinate arrays may be shorter than the vertices: a
                    // vertex without a colour is white, so it shows the plain tint.
                    const Color vc = ks < m.colors32.size() ? m.colors32[ks].ToColor() : Color::white();
                    const Vector2 uv = ks < m.uv.size() ? m.uv[ks] : Vector2{};
                    out.push_back({item.world.MultiplyPoint3x4(m.vertices[ks]), uv, mul(vc, tint)});
                }
            }
            break;
        }
        case DrawKind::Text:
            break;
    }
    ApplyClips(item, out, before);
    return out.size() - before;
}

void DrawGeometry::Clip(std::vector<DrawVertex>& tris, size_t first, const ClipShape& shape) {
    if (!shape.inside) {
        Subtract(tris, first, shape);
        return;
    }
    const float orient = orientation(shape.polygon);
    // Nothing can lie inside an outline without area, so the whole range goes. Subtract treats the
    // same outline the opposite way and leaves the range as it is.
    if (shape.polygon.size() < 3 || orient == 0.0f) {
        tris.resize(std::min(first, tris.size()));
        return;
    }
    std::vector<DrawVertex> kept;
    for (size_t i = first; i + 2 < tris.size(); i += 3) {
        const Polygon inside = splitOff(triangle(&tris[i], shape), shape, orient, nullptr);
        emitFan(inside, kept);
    }
    tris.resize(first);
    tris.insert(tris.end(), kept.begin(), kept.end());
}

void DrawGeometry::ApplyClips(const DrawItem& item, std::vector<DrawVertex>& tris, size_t first) {
    // Each clip cuts what the previous one left, so the item ends up with the part that satisfies
    // all of them.
    for (const ClipShape& c : item.clips) Clip(tris, first, c);
}

void DrawGeometry::Subtract(std::vector<DrawVertex>& tris, size_t first, const ClipShape& shape) {
    const float orient = orientation(shape.polygon);
    if (shape.polygon.size() < 3 || orient == 0.0f) return;
    std::vector<DrawVertex> kept;
    std::vector<Polygon> outside;
    for (size_t i = first; i + 2 < tris.size(); i += 3) {
        outside.clear();
        // The returned inside part is dropped on purpose; only the pieces collected in `outside`
        // are kept.
        splitOff(triangle(&tris[i], shape), shape, orient, &outside);
        for (const Polygon& p : outside) emitFan(p, kept);
    }
    tris.resize(first);
    tris.insert(tris.end(), kept.begin(), kept.end());
}

void DrawGeometry::KeepInsideAny(std::vector<DrawVertex>& tris, size_t first,
                                 const std::vector<const ClipShape*>& shapes) {
    std::vector<DrawVertex> kept;
    std::vector<Polygon> rest, next;
    for (size_t i = first; i + 2 < tris.size(); i += 3) {
        // What no earlier shape took is offered to the next one, so overlaps are drawn once.
        rest.clear();
        // The default shape only fills in plane positions for now; rebase replaces them before the
        // first cut.
        rest.push_back(triangle(&tris[i], ClipShape{}));
        for (const ClipShape* s : shapes) {
            const float orient = orientation(s->polygon);
            // A shape without area takes nothing, and `rest` passes unchanged to the next one.
            if (s->polygon.size() < 3 || orient == 0.0f) continue;
            next.clear();
            for (Polygon& p : rest) {
                rebase(p, *s);
                // The part inside this shape is final and goes straight to `kept`; the parts
                // outside it gather in `next` for the shapes that follow. Whatever is still in
                // `rest` after the last shape is discarded, so an empty list of shapes removes the
                // whole range.
                emitFan(splitOff(p, *s, orient, &next), kept);
            }
            rest.swap(next);
            if (rest.empty()) break;
        }
    }
    tris.resize(first);
    tris.insert(tris.end(), kept.begin(), kept.end());
}

void DrawGeometry::ClipNear(std::vector<DrawVertex>& tris, size_t first, const CameraView& view) {
    if (view.orthographic) return;
    // Signed distance in front of the near plane; a Corner's plane point carries it in p.x.
    auto ahead = [&](const DrawVertex& v) {
        return view.worldToCamera.MultiplyPoint3x4(v.position).z - view.nearClipPlane;
    };
    std::vector<DrawVertex> kept;
    Polygon in, out;
    for (size_t i = first; i + 2 < tris.size(); i += 3) {
        const float d[3] = {ahead(tris[i]), ahead(tris[i + 1]), ahead(tris[i + 2])};
        // Triangles wholly in front, touching the plane included, are copied as they are; those
        // wholly behind are dropped below. Only a crossing triangle is cut.
        if (d[0] >= 0.0f && d[1] >= 0.0f && d[2] >= 0.0f) {
            kept.insert(kept.end(), tris.begin() + static_cast<std::ptrdiff_t>(i),
                        tris.begin() + static_cast<std::ptrdiff_t>(i + 3));
            continue;
        }
        if (d[0] < 0.0f && d[1] < 0.0f && d[2] < 0.0f) continue;
        in.clear();
        // With the distance stored in p.x, lerp also gives new corners a matching distance.
        for (int k = 0; k < 3; ++k) in.push_back({tris[i + static_cast<size_t>(k)], {d[k], 0.0f}});
        out.clear();
        for (size_t k = 0; k < 3; ++k) {
            const Corner& cur = in[k];
            const Corner& next = in[(k + 1) % 3];
            if (cur.p.x >= 0.0f) out.push_back(cur);
            // Distances of 2 and -2 put the new corner halfway, at t = 0.5. One corner in front
            // leaves one triangle; two leave four corners, so two triangles.
            if ((cur.p.x >= 0.0f) != (next.p.x >= 0.0f)) out.push_back(lerp(cur, next, cur.p.x / (cur.p.x - next.p.x)));
        }
        emitFan(out, kept);
    }
    tris.resize(first);
    tris.insert(tris.end(), kept.begin(), kept.end());
}

}  // namespace zb
