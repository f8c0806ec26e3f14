// The formula eases (Penner's equations over start, end and progress) and the game's own Bezier eases.
#include "core/qEasing.h"

#include <cmath>

namespace zb {

namespace {

// The platform's float maths evaluates in double and rounds to float; doing the same keeps results independent of
// the float variants of the C library.
float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float Pow(float b, float e) {
    return static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(e)));
}
float Sqrt(float x) {
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
float Clamp01(float v) {
    // A NaN fails both comparisons and comes back unchanged.
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// `kBack1` must stay `kBack` + 1, and `kBackInOut1` must stay `kBackInOut` + 1: at full progress
// the two terms then differ by exactly 1, which lands the back eases on the end value.
constexpr float kBack = 1.70158f;
constexpr float kBack1 = 2.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOut1 = 3.5949094f;
constexpr float kElasticPeriod = 0.3f;
// A quarter of `kElasticPeriod`: 0.3 / 4 = 0.075. It turns the sine by a quarter wave, so the
// swing is at full size where the ease meets the end value.
constexpr float kElasticShift = 0.075f;

}  // namespace

// =====================================================================================================
// [SECTION] Curve objects
// =====================================================================================================

float qEasing::EasingMethodImpl::GetValue(float start, float end, float value) const {
    // The formula runs over 0 to 1 and the result is scaled afterwards. Both branches are the same
    // line written from opposite ends: for 10 to 20 with f = 0.25, 20 + 0.75 * -10 and 10 + 0.25 *
    // 10 both give 12.5.
    const float f = easing(0.0f, 1.0f, value);
    return inverse ? end + (1.0f - f) * (start - end) : start + f * (end - start);
}

float qEasing::EasingMethodBezier::GetValue(float start, float end, float value) const {
    // `f` may leave 0 to 1 where a curve overshoots, and the result then passes `start` or `end`;
    // nothing clamps it.
    const float f = easing.GetValue(value);
    return inverse ? end + (1.0f - f) * (start - end) : start + f * (end - start);
}

float qEasing::BezierSegment::GetValueNormalized(float t) const {
    // Quadratic Bezier weights, which sum to 1. A and B lie on the curve, while C only pulls it:
    // with y values 1, 0.5, 1 the middle is 0.25 + 0.25 + 0.25 = 0.75, not 0.5.
    const float u = 1.0f - t;
    const float a = u * u;
    const float b = 2.0f * u * t;
    const float c = t * t;
    return a * A.y + b * C.y + c * B.y;
}

qEasing::BezierEasing::BezierEasing(const std::vector<Vector2>& points) {
    const size_t n = points.size();
    // Needed before the subtraction below: `n` is unsigned, so an empty list would wrap to a huge
    // count.
    if (n < 3) return;
    const size_t count = (n - 1) / 2;
    segments.reserve(count);
    // Neighbours share a point, which keeps the curve unbroken. Eleven points give (11 - 1) / 2 =
    // 5 segments.
    for (size_t i = 0; i < count; ++i) segments.emplace_back(points[2 * i], points[2 * i + 1], points[2 * i + 2]);
}

// Takes the first segment that ends at or after `t`, so the points must be in ascending x. For
// easeOutBounce5 at 0.7 that is the third one, from 0.6 to 0.8: its local parameter is 0.5 and the
// value is 0.25 + 0.375 + 0.25 = 0.875. A `t` before the first point extrapolates, and one past
// the last segment gives that segment's end value.
float qEasing::BezierEasing::GetValue(float t) const {
    if (segments.empty()) return 0.0f;
    for (const BezierSegment& s : segments)
        if (s.B.x >= t) return s.GetValueNormalized((t - s.A.x) / s.length);
    return segments.back().GetValueNormalized(1.0f);
}

// The curve is built once and owned here, so `Get` and `Val` can be called repeatedly without a
// new allocation.
qEasing::EasingObject::EasingObject(EaseType type, float val) : val(val), ease(GetEasingMethod(type, false)) {}

// =====================================================================================================
// [SECTION] Lookup
// =====================================================================================================

std::vector<Vector2> qEasing::BezierPoints(EaseType easeType) {
    // Points alternate between on-curve and control points, as the `BezierEasing` constructor
    // pairs them. A control y of 1.5 between two ends at 1 therefore peaks at 1.25.
    switch (easeType) {
        case EaseType::easeOutBounce5:
            return {{0, 0},    {0.1f, 0.2f},   {0.333f, 1}, {0.466f, 1.5f},  {0.6f, 1}, {0.7f, 0.75f},
                    {0.8f, 1}, {0.866f, 1.2f}, {0.933f, 1}, {0.966f, 0.95f}, {1, 1}};
        case EaseType::easeOutBounce6:
            return {{0, 0},        {0.15f, 0.4f},  {0.3f, 1},      {0.37f, 1.5f}, {0.44f, 1},
                    {0.51f, 0.5f}, {0.58f, 1},     {0.65f, 1.25f}, {0.72f, 1},    {0.79f, 0.75f},
                    {0.86f, 1},    {0.93f, 1.15f}, {1, 1}};
        case EaseType::easeOutBounce5Small:
            return {{0, 0}, {0.3f, 0.2f}, {0.5f, 1}, {0.625f, 1.1f}, {0.75f, 1}, {0.875f, 0.9f}, {1, 1}};
        case EaseType::easeOutBounceGUI:
            // From x = 0.5 on every y is 1, so this curve rises in the first half and then holds
            // the end value.
            return {{0, 0}, {0.3f, 0.2f}, {0.5f, 1}, {0.6f, 1}, {0.7f, 1}, {0.8f, 1}, {0.9f, 1}, {0.95f, 1}, {1, 1}};
        case EaseType::easeOutBounceGUIScale:
            return {{0, 0.2f},    {0.4f, 0.35f}, {0.5f, 0.5f},  {0.6f, 1.5f},    {0.7f, 1},
                    {0.8f, 0.5f}, {0.9f, 1},     {0.95f, 1.2f}, {0.975f, 1.05f}, {1, 1}};
        case EaseType::easeOutBounceGnome:
            return {{0, 0},       {0.1f, 0.2f}, {0.333f, 1},  {0.466f, 1.5f}, {0.6f, 1},
                    {0.7f, 0.8f}, {0.8f, 1},    {0.9f, 1.1f}, {1, 1}};
        case EaseType::easeOutWheel:
            return {{0, 0}, {0.5f, 0.85f}, {0.7f, 0.97f}, {0.8f, 1}, {0.9f, 1.001f}, {0.95f, 0.9993f}, {1, 1}};
        case EaseType::easeInWheel:
            return {{0, 0}, {0.2f, 0.5f}, {1, 1}};
        default:
            return {};
    }
}

std::unique_ptr<qEasing::EasingMethod> qEasing::GetEasingMethod(EaseType easeType, bool inverse) {
    // Indexed by the enum's number, so the order must match EaseType entries 0 to 31 exactly.
    // `punch` cannot stand here, as its signature differs.
    static constexpr EasingFunction kFormulas[32] = {
        easeInQuad,    easeOutQuad,    easeInOutQuad,  easeInCubic,      easeOutCubic,    easeInOutCubic, easeInQuart,
        easeOutQuart,  easeInOutQuart, easeInQuint,    easeOutQuint,     easeInOutQuint,  easeInSine,     easeOutSine,
        easeInOutSine, easeInExpo,     easeOutExpo,    easeInOutExpo,    easeInCirc,      easeOutCirc,    easeInOutCirc,
        linear,        spring,         easeInBounce,   easeOutBounce,    easeInOutBounce, easeInBack,     easeOutBack,
        easeInOutBack, easeInElastic,  easeOutElastic, easeInOutElastic,
    };
    const int32_t v = static_cast<int32_t>(easeType);
    if (v >= 0 && v < 32) return std::make_unique<EasingMethodImpl>(kFormulas[v], inverse);
    // Relies on the Bezier types being numbered without a gap from easeOutBounce5 to easeInWheel.
    // A new one needs a point list too, since a curve without segments returns 0 throughout.
    if (v >= static_cast<int32_t>(EaseType::easeOutBounce5) && v <= static_cast<int32_t>(EaseType::easeInWheel))
        return std::make_unique<EasingMethodBezier>(BezierEasing(BezierPoints(easeType)), inverse);
    return std::make_unique<EasingMethodImpl>(linear, inverse);
}

float qEasing::GetEasedValue(float val, EaseType easeType) {
    // Allocates a curve for this one call; keep an EasingObject or EasingMethod where the same
    // ease is read often.
    return GetEasingMethod(easeType)->GetValue(0, 1, val);
}

// =====================================================================================================
// [SECTION] Formula eases
// =====================================================================================================

float qEasing::linear(float start, float end, float value) {
    // Only this ease and `spring` clamp the progress; the other formulas carry on beyond 0 and 1.
    return start + (end - start) * Clamp01(value);
}

float qEasing::clerp(float start, float end, float value) {
    const float max = 360.0f;
    const float half = 180.0f;
    // Interpolates degrees the short way round. From 350 to 10 the difference is -340, so it
    // climbs by 360 - 350 + 10 = 20 and ends at 370; the result is not wrapped back into 0 to 360.
    if (end - start < -half) return start + (max - start + end) * value;
    // The opposite case: from 10 to 350 it falls by 20 and ends at -10. A difference of exactly
    // 180 takes the plain path below.
    if (end - start > half) return start + -(max - end + start) * value;
    return start + (end - start) * value;
}

float qEasing::spring(float start, float end, float value) {
    // The clamp also protects the power below: a progress above 1 would make its base negative,
    // and a fractional exponent then gives NaN.
    value = Clamp01(value);
    // The sine term fades to 0 at full progress, leaving exactly 1. Halfway the value is already
    // about 1.05, so the ease overshoots.
    value = (Sin(value * kPi * (0.2f + 2.5f * value * value * value)) * Pow(1.0f - value, 2.2f) + value) *
            (1.0f + 1.2f * (1.0f - value));
    return start + (end - start) * value;
}

float qEasing::easeInQuad(float start, float end, float value) {
    // From here on `end` holds the change, not the end value; the formulas below reuse the
    // parameter the same way.
    end -= start;
    return end * value * value + start;
}

float qEasing::easeOutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2) + start;
}

