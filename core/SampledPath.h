// A path sampled once into straight lines with an arc-length table: the queries that Bezier and B-spline paths share,
// by a 0..1 parameter that stands for length, and the parameter of every node.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

class RenderList;

using NodeList = std::shared_ptr<const std::vector<Vector3>>;

class SampledPath {
  public:
    struct SplineLine {
        Vector3 lineFrom, lineTo;
        Vector3 tangentFrom, tangentTo;
        Vector3 diff;
        Vector3 diffTangent;
        int32_t indexFrom = 0, indexTo = 0;
        float start = 0;     // path length before this line
        float distance = 0;  // this line's length
    };

    // A path without lines answers a zero tangent and parameter 0 (its point: see the derived class).
    Vector3 GetTangent(float param) const;
    float AddDistance(float param, float distance) const;
    float GetLength() const { return sumDistance; }
    float GetParamFromNodeId(int32_t node) const { return nodesToParams.at(static_cast<size_t>(node)); }
    int32_t GetNodeIdFromParam(float param) const;
    // Development drawing: a white 0.1 cube at every sample, a blue 0.3 cube at every node.
    void Debug(RenderList& list) const;

    std::vector<SplineLine> lines;
    std::vector<float> nodesToParams;
    std::vector<Vector3> points;
    NodeList nodes;
    float sumDistance = 0;

  protected:
    // The line that holds `param` and the fraction along it; -1 past the end by rounding (the last line's far end);
    // null without lines.
    const SplineLine* Find(float param, float& fraction) const;
    Vector3 GetPointOr(float param, Vector3 whenEmpty) const;
};

}  // namespace zb
