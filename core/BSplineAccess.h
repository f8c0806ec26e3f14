// B-spline paths: open uniform B-spline sampling (Cox-de Boor), and a path sampled once into straight lines with an
// arc-length table, queried by a 0..1 parameter that stands for length, with the parameter of every node.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/BezierAccess.h"
#include "engine/base/Math.h"

namespace zb {

// t is the order (degree + 1) throughout.
class BSplines {
  public:
    static std::vector<Vector3> bspline3d(int32_t t, const std::vector<Vector3>& control, int32_t num_output);
    static std::vector<Vector2> bspline2d(int32_t t, const std::vector<Vector2>& control, int32_t num_output);
    static std::vector<float> bspline1d(int32_t t, const std::vector<float>& control, int32_t num_output);
    static Vector3 computePoint3d(const std::vector<int32_t>& u, int32_t n, int32_t t, float v,
                                  const std::vector<Vector3>& control);
    static Vector2 computePoint2d(const std::vector<int32_t>& u, int32_t n, int32_t t, float v,
                                  const std::vector<Vector2>& control);
    static float computePoint1d(const std::vector<int32_t>& u, int32_t n, int32_t t, float v,
                                const std::vector<float>& control);
    static float blend(int32_t k, int32_t t, const std::vector<int32_t>& u, float v);
};

// Its lines' tangents: tangentFrom is the line's direction vector (not normalised), tangentTo the next line's (the
// line's own for the last line).
class BSplineAccess : public SampledPath {
  public:
    BSplineAccess(NodeList nodes, int32_t pointsPerSegment) : BSplineAccess(nodes, nodes, pointsPerSegment) {}
    // nodes: the points whose parameters are wanted; smoothNodes: the B-spline's control points.
    BSplineAccess(NodeList nodes, NodeList smoothNodes, int32_t pointsPerSegment);
    BSplineAccess(const std::vector<Vector3>& nodes, int32_t pointsPerSegment)
        : BSplineAccess(std::make_shared<const std::vector<Vector3>>(nodes), pointsPerSegment) {}
    BSplineAccess(const std::vector<Vector3>& nodes, const std::vector<Vector3>& smoothNodes, int32_t pointsPerSegment)
        : BSplineAccess(std::make_shared<const std::vector<Vector3>>(nodes),
                        std::make_shared<const std::vector<Vector3>>(smoothNodes), pointsPerSegment) {}

    // A path without lines (fewer than two sample points) answers its only sample (or the origin), a zero tangent
    // and parameter 0.
    Vector3 GetPoint(float param) const { return GetPointOr(param, points.empty() ? Vector3{} : points.front()); }
    static Vector3 GetClosestPointOnLineSegment(Vector3 A, Vector3 B, Vector3 P);
    static float GetClosestPointOnLineSegmentDistance(Vector3 A, Vector3 B, Vector3 P);

  private:
    float ParamOnLine(const SplineLine& line, Vector3 q) const;
};

}  // namespace zb