float qEasing::easeInOutQuad(float start, float end, float value) {
    // Progress now runs from 0 to 2, one unit for each half. Both halves give change / 2 where
    // they meet, so there is no jump.
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value + start;
    value--;
    return -end / 2 * (value * (value - 2) - 1) + start;
}

float qEasing::easeInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}

float qEasing::easeOutCubic(float start, float end, float value) {
    // Shifts progress to -1 to 0. The cube is then negative, and adding 1 makes it rise from 0 to
    // 1: at 0.5 it is 1 - 0.125 = 0.875.
    value--;
    end -= start;
    return end * (value * value * value + 1) + start;
}

float qEasing::easeInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value + start;
    value -= 2;
    return end / 2 * (value * value * value + 2) + start;
}

float qEasing::easeInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}

float qEasing::easeOutQuart(float start, float end, float value) {
    value--;
    end -= start;
    // A fourth power loses the sign of the shifted progress, so the bracket subtracts 1 and the
    // whole is negated, unlike the cubic and quintic forms.
    return -end * (value * value * value * value - 1) + start;
}

float qEasing::easeInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value * value + start;
    value -= 2;
    return -end / 2 * (value * value * value * value - 2) + start;
}

float qEasing::easeInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}

float qEasing::easeOutQuint(float start, float end, float value) {
    value--;
    end -= start;
    return end * (value * value * value * value * value + 1) + start;
}

