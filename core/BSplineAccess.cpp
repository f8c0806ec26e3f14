/*
 * Turns control points into a chain of straight lines along a B-spline and works out where on it
 * each node lies. The BSplineAccess constructor samples the curve through Sample, builds the lines
 * with their running length, then walks along them to fill nodesToParams. That order matters: the
 * lines need the points, and the parameters need the finished sumDistance. BSplines holds the
 * curve arithmetic and keeps no state.
 */
#include "core/BSplineAccess.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace zb {

namespace {

float SqrDistance(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude();
}

template <class V>
V ComputePoint(const std::vector<int32_t>& u, int32_t n, int32_t t, float v, const std::vector<V>& control) {
    // u must hold at least n + t + 1 knots and control n + 1 values. The knots may come in any
    // order here, so every k is tested.
    V output{};
    for (int32_t k = 0; k <= n; ++k) {
        // Outside [u[k], u[k + t]) the basis function is exactly 0 and adds nothing: skip its recursion.
        if (v < static_cast<float>(u[static_cast<size_t>(k)]) || v >= static_cast<float>(u[static_cast<size_t>(k + t)]))
            continue;
        output = output + control[static_cast<size_t>(k)] * BSplines::blend(k, t, u, v);
    }
    return output;
}

// The same sum over the only terms that can be non-zero, for knots in non-decreasing order (the sampler's own): those
// k with u[k] <= v < u[k + t] form one run, found by a binary search. Same terms, same order, same result.
template <class V>
V ComputePointSorted(const std::vector<int32_t>& u, int32_t n, int32_t t, float v, const std::vector<V>& control) {
    // idx counts the knots not above v, so u[k] <= v means k < idx, and v < u[k + t] means k >=
    // idx - t. With knots 0 0 0 1 2 3 3 3, t = 3 and v = 1.5, idx is 4 and k runs from 1 to 3.
    const auto above =
        std::upper_bound(u.begin(), u.end(), v, [](float x, int32_t knot) { return x < static_cast<float>(knot); });
    const int32_t idx = static_cast<int32_t>(above - u.begin());
    const int32_t first = std::max(0, idx - t);
    const int32_t last = std::min(n, idx - 1);
    V output{};
    for (int32_t k = first; k <= last; ++k) {
        if (v < static_cast<float>(u[static_cast<size_t>(k)]) || v >= static_cast<float>(u[static_cast<size_t>(k + t)]))
            continue;
        output = output + control[static_cast<size_t>(k)] * BSplines::blend(k, t, u, v);
    }
    return output;
}

template <class V>
std::vector<V> Sample(int32_t t, const std::vector<V>& control, int32_t num_output) {
    const int32_t m = static_cast<int32_t>(control.size());
    const int32_t n = m - 1;
    // Fewer control values than the order: they come back unsampled, whatever num_output asks. An
    // empty list leaves here or at the next test, so control[n] below exists.
    if (t >= m + 1) return control;
    if (t < 1) {
        LogWarning("BSplines: order " + std::to_string(t) + " is below 1; the control values are used as they are");
        return control;
    }
    // Open uniform knots, clamped at both ends.
    std::vector<int32_t> u(static_cast<size_t>(n + t + 1));
    // The first t knots are 0 and the last t are n - t + 2. Five control values and t = 3 give 0 0
    // 0 1 2 3 3 3, so v runs from 0 to 3.
    for (int32_t j = 0; j <= n + t; ++j) u[static_cast<size_t>(j)] = j < t ? 0 : (j <= n ? j - t + 1 : n - t + 2);
    if (num_output - 1 <= 0) return {control[static_cast<size_t>(n)]};
    const int32_t c = num_output - 1;
    const float h = static_cast<float>(n - t + 2) / static_cast<float>(c);
    std::vector<V> out;
    out.reserve(static_cast<size_t>(num_output));
    float v = 0.0f;
    for (int32_t i = 0; i < c; ++i) {
        out.push_back(ComputePointSorted<V>(u, n, t, v, control));
        v += h;
    }
    // The end is stored, not computed: v at the last knot lies outside every half-open interval,
    // so the sum would be 0. It also keeps the rounding gathered in v out of the end point.
    out.push_back(control[static_cast<size_t>(n)]);
    return out;
}

}  // namespace

