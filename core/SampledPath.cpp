/*
 * Answers queries on a path that is already sampled into lines. Point and tangent lookups go
 * through Find, which walks the lines by arc length, and then interpolate on the line it returns;
 * the other queries need only the total length or the node parameters. Lines, their distances and
 * sumDistance have to agree with each other before any query.
 */
#include "core/SampledPath.h"

#include <cmath>

#include "engine/render/RenderList.h"

namespace zb {

const SampledPath::SplineLine* SampledPath::Find(float param, float& fraction) const {
    if (lines.empty()) return nullptr;
    float c = Mathf::Clamp01(param) * sumDistance;
    for (const SplineLine& line : lines) {
        // Strictly greater, so a joint belongs to the end of the earlier line: with two lines of
        // length 2, param 0.5 gives c = 2 and fraction 1 on the first.
        if (c > line.distance) {
            c -= line.distance;
            continue;
        }
        fraction = line.distance > 0.0f ? c / line.distance : 0.0f;
        return &line;
    }
    fraction = -1.0f;
    return &lines.back();
}

Vector3 SampledPath::GetPointOr(float param, Vector3 whenEmpty) const {
    float f = 0;
    const SplineLine* line = Find(param, f);
    if (!line) return whenEmpty;
    if (f < 0.0f) return line->lineTo;
    return line->lineFrom + line->diff * f;
}

Vector3 SampledPath::GetTangent(float param) const {
    float f = 0;
    const SplineLine* line = Find(param, f);
    if (!line) return {};
    if (f < 0.0f) return line->tangentTo;
    return line->tangentFrom + line->diffTangent * f;
}

float SampledPath::AddDistance(float param, float distance) const {
    if (sumDistance <= 0.0f) return 0.0f;
    float a = Mathf::Clamp01(param) * sumDistance + distance;
    if (a < 0.0f) a = 0.0f;
    return std::fmin(sumDistance, a) / sumDistance;
}

int32_t SampledPath::GetNodeIdFromParam(float param) const {
    param = Mathf::Clamp01(param);
    // Expects ascending parameters: with 0, 0.5 and 1, param 0.5 gives node 2, and so does param 1
    // through the fallback below. Without nodes the result is -1.
    for (size_t i = 0; i < nodesToParams.size(); ++i)
        if (nodesToParams[i] > param) return static_cast<int32_t>(i);
    return static_cast<int32_t>(nodesToParams.size()) - 1;
}

void SampledPath::Debug(RenderList& list) const {
    auto cube = [&list](Vector3 at, float edge, Color color) {
        DrawItem item;
        item.kind = DrawKind::Rect;
        item.world = Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one());
        item.size = {edge, edge};
        item.color = color;
        item.depth = at.z;
        list.Add(item);
    };
    for (const Vector3& p : points) cube(p, 0.1f, Color::white());
    if (nodes)
        for (const Vector3& n : *nodes) cube(n, 0.3f, Color::blue());
}

}  // namespace zb