float qEasing::easeInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value * value * value + start;
    value -= 2;
    return end / 2 * (value * value * value * value * value + 2) + start;
}

float qEasing::easeInSine(float start, float end, float value) {
    end -= start;
    return -end * Cos(value * kHalfPi) + end + start;
}

float qEasing::easeOutSine(float start, float end, float value) {
    end -= start;
    return end * Sin(value * kHalfPi) + start;
}

float qEasing::easeInOutSine(float start, float end, float value) {
    end -= start;
    return -end / 2 * (Cos(kPi * value) - 1) + start;
}

// The exponential eases have no special case at the ends: they stop 2^-10 short of them.
float qEasing::easeInExpo(float start, float end, float value) {
    end -= start;
    // Exact at progress 1 but not at 0: from 0 to 1024 it begins at 1.
    return end * Pow(2, 10 * (value - 1)) + start;
}

float qEasing::easeOutExpo(float start, float end, float value) {
    end -= start;
    // The reverse: exact at progress 0, while at 1 it has covered 1023/1024 of the change.
    return end * (-Pow(2, -10 * value) + 1) + start;
}

float qEasing::easeInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    // Each half covers half the change, so the gap at either end is 1/2048 of the whole change.
    if (value < 1) return end / 2 * Pow(2, 10 * (value - 1)) + start;
    value--;
    return end / 2 * (-Pow(2, -10 * value) + 2) + start;
}

