// Bezier and B-spline paths: sampling, arc-length lookup, node parameters and the degenerate inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/BSplineAccess.h"
#include "core/BezierAccess.h"
#include "engine/render/RenderList.h"

namespace zb {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Control points of one straight curve from 0 to `length` along x, handles at the thirds.
std::vector<Vector3> StraightCurve(float length) {
    return {{0, 0, 0}, {length / 3, 0, 0}, {2 * length / 3, 0, 0}, {length, 0, 0}};
}

// ---------------------------------------------------------------------------------------------------------
// Bezier
// ---------------------------------------------------------------------------------------------------------

TEST(BezierFormulas, ClampExceptTheQuadraticDerivative) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), {2, 1.5f, 0});
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, -1), p0);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 2), p3);
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0), {3, 6, 0});
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 5), {3, -6, 0});
    // Inside the curve all three terms count: 0.75 (p1-p0) + 1.5 (p2-p1) + 0.75 (p3-p2).
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.5f), {4.5f, 0, 0});
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 0.5f), {1.25f, 1.5f, 0});
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 3), p2);
    // Unclamped: at t = 2 the derivative is 2(-1)(p1-p0) + 4(p2-p1).
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, 2), {6, -4, 0});
}

TEST(BezierSpline, ChoosesTheCurveAndTheLastFourPointsAtOne) {
    // Five points: one curve; the fifth point only plays a part at parameter 1.
    auto pts = std::make_shared<std::vector<Vector3>>(
        std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}});
    BezierSpline spline(pts);
    EXPECT_EQ(spline.CurveCount(), 1);
    ExpectNear(spline.GetPoint(0.5f), {1.5f, 0, 0});
    ExpectNear(spline.GetPoint(0.999999f), {3, 0, 0}, 1e-3f);
    ExpectNear(spline.GetPoint(1.0f), {9, 9, 9});
    ExpectNear(spline.GetDirection(0.3f), {1, 0, 0});
    // Callers' list is held, not copied.
    EXPECT_EQ(spline.points.get(), pts.get());
    EXPECT_EQ(BezierSpline().CurveCount(), 0);
}

TEST(BezierAccess, StraightPathHasEqualLinesAndItsMiddleAtOneHalf) {
    BezierAccess path(StraightCurve(3), 10);
    ASSERT_EQ(path.lines.size(), 10u);
    EXPECT_EQ(path.numPoints, 10);
    EXPECT_EQ(path.points.size(), 11u);
    for (const auto& line : path.lines) EXPECT_NEAR(line.distance, 0.3f, 1e-5f);
    for (size_t i = 1; i < path.lines.size(); ++i) {
        EXPECT_EQ(path.lines[i - 1].lineTo, path.lines[i].lineFrom);
        EXPECT_EQ(path.lines[i].indexFrom, static_cast<int32_t>(i));
    }
    EXPECT_NEAR(path.GetLength(), 3.0f, 1e-5f);
    ExpectNear(path.GetPoint(0.5f), {1.5f, 0, 0});
    ExpectNear(path.GetTangent(0.5f), {1, 0, 0});
}

TEST(BezierAccess, ParametersAreClampedAndEndAtTheLastControlPoint) {
    BezierAccess path({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {2, -2, 0}, {4, -2, 0}, {4, 0, 0}}, 10);
    ExpectNear(path.GetPoint(-3), path.GetPoint(0));
    ExpectNear(path.GetPoint(7), path.GetPoint(1));
    ExpectNear(path.GetPoint(1), {4, 0, 0});
    ExpectNear(path.GetPoint(0), {0, 0, 0});
    ExpectNear(path.GetTangent(-1), path.GetTangent(0));
    ExpectNear(path.GetTangent(0), {0, 1, 0});
    ExpectNear(path.GetTangent(1), {0, 1, 0});
}

