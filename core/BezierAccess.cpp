/*
 * Evaluates Bezier curves and turns a piecewise cubic one into straight lines with a running
 * length. BezierSpline finds the curve for a parameter with Locate and passes its four points to
 * the Bezier formulas. The BezierAccess constructor samples that spline evenly in its parameter,
 * then uses the finished lines and sumDistance to give each control point its place by length.
 */
#include "core/BezierAccess.h"

#include <cfloat>
#include <cmath>

namespace zb {

namespace {

// A NaN fails both comparisons and passes through, which is why Locate tests for it separately.
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float SqrDistance(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude();
}

// The point of segment a-b nearest to p (a itself for a segment of no length).
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f) return a;
    const float r = Vector3::Dot(p - a, ab) / len2;
    if (r < 0.0f) return a;
    if (r > 1.0f) return b;
    return a + ab * r;
}

}  // namespace

// =====================================================================================================
// [SECTION] Bezier formulas
// =====================================================================================================

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

// =====================================================================================================
// [SECTION] BezierSpline
// =====================================================================================================

int32_t BezierSpline::CurveCount() const {
    // The signed type matters: for an empty list the size minus 1 is -1, which divides to 0, where
    // an unsigned size would wrap round. Seven points give 2 curves.
    return points ? static_cast<int32_t>((static_cast<int64_t>(points->size()) - 1) / 3) : 0;
}

// Returns false when there is no whole curve, leaving first and local untouched. With seven points
// and t = 0.75, s is 1.5, so the result is curve 1, first = 3 and local = 0.5.
bool BezierSpline::Locate(float t, size_t& first, float& local) const {
    const int32_t curves = CurveCount();
    if (curves < 1) return false;
    if (t >= 1.0f) {
        local = 1.0f;
        first = points->size() - 4;
        return true;
    }
    // Must come before the conversion to int32_t, which is undefined for a NaN.
    if (std::isnan(t)) t = 0.0f;
    const float s = Clamp01(t) * static_cast<float>(curves);
    int32_t i = static_cast<int32_t>(s);
    local = s - static_cast<float>(i);
    // A t just below 1 can round s up to the curve count: that is the end of the last curve.
    if (i >= curves) {
        i = curves - 1;
        local = 1.0f;
    }
    // Neighbouring curves share an end point, so each starts three points after the one before.
    first = static_cast<size_t>(i) * 3;
    return true;
}

Vector3 BezierSpline::GetPoint(float t) const {
    size_t i = 0;
    float local = 0;
    if (!Locate(t, i, local)) return points && !points->empty() ? points->front() : Vector3{};
    const auto& p = *points;
    return Bezier::GetPoint(p[i], p[i + 1], p[i + 2], p[i + 3], local);
}

// The derivative is taken by the curve's local parameter and is not multiplied by the number of
// curves. GetDirection and BezierAccess normalise it, so they use its direction alone.
Vector3 BezierSpline::GetVelocity(float t) const {
    size_t i = 0;
    float local = 0;
    if (!Locate(t, i, local)) return {};
    const auto& p = *points;
    return Bezier::GetFirstDerivative(p[i], p[i + 1], p[i + 2], p[i + 3], local);
}

// =====================================================================================================
// [SECTION] BezierAccess
// =====================================================================================================

BezierAccess::BezierAccess(NodeList nodesIn, int32_t pointsPerSegment) {
    nodes = std::move(nodesIn);
    if (!nodes) nodes = std::make_shared<const std::vector<Vector3>>();
    const BezierSpline spline(nodes);
    const int32_t curves = spline.CurveCount();
    // This is the number of lines; points holds one more. Two curves with 10 points per segment
    // give 20 lines and 21 points.
    numPoints = pointsPerSegment > 0 && curves > 0 ? pointsPerSegment * curves : 0;
    sumDistance = 0;
    if (numPoints > 0) {
        Vector3 prev = spline.GetPoint(0);
        Vector3 prevTangent = spline.GetVelocity(0).normalized();
        points.push_back(prev);
        lines.reserve(static_cast<size_t>(numPoints));
        for (int32_t i = 1; i <= numPoints; ++i) {
            // Worked out from i each time, so rounding does not build up along the path.
            const float t = (1.0f / static_cast<float>(numPoints)) * static_cast<float>(i);
            const Vector3 p = spline.GetPoint(t);
            const Vector3 tangent = spline.GetVelocity(t).normalized();
            SplineLine line;
            line.lineFrom = prev;
            line.lineTo = p;
            line.tangentFrom = prevTangent;
            line.tangentTo = tangent;
            line.diff = p - prev;
            line.diffTangent = tangent - prevTangent;
            line.indexFrom = i - 1;
            line.indexTo = i;
            line.distance = line.diff.magnitude();
            line.start = sumDistance;
            sumDistance += line.distance;
            lines.push_back(line);
            points.push_back(p);
            // The end of this line becomes the start of the next, so the lines join without gaps
            // and each sample is evaluated once.
            prev = p;
            prevTangent = tangent;
        }
    }

    // The parameter of every control point, handles included.
    const auto& cps = *nodes;
    nodesToParams.push_back(0.0f);
    size_t r = 0;
    for (size_t k = 1; k + 1 < cps.size(); ++k) {
        // Also keeps the divisions by sumDistance below from dividing by 0.
        if (lines.empty() || sumDistance <= 0.0f) {
            nodesToParams.push_back(0.0f);
            continue;
        }
        float best = FLT_MAX;
        const size_t r0 = r;
        bool appended = false;
        // Goes forward while the line starts do not get farther from the control point, and takes
        // the start of the first line that is farther. r carries over, so the control points are
        // expected in path order.
        while (r < lines.size()) {
            const float d = SqrDistance(cps[k], lines[r].lineFrom);
            if (best < d) {
                nodesToParams.push_back(lines[r].start / sumDistance);
                appended = true;
                break;
            }
            best = d;
            ++r;
        }
        if (!appended) {
            const SplineLine& last = lines.back();
            const Vector3 q = ClosestOnSegment(last.lineFrom, last.lineTo, cps[k]);
            nodesToParams.push_back((last.start + (q - last.lineFrom).magnitude()) / sumDistance);
            // The walk ran past the last line. Without going back to r0, the next control point
            // would have no lines left to search.
            r = r0;
        }
    }
    nodesToParams.push_back(1.0f);
}

}  // namespace zb