float qEasing::easeInCirc(float start, float end, float value) {
    end -= start;
    // Progress outside -1 to 1 makes the root's argument negative and the result NaN, so the
    // caller must keep it in range.
    return -end * (Sqrt(1 - value * value) - 1) + start;
}

float qEasing::easeOutCirc(float start, float end, float value) {
    value--;
    end -= start;
    return end * Sqrt(1 - value * value) + start;
}

float qEasing::easeInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return -end / 2 * (Sqrt(1 - value * value) - 1) + start;
    value -= 2;
    return end / 2 * (Sqrt(1 - value * value) + 1) + start;
}

float qEasing::easeOutBounce(float start, float end, float value) {
    end -= start;
    // Four parabolas of equal steepness, 7.5625 being 2.75 squared, so the first one reaches
    // exactly 1 at 1 / 2.75. The offsets 0.75, 0.9375 and 0.984375 are the low points of the later
    // arcs, chosen so that neighbours meet at 1. At 0.5 the second arc gives 0.015625 + 0.75 =
    // 0.765625.
    if (value < 1 / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2 / 2.75f) {
        value -= 1.5f / 2.75f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    if (value < 2.5f / 2.75f) {
        value -= 2.25f / 2.75f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}

float qEasing::easeInBounce(float start, float end, float value) {
    end -= start;
    // Plays `easeOutBounce` backwards and upside down. It passes 0 as the start because `end` is
    // already the change; `start` is added once, here.
    return end - easeOutBounce(0, end, 1.0f - value) + start;
}

float qEasing::easeInOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) return easeInBounce(0, end, value * 2) * 0.5f + start;
    return easeOutBounce(0, end, value * 2 - 1.0f) * 0.5f + end * 0.5f + start;
}

float qEasing::easeInBack(float start, float end, float value) {
    end -= start;
    // Negative until progress passes kBack / kBack1, about 0.63, so the value first moves away
    // from the target: at 0.5 it is about -0.088 of the change.
    return end * value * value * (kBack1 * value - kBack) + start;
}

float qEasing::easeOutBack(float start, float end, float value) {
    end -= start;
    value = value - 1;
    // The mirror image: at 0.5 it is already about 1.088 of the change, and it then settles back.
    return end * (value * value * (kBack1 * value + kBack) + 1) + start;
}

float qEasing::easeInOutBack(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1) return end / 2 * (value * value * (kBackInOut1 * value - kBackInOut)) + start;
    value -= 2;
    return end / 2 * (value * value * (kBackInOut1 * value + kBackInOut) + 2) + start;
}

float qEasing::punch(float amplitude, float value) {
    if (value == 0) return 0;
    // Without this a small remainder of the swing, under a thousandth of the amplitude, would stay
    // at the end.
    if (value == 1) return 0;
    const float s = 0.0f;  // period / 2pi * asin(0)
    // A fading swing around 0, to be used as an offset rather than a path between two values. With
    // amplitude 10 it gives about 5.9 at progress 0.075.
    return amplitude * Pow(2, -10 * value) * Sin((value - s) * kTwoPi / kElasticPeriod);
}

// The elastic eases take the amplitude equal to the change, so the shift is always a quarter period.
float qEasing::easeInElastic(float start, float end, float value) {
    end -= start;
    // The formula itself leaves a small offset at progress 0, so the start is returned directly.
    if (value == 0) return start;
    if (value == 1) return start + end;
    value -= 1;
    return -(end * Pow(2, 10 * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod)) + start;
}

float qEasing::easeOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    if (value == 1) return start + end;
    // Overshoots early: at 0.15 the sine is 1 and the value is about 1.35 times the change.
    return end * Pow(2, -10 * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod) + end + start;
}

float qEasing::easeInOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    value /= 0.5f;
    // Compares with 2 because progress has just been doubled. This test and the one for 0 must
    // come before the shift below.
    if (value == 2) return start + end;
    value -= 1;
    if (value < 0)
        return -0.5f * (end * Pow(2, 10 * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod)) + start;
    // At the midpoint the sine is -1, giving -0.5 + 1 = 0.5 of the change, the same value the
    // first half approaches.
    return end * Pow(2, -10 * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod) * 0.5f + end + start;
}

}  // namespace zb