TEST(BezierAccess, AddDistanceStaysWithinTheUnitRange) {
    BezierAccess path(StraightCurve(10), 10);
    EXPECT_FLOAT_EQ(path.AddDistance(0.9f, 5), 1.0f);
    EXPECT_FLOAT_EQ(path.AddDistance(0.9f, -20), 0.0f);
    EXPECT_NEAR(path.AddDistance(0.5f, 2), 0.7f, 1e-5f);
    EXPECT_NEAR(path.AddDistance(-4, 1), 0.1f, 1e-5f);
}

TEST(BezierAccess, NodeParametersTakeTheLineAfterTheNearestSample) {
    BezierAccess path(StraightCurve(3), 10);
    ASSERT_EQ(path.nodesToParams.size(), 4u);
    EXPECT_EQ(path.GetParamFromNodeId(0), 0.0f);
    EXPECT_EQ(path.GetParamFromNodeId(3), 1.0f);
    // Handle 1 lies at x = 1: the nearest sample is at 0.9, and the walk stops at the line that starts at 1.2.
    EXPECT_NEAR(path.GetParamFromNodeId(1), 0.4f, 1e-5f);
    EXPECT_NEAR(path.GetParamFromNodeId(2), 0.8f, 1e-5f);  // nearest sample 2.1, next line 2.4
    EXPECT_EQ(path.GetNodeIdFromParam(0), 1);
    EXPECT_EQ(path.GetNodeIdFromParam(-2), 1);    // clamped to 0 first
    EXPECT_EQ(path.GetNodeIdFromParam(0.4f), 2);  // strictly ahead
    EXPECT_EQ(path.GetNodeIdFromParam(1), 3);
    EXPECT_EQ(path.GetNodeIdFromParam(5), 3);
    EXPECT_THROW(path.GetParamFromNodeId(4), std::out_of_range);
}

TEST(BezierAccess, NodeWalksKeepGoingOnEqualDistancesAndRestartAfterReachingTheEnd) {
    // Straight curves along x sampled at quarters of the curve parameter; every value below is exact in binary.
    struct Case {
        const char* what;
        std::vector<float> xs;  // the four control points' x
        std::vector<float> samples;
        std::vector<float> params;
    } cases[] = {
        // Handle 1 (0.375) is as far from sample 0 as from sample 1 (0.75): the walk goes on to the line starting at
        // 1.96875. Handle 2 lies beyond every sample: the last line's nearest point, the path's end.
        {"tie", {0, 0.375f, 3.875f, 3}, {0, 0.75f, 1.96875f, 2.953125f, 3}, {0, 0.65625f, 1, 1}},
        // Handle 1 (3) is nearest the last sample, so its walk reaches the end; handle 2 (0) then walks from where
        // handle 1 started, not from the end: it stops at the line starting at 1.3125.
        {"restart", {0, 3, 0, 3}, {0, 1.3125f, 1.5f, 1.6875f, 3}, {0, 1, 0.4375f, 1}},
    };
    for (const Case& c : cases) {
        std::vector<Vector3> cps;
        for (float x : c.xs) cps.push_back({x, 0, 0});
        BezierAccess path(cps, 4);
        ASSERT_EQ(path.points.size(), c.samples.size()) << c.what;
        for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(path.points[i].x, c.samples[i]) << c.what << i;
        EXPECT_FLOAT_EQ(path.GetLength(), 3.0f) << c.what;
        ASSERT_EQ(path.nodesToParams.size(), c.params.size()) << c.what;
        for (size_t k = 0; k < c.params.size(); ++k)
            EXPECT_FLOAT_EQ(path.nodesToParams[k], c.params[k]) << c.what << " control point " << k;
    }
}

TEST(BezierAccess, DebugMarksSamplesWhiteAndControlPointsBlue) {
    BezierAccess path(StraightCurve(3), 2);
    RenderList list;
    path.Debug(list);
    ASSERT_EQ(list.size(), 3u + 4u);
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& item = list.items()[i];
        const bool sample = i < 3;
        EXPECT_EQ(item.size, sample ? Vector2(0.1f, 0.1f) : Vector2(0.3f, 0.3f)) << i;
        EXPECT_EQ(item.color, sample ? Color::white() : Color::blue()) << i;
    }
}

