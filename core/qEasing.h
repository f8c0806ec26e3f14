// The easing library of the tween system: the formula eases, the game's own piecewise-quadratic Bezier eases, and the
// curve objects that apply an ease between a start and an end value. All arithmetic is single precision.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

class qEasing {
  public:
    enum class EaseType : int32_t {
        easeInQuad = 0,
        easeOutQuad = 1,
        easeInOutQuad = 2,
        easeInCubic = 3,
        easeOutCubic = 4,
        easeInOutCubic = 5,
        easeInQuart = 6,
        easeOutQuart = 7,
        easeInOutQuart = 8,
        easeInQuint = 9,
        easeOutQuint = 10,
        easeInOutQuint = 11,
        easeInSine = 12,
        easeOutSine = 13,
        easeInOutSine = 14,
        easeInExpo = 15,
        easeOutExpo = 16,
        easeInOutExpo = 17,
        easeInCirc = 18,
        easeOutCirc = 19,
        easeInOutCirc = 20,
        linear = 21,
        spring = 22,
        easeInBounce = 23,
        easeOutBounce = 24,
        easeInOutBounce = 25,
        easeInBack = 26,
        easeOutBack = 27,
        easeInOutBack = 28,
        easeInElastic = 29,
        easeOutElastic = 30,
        easeInOutElastic = 31,
        punch = 32,
        easeOutBounce5 = 33,
        easeOutBounce6 = 34,
        easeOutBounce5Small = 35,
        easeOutBounceGUI = 36,
        easeOutBounceGUIScale = 37,
        easeOutBounceGnome = 38,
        easeOutWheel = 39,
        easeInWheel = 40,
        none = 41,
    };

    // A formula ease: start, end, progress -> value.
    using EasingFunction = float (*)(float start, float end, float value);

    // A curve object: the value between start and end at a progress.
    class EasingMethod {
      public:
        virtual ~EasingMethod() = default;
        virtual float GetValue(float start, float end, float value) const = 0;
    };

    class EasingMethodImpl final : public EasingMethod {
      public:
        EasingMethodImpl(EasingFunction easing, bool inverse) : easing(easing), inverse(inverse) {}
        float GetValue(float start, float end, float value) const override;
        EasingFunction easing;
        // Stored and carried, but it changes no result (see GetValue).
        bool inverse;
    };

    class BezierSegment {
      public:
        BezierSegment(Vector2 A, Vector2 C, Vector2 B) : A(A), C(C), B(B), length(B.x - A.x) {}
        float GetValue(float val) const { return GetValueNormalized((val - A.x) / length); }
        // The y of the quadratic at Bezier parameter t; t is used directly, x(t) is not solved for.
        float GetValueNormalized(float t) const;

        float Start() const { return A.x; }
        void setStart(float v) { A.x = v; }
        float End() const { return B.x; }
        void setEnd(float v) { B.x = v; }
        float Length() const { return length; }
        void setLength(float v) { length = v; }

        Vector2 A, C, B;
        float length;
    };

    class BezierEasing {
      public:
        // Segments from points (0,1,2), (2,3,4), ...; fewer than three points give none, an even count drops the last.
        explicit BezierEasing(const std::vector<Vector2>& points);
        float GetValue(float t) const;
        std::vector<BezierSegment> segments;
    };

    class EasingMethodBezier final : public EasingMethod {
      public:
        EasingMethodBezier(BezierEasing easing, bool inverse) : easing(std::move(easing)), inverse(inverse) {}
        float GetValue(float start, float end, float value) const override;
        BezierEasing easing;
        bool inverse;
    };

    class EasingObject {
      public:
        EasingObject(EaseType type, float val);
        float Get(float from, float to) const { return ease->GetValue(from, to, val); }
        float Val() const { return ease->GetValue(0.0f, 1.0f, val); }
        float val;
        std::unique_ptr<EasingMethod> ease;
    };

    // A new curve for the type; values outside the enumeration, `punch` and `none` give the linear curve.
    static std::unique_ptr<EasingMethod> GetEasingMethod(EaseType easeType, bool inverse = false);
    static float GetEasedValue(float val, EaseType easeType);
    // The point list of one of the game's own Bezier eases (empty for any other type).
    static std::vector<Vector2> BezierPoints(EaseType easeType);

    // ---- formula eases (start, end, value)
    static float linear(float start, float end, float value);
    static float clerp(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float punch(float amplitude, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
};

using EaseType = qEasing::EaseType;

}  // namespace zb
