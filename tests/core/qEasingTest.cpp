// Easing: the formula eases against their normalised forms, the game's Bezier eases and the documented end values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "core/qEasing.h"

namespace zb {
namespace {

// Easing from 0 to 1 makes the result the bare curve value, which can be compared with the
// normalised formulas directly.
float Eased(EaseType type, float t) {
    return qEasing::GetEasingMethod(type)->GetValue(0, 1, t);
}

// The normalised forms, written independently in double precision.
double OutBounce(double t) {
    // 7.5625 is 2.75 squared, so the first arc reaches exactly 1 at t = 1 / 2.75. The next arcs
    // bottom out at 0.75, 0.9375 and 0.984375 and return to 1 where they meet: with 0.5 / 2.75
    // from the middle, the second adds 0.25 to 0.75.
    const double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

// Joins an ease-in and an ease-out, each squeezed into half the time and half the height, so they
// meet at 0.5. For the quadratic pair, t = 0.25 gives in(0.5) / 2 = 0.125.
double InOut(double t, const std::function<double(double)>& in, const std::function<double(double)>& out) {
    return t < 0.5 ? in(2 * t) / 2 : 0.5 + out(2 * t - 1) / 2;
}

TEST(qEasing, FormulaEasesFollowTheirNormalisedForms) {
    const double pi = 3.14159265358979;
    struct Case {
        EaseType type;
        std::function<double(double)> f;
    };
    // The returned lambda keeps its own copy of n, because the parameter is gone once inPow
    // returns while the case table goes on calling the function.
    auto inPow = [](int n) { return [n](double t) { return std::pow(t, n); }; };
    auto outPow = [](int n) { return [n](double t) { return 1 - std::pow(1 - t, n); }; };
    // A sine with period 0.3, shifted by a quarter of it, 0.075, under an amplitude that doubles
    // with each tenth of t.
    auto elastic = [pi](double t) { return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * pi / 0.3); };
    const std::vector<Case> cases = {
        {EaseType::easeInQuad, inPow(2)},
        {EaseType::easeInCubic, inPow(3)},
        {EaseType::easeInQuart, inPow(4)},
        {EaseType::easeInQuint, inPow(5)},
        {EaseType::easeOutQuad, outPow(2)},
        {EaseType::easeOutCubic, outPow(3)},
        {EaseType::easeOutQuart, outPow(4)},
        {EaseType::easeOutQuint, outPow(5)},
        {EaseType::easeInOutQuad, [&](double t) { return InOut(t, inPow(2), outPow(2)); }},
        {EaseType::easeInOutCubic, [&](double t) { return InOut(t, inPow(3), outPow(3)); }},
        {EaseType::easeInOutQuart, [&](double t) { return InOut(t, inPow(4), outPow(4)); }},
        {EaseType::easeInOutQuint, [&](double t) { return InOut(t, inPow(5), outPow(5)); }},
        {EaseType::easeInSine, [pi](double t) { return 1 - std::cos(t * pi / 2); }},
        {EaseType::easeOutSine, [pi](double t) { return std::sin(t * pi / 2); }},
        {EaseType::easeInOutSine, [pi](double t) { return -(std::cos(pi * t) - 1) / 2; }},
        {EaseType::easeInExpo, [](double t) { return std::pow(2, 10 * (t - 1)); }},
        {EaseType::easeOutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
        {EaseType::easeInOutExpo,
         [](double t) {
             // The second half tends to 1 without reaching it: at t = 1 it is (2 - 2^-10) / 2.
             // That small gap is part of the curve and is checked again among the end values.
             return 2 * t < 1 ? std::pow(2, 10 * (2 * t - 1)) / 2 : (2 - std::pow(2, -10 * (2 * t - 1))) / 2;
         }},
        {EaseType::easeInCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {EaseType::easeOutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {EaseType::easeInOutCirc,
         [](double t) {
             // Doubling t makes u run from 0 to 2. The first half is a quarter circle over 0 to 1,
             // and the second is its mirror image, centred on u = 2.
             const double u = 2 * t;
             return u < 1 ? (1 - std::sqrt(1 - u * u)) / 2 : (std::sqrt(1 - (u - 2) * (u - 2)) + 1) / 2;
         }},
        {EaseType::easeOutBounce, OutBounce},
        {EaseType::easeInBounce, [](double t) { return 1 - OutBounce(1 - t); }},
        {EaseType::easeInOutBounce,
         [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : OutBounce(2 * t - 1) / 2 + 0.5; }},
        {EaseType::easeInBack, [](double t) { return t * t * (2.70158 * t - 1.70158); }},
        {EaseType::easeOutBack,
         [](double t) {
             // Shifting t by 1 makes v run from -1 to 0, so the product vanishes at the end and
             // the curve lands on 1.
             const double v = t - 1;
             return v * v * (2.70158 * v + 1.70158) + 1;
         }},
        {EaseType::easeInOutBack,
         [](double t) {
             // The overshoot constant is larger than the 1.70158 of the one-sided back eases, so
             // the two sets of formulas can't share it.
             const double u = 2 * t, s = 2.5949094;
             return u < 1 ? u * u * ((s + 1) * u - s) / 2 : ((u - 2) * (u - 2) * ((s + 1) * (u - 2) + s) + 2) / 2;
         }},
        {EaseType::easeInElastic, elastic},
        {EaseType::easeOutElastic,
         [pi](double t) { return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * pi / 0.3) + 1; }},
        {EaseType::easeInOutElastic,
         [pi](double t) {
             // u runs from -1 to 1 and changes sign at the middle. The first branch grows towards
             // it and the second dies away from it, so the swing is strongest around t = 0.5.
             const double u = 2 * t - 1;
             return 2 * t < 1 ? -0.5 * std::pow(2, 10 * u) * std::sin((u - 0.075) * 2 * pi / 0.3)
                              : 0.5 * std::pow(2, -10 * u) * std::sin((u - 0.075) * 2 * pi / 0.3) + 1;
         }},
        {EaseType::linear, [](double t) { return t; }},
        {EaseType::spring,
         [pi](double c) {
             // At c = 1 the factor (1 - c)^2.2 removes the sine and the last factor becomes 1, so
             // the curve ends on 1. In between it rises above 1, to about 1.051 at c = 0.5.
             return (std::sin(c * pi * (0.2 + 2.5 * c * c * c)) * std::pow(1 - c, 2.2) + c) * (1 + 1.2 * (1 - c));
         }},
    };
    // Sample times stay inside 0 and 1 because the elastic eases return fixed values at the ends
    // that their formulas don't give. 0.5 is included as the seam of the in-out forms, and 2e-6
    // leaves room for float against double arithmetic.
    for (const Case& c : cases)
        for (float t : {0.05f, 0.2f, 0.33f, 0.5f, 0.61f, 0.8f, 0.97f})
            EXPECT_NEAR(Eased(c.type, t), c.f(t), 2e-6) << "type " << static_cast<int>(c.type) << " t " << t;
}

TEST(qEasing, CurveObjectsApplyTheEaseBetweenStartAndEnd) {
    auto quad = qEasing::GetEasingMethod(EaseType::easeInQuad);
    // The quadratic gives 0.25 at half time, so the value is 10 + 10 * 0.25 = 12.5. The next line
    // runs downwards: 20 - 10 * 0.25 = 17.5.
    EXPECT_FLOAT_EQ(quad->GetValue(10, 20, 0.5f), 12.5f);
    EXPECT_FLOAT_EQ(quad->GetValue(20, 10, 0.5f), 17.5f);
    // The inverse flag is carried but gives the same value.
    auto inverse = qEasing::GetEasingMethod(EaseType::easeOutBounce5, true);
    auto plain = qEasing::GetEasingMethod(EaseType::easeOutBounce5, false);
    for (float t : {0.1f, 0.4f, 0.9f}) EXPECT_NEAR(inverse->GetValue(3, 7, t), plain->GetValue(3, 7, t), 1e-5f);

    // The object holds both type and time, so Val gives the bare curve value 0.25 and Get scales
    // it to a range: 0.25 * 8 = 2.
    qEasing::EasingObject object(EaseType::easeInQuad, 0.5f);
    EXPECT_FLOAT_EQ(object.Val(), 0.25f);
    EXPECT_FLOAT_EQ(object.Get(0, 8), 2.0f);
    EXPECT_FLOAT_EQ(qEasing::GetEasedValue(0.5f, EaseType::easeInCubic), 0.125f);
}

TEST(qEasing, UnknownPunchAndNoneAreLinearAndClamp) {
    // The two casts give numbers that this test expects to be unknown, so an invalid type still
    // yields a usable ease and never a null object.
    for (EaseType t : {EaseType::none, EaseType::punch, static_cast<EaseType>(99), static_cast<EaseType>(-1)}) {
        auto ease = qEasing::GetEasingMethod(t);
        EXPECT_FLOAT_EQ(ease->GetValue(10, 20, 0.5f), 15.0f);
        // Unlike most eases these hold the end values outside 0 to 1, so a time that overshoots
        // lands exactly on 20.
        EXPECT_FLOAT_EQ(ease->GetValue(10, 20, 1.5f), 20.0f);
        EXPECT_FLOAT_EQ(ease->GetValue(10, 20, -0.5f), 10.0f);
    }
}

TEST(qEasing, OnlyLinearAndSpringClamp) {
    // Other eases simply go on along their formula: 2 squared is 4, far past the target. Callers
    // that need the value to stay in range have to limit t themselves.
    EXPECT_FLOAT_EQ(Eased(EaseType::easeInQuad, 2.0f), 4.0f);
    // The curve dips below its start here: 0.25 * (1.35079 - 1.70158) = -0.0876975. The value can
    // leave the start-to-end range even while t is inside 0 to 1.
    EXPECT_NEAR(Eased(EaseType::easeInBack, 0.5f), -0.0876975f, 1e-6f);
    EXPECT_FLOAT_EQ(Eased(EaseType::linear, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Eased(EaseType::spring, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Eased(EaseType::spring, -1.0f), 0.0f);
}

TEST(qEasing, DocumentedEndValues) {
    // 1 - 2^-10, so this ease stops just short of its target. The exponential values here are sums
    // of powers of two that a float holds exactly, which is why they are compared without a
    // tolerance.
    EXPECT_EQ(Eased(EaseType::easeOutExpo, 1.0f), 0.9990234375f);
    EXPECT_EQ(Eased(EaseType::easeInExpo, 0.0f), 0.0009765625f);
    EXPECT_EQ(Eased(EaseType::easeInOutExpo, 0.0f), 0.00048828125f);
    EXPECT_EQ(Eased(EaseType::easeInOutExpo, 1.0f), 0.99951171875f);
    for (EaseType t : {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic}) {
        // The elastic formulas leave a small remainder at both ends, so exact 0 and 1 come from
        // handling these two times apart.
        EXPECT_EQ(Eased(t, 0.0f), 0.0f);
        EXPECT_EQ(Eased(t, 1.0f), 1.0f);
    }
    EXPECT_EQ(Eased(EaseType::spring, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Eased(EaseType::spring, 1.0f), 1.0f);
    EXPECT_NEAR(Eased(EaseType::spring, 0.5f), 1.051f, 1e-3f);
}

TEST(qEasing, ClerpCrossesTheSeamForwards) {
    // The plain difference is -340, more than half a turn, so the way goes up by 20 instead and
    // half of it gives 360. The result is not brought back below 360.
    EXPECT_FLOAT_EQ(qEasing::clerp(350, 10, 0.5f), 360.0f);
    // The same seam crossed the other way: the short path from 10 to 350 goes down by 20, and its
    // middle is 0.
    EXPECT_FLOAT_EQ(qEasing::clerp(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(qEasing::clerp(10, 50, 0.5f), 30.0f);
}

TEST(qEasing, PunchIsZeroAtBothEnds) {
    EXPECT_EQ(qEasing::punch(2, 0), 0.0f);
    // The formula alone would leave about 0.0017 at t = 1, so an exact 0 means that the end is
    // treated apart.
    EXPECT_EQ(qEasing::punch(2, 1), 0.0f);
    // At 0.1 the decay has halved the amplitude 2 to 1, and the sine of a third of a turn makes
    // the result about 0.866.
    EXPECT_NEAR(qEasing::punch(2, 0.1f), 2 * std::pow(2.0, -1.0) * std::sin(0.1 * 6.2831855 / 0.3), 1e-5);
}

TEST(qEasing, BezierEasesStartAndEndAtTheirPoints) {
    struct Case {
        EaseType type;
        float atZero;
        // The value the curve holds from t = 1 onwards: the y of the last point that its segments
        // use.
        float beyondEnd;
    } cases[] = {
        {EaseType::easeOutBounce5, 0, 1},
        {EaseType::easeOutBounce6, 0, 1},
        {EaseType::easeOutBounce5Small, 0, 1},
        {EaseType::easeOutBounceGUI, 0, 1},
        {EaseType::easeOutBounceGUIScale, 0.2f, 1.05f},
        {EaseType::easeOutBounceGnome, 0, 1},
        {EaseType::easeOutWheel, 0, 1},
        {EaseType::easeInWheel, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Eased(c.type, 0.0f), c.atZero, 1e-6f) << static_cast<int>(c.type);
        EXPECT_NEAR(Eased(c.type, 1.0f), c.beyondEnd, 1e-6f) << static_cast<int>(c.type);
        EXPECT_NEAR(Eased(c.type, 1.7f), c.beyondEnd, 1e-6f) << static_cast<int>(c.type);
    }
}

// Inside a segment, t is turned into a parameter by its share of the way between the two end x
// values; the x of the control point is never used. That is why easeInWheel is a straight line:
// with end values 0 and 1 and a control y of 0.5, 2(1 - u)u * 0.5 + u * u is just u, although its
// control point sits at x = 0.2.
TEST(qEasing, BezierEasesUseTheParameterDirectly) {
    // easeOutBounce5 peaks at its second segment's control y of 1.5 only as a pull: the value at that segment's
    // middle is 0.25*1 + 0.5*1.5 + 0.25*1 = 1.25.
    EXPECT_NEAR(Eased(EaseType::easeOutBounce5, (0.333f + 0.6f) / 2), 1.25f, 1e-5f);
    // Before the first segment the quadratic is extended.
    EXPECT_NEAR(Eased(EaseType::easeOutBounce5, -0.1f), -0.066f, 1e-3f);
    // easeInWheel is f(t) = t up to 1, negative t included.
    for (float t : {-0.5f, 0.0f, 0.25f, 0.7f, 1.0f}) EXPECT_NEAR(Eased(EaseType::easeInWheel, t), t, 1e-6f);
    // Past the last segment the end value is held, whereas before the first one the curve is
    // carried on.
    EXPECT_FLOAT_EQ(Eased(EaseType::easeInWheel, 1.2f), 1.0f);
}

TEST(qEasing, BezierEasesFollowTheirPointLists) {
    // The point lists as published for each curve. Inside segment (A, C, B) at a quarter, half and three quarters of
    // its x range the value is the quadratic's y at that parameter, which pins every point that is used.
    struct Curve {
        EaseType type;
        // Points alternate between segment ends and control points, so the entries at even
        // positions lie on the curve and those at odd positions only pull it.
        std::vector<std::pair<float, float>> points;
    } curves[] = {
        {EaseType::easeOutBounce5,
         {{0, 0},
          {0.1f, 0.2f},
          {0.333f, 1},
          {0.466f, 1.5f},
          {0.6f, 1},
          {0.7f, 0.75f},
          {0.8f, 1},
          {0.866f, 1.2f},
          {0.933f, 1},
          {0.966f, 0.95f},
          {1, 1}}},
        {EaseType::easeOutBounce6,
         {{0, 0},
          {0.15f, 0.4f},
          {0.3f, 1},
          {0.37f, 1.5f},
          {0.44f, 1},
          {0.51f, 0.5f},
          {0.58f, 1},
          {0.65f, 1.25f},
          {0.72f, 1},
          {0.79f, 0.75f},
          {0.86f, 1},
          {0.93f, 1.15f},
          {1, 1}}},
        {EaseType::easeOutBounce5Small,
         {{0, 0}, {0.3f, 0.2f}, {0.5f, 1}, {0.625f, 1.1f}, {0.75f, 1}, {0.875f, 0.9f}, {1, 1}}},
        {EaseType::easeOutBounceGUI,
         {{0, 0}, {0.3f, 0.2f}, {0.5f, 1}, {0.6f, 1}, {0.7f, 1}, {0.8f, 1}, {0.9f, 1}, {0.95f, 1}, {1, 1}}},
        {EaseType::easeOutBounceGUIScale,
         {{0, 0.2f},
          {0.4f, 0.35f},
          {0.5f, 0.5f},
          {0.6f, 1.5f},
          {0.7f, 1},
          {0.8f, 0.5f},
          {0.9f, 1},
          {0.95f, 1.2f},
          {0.975f, 1.05f},
          {1, 1}}},
        {EaseType::easeOutBounceGnome,
         {{0, 0}, {0.1f, 0.2f}, {0.333f, 1}, {0.466f, 1.5f}, {0.6f, 1}, {0.7f, 0.8f}, {0.8f, 1}, {0.9f, 1.1f}, {1, 1}}},
        {EaseType::easeOutWheel,
         {{0, 0}, {0.5f, 0.85f}, {0.7f, 0.97f}, {0.8f, 1}, {0.9f, 1.001f}, {0.95f, 0.9993f}, {1, 1}}},
        {EaseType::easeInWheel, {{0, 0}, {0.2f, 0.5f}, {1, 1}}},
    };
    for (const Curve& c : curves) {
        const auto& p = c.points;
        // Steps by two because each segment's end is the next one's start. The bound leaves out a
        // point without a full segment: for the ten points of easeOutBounceGUIScale, i takes 0, 2,
        // 4 and 6, and the last point is never read.
        for (size_t i = 0; i + 2 < p.size(); i += 2) {
            const auto [ax, ay] = p[i];
            // Only the y is needed, since the control's x has no part in the result.
            const float cy = p[i + 1].second;
            const auto [bx, by] = p[i + 2];
            // The inner quarters stay clear of the joints, where a neighbouring segment could
            // answer instead and hide a wrong control value.
            for (double u : {0.25, 0.5, 0.75}) {
                // The quadratic Bezier in y: start, control and end weighted by (1 - u)^2, 2(1 -
                // u)u and u^2. At u = 0.5 these are 0.25, 0.5 and 0.25.
                const double expected = (1 - u) * (1 - u) * ay + 2 * (1 - u) * u * cy + u * u * by;
                // Turns the parameter back into a time, linearly between the end x values, which
                // is the reverse of what the ease does with t.
                const float t = ax + static_cast<float>(u) * (bx - ax);
                EXPECT_NEAR(Eased(c.type, t), expected, 2e-5)
                    << static_cast<int>(c.type) << " segment " << i / 2 << " u " << u;
            }
        }
    }
}

TEST(qEasing, GuiScaleIgnoresItsTenthPoint) {
    // 0.975 is the x of the ninth point, the end of the last full segment, so from there on its y
    // of 1.05 is held.
    for (float t : {0.975f, 0.99f, 1.0f}) EXPECT_NEAR(Eased(EaseType::easeOutBounceGUIScale, t), 1.05f, 1e-6f);
    auto ease = qEasing::GetEasingMethod(EaseType::easeOutBounceGUIScale);
    // The end value 1.05 carries the result past the target by 5 % of the change: 1.2 - 0.2 * 1.05
    // = 0.99. Growing from 0.8 it overshoots to 1.01 in the same way.
    EXPECT_NEAR(ease->GetValue(1.2f, 1.0f, 1.0f), 0.99f, 1e-6f);
    EXPECT_NEAR(ease->GetValue(0.8f, 1.0f, 1.0f), 1.01f, 1e-6f);
}

TEST(qEasing, BezierEasingBuildsSharedEndSegments) {
    EXPECT_TRUE(qEasing::BezierEasing({}).segments.empty());
    qEasing::BezierEasing two({{0, 0}, {1, 1}});
    // A segment takes three points, so two make none, and the ease then returns 0 for the time
    // tried here.
    EXPECT_TRUE(two.segments.empty());
    EXPECT_EQ(two.GetValue(0.5f), 0.0f);
    qEasing::BezierEasing four({{0, 0}, {0.5f, 0.5f}, {1, 1}, {2, 5}});
    // The first three points make the only segment, and (2, 5) is never used.
    ASSERT_EQ(four.segments.size(), 1u);  // an even count drops the last point
    qEasing::BezierEasing five({{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 2}});
    ASSERT_EQ(five.segments.size(), 2u);
    // The second segment starts at the very point where the first ends, so the curve has no jump
    // between segments.
    EXPECT_EQ(five.segments[0].B, five.segments[1].A);
    // Length is the extent in x, 1 - 0.5, and not the distance between the end points, which would
    // be about 1.118.
    EXPECT_FLOAT_EQ(five.segments[1].Length(), 0.5f);
    // The end value is the last point's y as given; it isn't limited to 1.
    EXPECT_FLOAT_EQ(five.GetValue(1.0f), 2.0f);
}

}  // namespace
}  // namespace zb
