// Bezier paths: the cubic and quadratic Bezier formulas, a piecewise cubic curve over a control-point list, and the
// curve sampled once into straight lines with an arc-length table, queried by a 0..1 parameter that stands for length.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/SampledPath.h"
#include "engine/base/Math.h"

namespace zb {

class Bezier {
  public:
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t);
    // Not clamped, unlike the other three.
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t);
};

// 3n + 1 control points for n curves: points 0, 3, 6, ... lie on the curve, the two between are its handles.
class BezierSpline {
  public:
    BezierSpline() : points(std::make_shared<std::vector<Vector3>>()) {}
    explicit BezierSpline(NodeList points) : points(std::move(points)) {}

    int32_t CurveCount() const;
    Vector3 GetPoint(float t) const;
    Vector3 GetVelocity(float t) const;
    Vector3 GetDirection(float t) const { return GetVelocity(t).normalized(); }

    // Held, not copied: the caller's list.
    NodeList points;

  private:
    // The first point of the curve and the local parameter for a spline parameter.
    bool Locate(float t, size_t& first, float& local) const;
};

// Its lines' tangents are the curve's unit tangents at the two samples.
class BezierAccess : public SampledPath {
  public:
    BezierAccess(NodeList nodes, int32_t pointsPerSegment);
    BezierAccess(const std::vector<Vector3>& nodes, int32_t pointsPerSegment)
        : BezierAccess(std::make_shared<const std::vector<Vector3>>(nodes), pointsPerSegment) {}

    // A path without lines (fewer than four control points, or fewer than one point per segment) answers its first
    // control point (or the origin), a zero tangent and parameter 0.
    Vector3 GetPoint(float param) const {
        return GetPointOr(param, nodes && !nodes->empty() ? nodes->front() : Vector3{});
    }

    int32_t numPoints = 0;
};

}  // namespace zb