// =====================================================================================================
// [SECTION] BSplines
// =====================================================================================================

std::vector<Vector3> BSplines::bspline3d(int32_t t, const std::vector<Vector3>& control, int32_t num_output) {
    return Sample<Vector3>(t, control, num_output);
}

std::vector<Vector2> BSplines::bspline2d(int32_t t, const std::vector<Vector2>& control, int32_t num_output) {
    return Sample<Vector2>(t, control, num_output);
}

std::vector<float> BSplines::bspline1d(int32_t t, const std::vector<float>& control, int32_t num_output) {
    return Sample<float>(t, control, num_output);
}

Vector3 BSplines::computePoint3d(const std::vector<int32_t>& u, int32_t n, int32_t t, float v,
                                 const std::vector<Vector3>& control) {
    return ComputePoint<Vector3>(u, n, t, v, control);
}

Vector2 BSplines::computePoint2d(const std::vector<int32_t>& u, int32_t n, int32_t t, float v,
                                 const std::vector<Vector2>& control) {
    return ComputePoint<Vector2>(u, n, t, v, control);
}

float BSplines::computePoint1d(const std::vector<int32_t>& u, int32_t n, int32_t t, float v,
                               const std::vector<float>& control) {
    return ComputePoint<float>(u, n, t, v, control);
}

// Cox-de Boor with the terms of zero denominator dropped; knot differences in integers, then single precision.
float BSplines::blend(int32_t k, int32_t t, const std::vector<int32_t>& u, float v) {
    auto U = [&u](int32_t i) { return u[static_cast<size_t>(i)]; };
    if (t <= 1) return U(k) <= v && v < U(k + 1) ? 1.0f : 0.0f;
    const bool leftFlat = U(k + t - 1) == U(k);
    const bool rightFlat = U(k + t) == U(k + 1);
    if (leftFlat && rightFlat) return 0.0f;
    // Repeated knots make a denominator 0, and that term is left out. For knots 0 0 0 1 2 3 3 3, k
    // = 0, t = 3 and v = 0.5, only the right term remains at both levels: 0.5 * 0.5 = 0.25.
    if (leftFlat)
        return blend(k + 1, t - 1, u, v) * (static_cast<float>(U(k + t)) - v) / static_cast<float>(U(k + t) - U(k + 1));
    float value = blend(k, t - 1, u, v) * (v - static_cast<float>(U(k))) / static_cast<float>(U(k + t - 1) - U(k));
    if (!rightFlat)
        value +=
            blend(k + 1, t - 1, u, v) * (static_cast<float>(U(k + t)) - v) / static_cast<float>(U(k + t) - U(k + 1));
    return value;
}

// =====================================================================================================
// [SECTION] BSplineAccess
// =====================================================================================================