TEST(BezierAccess, OnePointPerSegmentFollowsChords) {
    // Two straight curves of lengths 1 and 3: with one line each, parameter 0.25 is the joint.
    std::vector<Vector3> cps = StraightCurve(1);
    for (Vector3 p : {Vector3{2, 0, 0}, Vector3{3, 0, 0}, Vector3{4, 0, 0}}) cps.push_back(p);
    BezierAccess path(cps, 1);
    ASSERT_EQ(path.lines.size(), 2u);
    ExpectNear(path.GetPoint(0.25f), {1, 0, 0});
    ExpectNear(path.GetPoint(0.625f), {2.5f, 0, 0});
}

TEST(BezierAccess, DegenerateInputGivesAnswersNotFaults) {
    BezierAccess tooFew({{1, 2, 3}, {4, 5, 6}}, 10);
    EXPECT_TRUE(tooFew.lines.empty());
    ExpectNear(tooFew.GetPoint(0.5f), {1, 2, 3});
    ExpectNear(tooFew.GetTangent(0.5f), {});
    EXPECT_EQ(tooFew.AddDistance(0.5f, 1), 0.0f);
    EXPECT_EQ(tooFew.nodesToParams.size(), 2u);

    BezierAccess noSegments(StraightCurve(3), 0);
    EXPECT_TRUE(noSegments.lines.empty());

    // All control points in one place: lines of no length, no NaN.
    BezierAccess still(std::vector<Vector3>(4, Vector3{5, 5, 5}), 4);
    ASSERT_EQ(still.lines.size(), 4u);
    for (float p : {0.0f, 0.3f, 1.0f}) {
        const Vector3 q = still.GetPoint(p);
        EXPECT_FALSE(std::isnan(q.x));
        ExpectNear(q, {5, 5, 5});
    }
    EXPECT_EQ(still.AddDistance(0.3f, 1), 0.0f);
    for (float v : still.nodesToParams) EXPECT_FALSE(std::isnan(v));
}

// ---------------------------------------------------------------------------------------------------------
// B-spline
// ---------------------------------------------------------------------------------------------------------

TEST(BSplines, QuadraticThroughThreePointsSamplesEqualSteps) {
    const std::vector<Vector3> control{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const auto out = BSplines::bspline3d(3, control, 5);
    ASSERT_EQ(out.size(), 5u);
    const float xs[] = {0, 0.5f, 1, 1.5f, 2};
    for (size_t i = 0; i < 5; ++i) ExpectNear(out[i], {xs[i], 0, 0}, 1e-6f);
    EXPECT_EQ(out.back(), control.back());
}

TEST(BSplines, ShortInputsComeBackAsTheyAre) {
    const std::vector<Vector3> two{{0, 0, 0}, {4, 0, 0}};
    EXPECT_EQ(BSplines::bspline3d(3, two, 50), two);  // order >= count + 1
    const std::vector<Vector3> four{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    for (int n : {1, 0, -3}) {
        const auto out = BSplines::bspline3d(3, four, n);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], four.back());
    }
    EXPECT_TRUE(BSplines::bspline3d(3, {}, 10).empty());
    const auto one = BSplines::bspline1d(2, std::vector<float>{1, 3}, 3);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_FLOAT_EQ(one[1], 2.0f);
    const auto flat = BSplines::bspline2d(2, std::vector<Vector2>{{0, 0}, {2, 4}}, 3);
    EXPECT_EQ(flat[1], Vector2(1, 2));
}

TEST(BSplines, BasisFunctionsSumToOneAndSkippingZeroTermsChangesNothing) {
    const int32_t t = 3;
    std::vector<Vector3> control;
    for (int i = 0; i < 9; ++i) control.push_back({static_cast<float>(i), std::sin(i * 1.3f) * 3, i * 0.25f});
    const int32_t n = static_cast<int32_t>(control.size()) - 1;
    std::vector<int32_t> u;
    for (int32_t j = 0; j <= n + t; ++j) u.push_back(j < t ? 0 : (j <= n ? j - t + 1 : n - t + 2));
    for (float v = 0; v < static_cast<float>(n - t + 2); v += 0.173f) {
        float sum = 0;
        Vector3 full{};
        for (int32_t k = 0; k <= n; ++k) {
            const float b = BSplines::blend(k, t, u, v);
            sum += b;
            full = full + control[static_cast<size_t>(k)] * b;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << v;
        EXPECT_EQ(BSplines::computePoint3d(u, n, t, v, control), full) << v;
    }
    // The sampler takes the same terms: every sample equals the full sum at its curve parameter.
    const int32_t count = 40;
    const auto samples = BSplines::bspline3d(t, control, count);
    ASSERT_EQ(samples.size(), static_cast<size_t>(count));
    const float h = static_cast<float>(n - t + 2) / static_cast<float>(count - 1);
    float v = 0;
    for (int32_t i = 0; i + 1 < count; ++i, v += h) {
        Vector3 full{};
        for (int32_t k = 0; k <= n; ++k) full = full + control[static_cast<size_t>(k)] * BSplines::blend(k, t, u, v);
        EXPECT_EQ(samples[static_cast<size_t>(i)], full) << i;
    }
}

TEST(BSplineAccess, TwoSmoothingPointsGiveTheirStraightLine) {
    for (int pps : {1, 10, 50}) {
        BSplineAccess path({{0, 0, 0}, {4, 0, 0}}, pps);
        ASSERT_EQ(path.lines.size(), 1u);
        ExpectNear(path.GetPoint(0.5f), {2, 0, 0});
        EXPECT_FLOAT_EQ(path.GetLength(), 4.0f);
        ExpectNear(path.GetTangent(0.5f), {4, 0, 0});
    }
}

TEST(BSplineAccess, NodesOnThePathGetTheirArcLength) {
    std::vector<Vector3> nodes;
    for (int i = 0; i <= 4; ++i) nodes.push_back({static_cast<float>(i), 0, 0});
    BSplineAccess path(nodes, 10);
    ASSERT_EQ(path.nodesToParams.size(), nodes.size());
    EXPECT_EQ(path.GetParamFromNodeId(0), 0.0f);
    EXPECT_EQ(path.GetParamFromNodeId(4), 1.0f);
    EXPECT_NEAR(path.GetLength(), 4.0f, 1e-4f);
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(path.GetParamFromNodeId(k), k / 4.0f, 1e-4f) << k;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(path.GetNodeIdFromParam(path.GetParamFromNodeId(k)), k + 1) << k;
    EXPECT_EQ(path.GetNodeIdFromParam(1), 4);
    EXPECT_EQ(path.GetNodeIdFromParam(3), 4);
}

TEST(BSplineAccess, TangentsAreLineDirectionsAndDistanceIsClamped) {
    BSplineAccess path({{0, 0, 0}, {2, 3, 0}, {5, 1, 0}, {7, 4, 0}, {9, 0, 0}}, 10);
    ASSERT_GT(path.lines.size(), 2u);
    EXPECT_EQ(path.lines.size(), path.points.size() - 1);
    ExpectNear(path.GetTangent(0), path.lines.front().diff, 1e-6f);
    ExpectNear(path.GetTangent(1), path.lines.back().diff, 1e-6f);
    EXPECT_EQ(path.lines.back().diffTangent, Vector3{});
    for (size_t i = 0; i + 1 < path.lines.size(); ++i) EXPECT_EQ(path.lines[i].tangentTo, path.lines[i + 1].diff);
    EXPECT_EQ(path.AddDistance(0.1f, -1000), 0.0f);
    EXPECT_EQ(path.AddDistance(0.9f, 1000), 1.0f);
    ExpectNear(path.GetPoint(1), {9, 0, 0});
    ExpectNear(path.GetPoint(0), {0, 0, 0});
}

TEST(BSplineAccess, MapLikeZigZagGivesIncreasingNodeParameters) {
    // Level buttons on a winding map: the current level read back from a node's parameter is the next node.
    std::vector<Vector3> nodes;
    for (int i = 0; i < 40; ++i) nodes.push_back({(i % 4 < 2 ? 1.0f : -1.0f) * 2.0f + (i % 2) * 0.5f, i * 1.5f, 0});
    BSplineAccess path(nodes, 10);
    ASSERT_EQ(path.nodesToParams.size(), nodes.size());
    for (size_t k = 1; k < nodes.size(); ++k) EXPECT_GT(path.nodesToParams[k], path.nodesToParams[k - 1]) << k;
    for (int k = 1; k + 1 < static_cast<int>(nodes.size()); ++k) {
        EXPECT_EQ(path.GetNodeIdFromParam(path.GetParamFromNodeId(k)), k + 1);
        // The path point of a node's parameter is near that node.
        EXPECT_LT(Vector3::Distance(path.GetPoint(path.GetParamFromNodeId(k)), nodes[static_cast<size_t>(k)]), 1.5f);
    }
}

TEST(BSplineAccess, EachNodeSearchStartsWhereThePreviousOneStopped) {
    // Three evenly spaced smoothing points make a straight quadratic: nine samples 0.25 apart along x.
    const std::vector<Vector3> smooth{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // Node 1 is exactly as far from the end of line 1 as from its start, so its walk goes on to line 2 and stops
    // there, leaving the search at line 1. Node 2 (out of path order) is then measured from line 1, whose start is
    // its nearest point: 0.25, not its own 0.1 on line 0.
    BSplineAccess path({{0, 0, 0}, {0.375f, 1, 0}, {0.1f, 5, 0}, {2, 0, 0}}, smooth, 3);
    ASSERT_EQ(path.lines.size(), 8u);
    for (size_t i = 0; i < path.points.size(); ++i) EXPECT_FLOAT_EQ(path.points[i].x, 0.25f * i) << i;
    ASSERT_EQ(path.nodesToParams.size(), 4u);
    EXPECT_FLOAT_EQ(path.nodesToParams[1], 0.1875f);
    EXPECT_FLOAT_EQ(path.nodesToParams[2], 0.125f);
    EXPECT_EQ(path.nodesToParams[3], 1.0f);
}

TEST(BSplineAccess, SeparateSmoothingListAndSegmentProjection) {
    const std::vector<Vector3> smooth{{0, 0, 0}, {10, 0, 0}};
    BSplineAccess path({{0, 0, 0}, {2.5f, 1, 0}, {10, 0, 0}}, smooth, 5);
    ASSERT_EQ(path.nodesToParams.size(), 3u);
    EXPECT_NEAR(path.nodesToParams[1], 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(BSplineAccess::GetClosestPointOnLineSegmentDistance({0, 0, 0}, {2, 0, 0}, {3, 1, 0}), 1.5f);
    EXPECT_EQ(BSplineAccess::GetClosestPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {3, 1, 0}), Vector3(2, 0, 0));
    EXPECT_EQ(BSplineAccess::GetClosestPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {-3, 1, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(BSplineAccess::GetClosestPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {1, 5, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(BSplineAccess::GetClosestPointOnLineSegmentDistance({1, 1, 1}, {1, 1, 1}, {3, 1, 0}), 0.0f);
}

TEST(BSplineAccess, DegenerateInputGivesAnswersNotFaults) {
    BSplineAccess empty(std::vector<Vector3>{}, 10);
    EXPECT_TRUE(empty.lines.empty());
    ExpectNear(empty.GetPoint(0.5f), {});
    EXPECT_EQ(empty.AddDistance(0.5f, 1), 0.0f);

    BSplineAccess single({{3, 3, 3}}, 10);
    ExpectNear(single.GetPoint(0.7f), {3, 3, 3});

    BSplineAccess sparse({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0);  // too few samples for a line
    EXPECT_TRUE(sparse.lines.empty());
    EXPECT_EQ(sparse.nodesToParams.size(), 3u);

    BSplineAccess still(std::vector<Vector3>(5, Vector3{1, 1, 1}), 4);
    for (float p : {0.0f, 0.5f, 1.0f}) ExpectNear(still.GetPoint(p), {1, 1, 1});
    for (float v : still.nodesToParams) EXPECT_FALSE(std::isnan(v));
}

}  // namespace
}  // namespace zb