BSplineAccess::BSplineAccess(NodeList nodesIn, NodeList smoothNodes, int32_t pointsPerSegment) {
    nodes = std::move(nodesIn);
    if (!nodes) nodes = std::make_shared<const std::vector<Vector3>>();
    if (!smoothNodes) smoothNodes = nodes;
    // Formed in 64 bits, as the product can pass the int32_t range. It counts control points, not
    // the gaps between them: 10 per segment and 4 points give 40 samples and 39 lines.
    const int64_t samples = static_cast<int64_t>(pointsPerSegment) * static_cast<int64_t>(smoothNodes->size());
    points = BSplines::bspline3d(3, *smoothNodes, samples > INT32_MAX ? INT32_MAX : static_cast<int32_t>(samples));

    sumDistance = 0;
    if (points.size() > 1) lines.reserve(points.size() - 1);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 d = points[i] - points[i - 1];
        // A line's end tangent is known only once the next line exists, so each new line completes
        // the one before it.
        if (!lines.empty()) {
            SplineLine& prev = lines.back();
            prev.tangentTo = d;
            prev.diffTangent = prev.tangentTo - prev.tangentFrom;
        }
        SplineLine line;
        line.lineFrom = points[i - 1];
        line.lineTo = points[i];
        line.tangentFrom = d;
        line.tangentTo = d;
        line.diff = line.lineTo - line.lineFrom;
        line.diffTangent = line.tangentTo - line.tangentFrom;
        line.indexFrom = static_cast<int32_t>(i) - 1;
        line.indexTo = static_cast<int32_t>(i);
        line.distance = line.diff.magnitude();
        // Taken before the addition: lengths 3 and 4 give starts 0 and 3 and a sum of 7.
        line.start = sumDistance;
        sumDistance += line.distance;
        lines.push_back(line);
    }

    // Node parameters. Each node's search starts where the previous one left off, so nodes come in path order.
    const auto& ns = *nodes;
    // The first and last entries are fixed at 0 and 1, even for an empty or one-node list.
    nodesToParams.push_back(0.0f);
    size_t s = 0;
    for (size_t k = 1; k + 1 < ns.size(); ++k) {
        const Vector3 P = ns[k];
        if (lines.empty()) {
            nodesToParams.push_back(0.0f);
            continue;
        }
        const SplineLine& L = lines[s];
        const float d0 = SqrDistance(P, L.lineFrom);
        const float d1 = SqrDistance(P, L.lineTo);
        if (d0 < d1) {
            nodesToParams.push_back(ParamOnLine(L, GetClosestPointOnLineSegment(L.lineFrom, L.lineTo, P)));
            continue;
        }
        // Walk on while the next line's end is at least as near. best stays the squared distance
        // to the end of line i.
        size_t i = s;
        float best = d1;
        for (;;) {
            if (i + 1 >= lines.size()) {
                const SplineLine& last = lines.back();
                nodesToParams.push_back(ParamOnLine(last, GetClosestPointOnLineSegment(last.lineFrom, last.lineTo, P)));
                break;
            }
            const SplineLine& N = lines[i + 1];
            // Written before i advances: a walk that stops leaves s on its line for the next node,
            // and one that advances to the last line leaves s one line short of it.
            s = i;
            const float dN = SqrDistance(P, N.lineTo);
            if (dN <= best) {
                best = dN;
                ++i;
                continue;
            }
            // The nearest sample is now the corner between line i and N; r > 0 puts the node's
            // foot on N, otherwise line i is used. The corner is nearer than N's end, so r stays
            // below one half and needs no upper limit.
            const float r = GetClosestPointOnLineSegmentDistance(N.lineFrom, N.lineTo, P);
            if (!(r > 0.0f)) {
                const SplineLine& Li = lines[i];
                nodesToParams.push_back(ParamOnLine(Li, GetClosestPointOnLineSegment(Li.lineFrom, Li.lineTo, P)));
            } else {
                nodesToParams.push_back(ParamOnLine(N, N.lineFrom + N.diff * r));
            }
            break;
        }
    }
    nodesToParams.push_back(1.0f);
}

float BSplineAccess::ParamOnLine(const SplineLine& line, Vector3 q) const {
    if (sumDistance <= 0.0f) return 0.0f;
    // q must lie on the line. A line starting at 3, a q 1 past its start and a total of 8 give
    // 0.5.
    return (line.start + (q - line.lineFrom).magnitude()) / sumDistance;
}

Vector3 BSplineAccess::GetClosestPointOnLineSegment(Vector3 A, Vector3 B, Vector3 P) {
    const float r = GetClosestPointOnLineSegmentDistance(A, B, P);
    if (r < 0.0f) return A;
    if (r > 1.0f) return B;
    return A + (B - A) * r;
}

// Returns a fraction of AB, not a length, and does not limit it. With A at the origin, B at x = 4
// and P at x = 1 it is 4 / 16 = 0.25; a P behind A gives a negative value.
float BSplineAccess::GetClosestPointOnLineSegmentDistance(Vector3 A, Vector3 B, Vector3 P) {
    const Vector3 ab = B - A;
    const float len2 = ab.sqrMagnitude();
    // A segment of no length has every point at its start.
    if (len2 <= 0.0f) return 0.0f;
    return Vector3::Dot(P - A, ab) / len2;
}

}  // namespace zb
