// Single-precision maths of the engine: vectors, quaternion, colour, rect, 4x4 matrix, ray, plane.
// Conventions: left-handed, y up, z away from the viewer; Euler angles in degrees applied about z, then x, then y.
#pragma once

#include <cmath>
#include <cstdint>

namespace zb {

namespace Mathf {
inline constexpr float PI = 3.1415927f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, a subnormal. It is lost when added to ordinary values, so it is no
// tolerance by itself; Approximately uses eight of it as a floor.
inline constexpr float Epsilon = 1.401298e-45f;

// NaN fails both comparisons and comes back unchanged, so clamping does not remove it.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends would divide by zero, so they answer 0. The ends may run downwards: a = 10, b = 0, v
// = 4 gives -6 / -10 = 0.6.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Zero counts as positive and gives 1, so the result is never 0.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// The tolerance is a millionth of the larger magnitude: 1000 and 1000.0005 match, being within
// 0.001. The floor matters near zero, since for two zeros the strict comparison would otherwise be
// 0 < 0 and fail.
inline bool Approximately(float a, float b) {
    float m = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * m, Epsilon * 8.0f);
}
// A whole float to int32 as the platform's processor converts it: NaN and values outside the int32 range give
// INT32_MIN, where a plain cast would be undefined.
inline int32_t ToInt32(float v) {
    // The upper bound is exclusive because 2^31 is a float but not an int32. NaN fails the
    // comparison and so takes the INT32_MIN branch.
    return v >= -2147483648.0f && v < 2147483648.0f ? static_cast<int32_t>(v) : INT32_MIN;
}
// Rounds half to even, as the platform's float-to-int rounding does.
inline float Round(float v) {
    // nearbyint follows the current floating-point rounding mode, so this holds while that mode is
    // the default: 2.5 gives 2, 3.5 gives 4.
    return std::nearbyint(v);
}
inline int32_t RoundToInt(float v) {
    return ToInt32(std::nearbyint(v));
}
inline int32_t FloorToInt(float v) {
    return ToInt32(std::floor(v));
}
inline int32_t CeilToInt(float v) {
    return ToInt32(std::ceil(v));
}
// floor keeps negative input in range: t = -1, length = 3 gives -1 - (-1 * 3) = 2. The clamp
// catches rounding that lands just outside; length must be positive.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Returns target itself once it is within reach, so the last step lands on it exactly and does not
// overshoot. A negative maxDelta moves away from target.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends, which eases in and out: t = 0.25 gives
    // 0.1875 - 0.03125 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 give the zero vector instead of a division by almost nothing, so
        // callers cannot count on unit length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    bool operator==(const Vector2&) const = default;
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, at z = 0. The way back is
    // explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    explicit operator Vector2() const { return {x, y}; }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Vector3&) const = default;
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: right() x up() gives forward(), up() x right() gives
    // its negative.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // The zero test matters for a negative maxDelta, where the first test fails at distance 0
        // and d / m would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    bool operator==(const Vector4&) const = default;
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
};

// Channels are plain floats with 1 as full intensity, and the arithmetic does not clamp: white() +
// white() has every channel, alpha included, at 2.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    // 0..255 per channel, clamped and rounded half to even.
    uint32_t ToRGBA32() const;
};

// A rotation is a quaternion of unit length, and q and -q stand for the same one, yet operator==
// tells them apart because it compares components.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Degrees, applied about z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Rotation whose forward (z) looks along `forward` with `up` as near y as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // This is the conjugate, which equals the inverse only at unit length: (0, 0, 0, 2) comes back
    // as itself, not as (0, 0, 0, 0.5).
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    // Normalised linear interpolation, taking the short way round.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    Quaternion normalized() const;
    // Degrees in 0..360, the inverse of Euler.
    Vector3 eulerAngles() const;
    // Hamilton product, so the order matters: (1, 0, 0, 0) * (0, 1, 0, 0) gives (0, 0, 1, 0), and
    // swapping the two gives (0, 0, -1, 0).
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open on both axes, so a point on the shared edge of two adjoining rects belongs to one
    // of them: x = 0, width = 10 holds 0 but not 10.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons, so rects that only touch do not overlap: 0..10 and 10..20 fail on 10 >
    // 10. A zero-size rect strictly inside another does overlap it, although it contains no point.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool operator==(const Rect&) const = default;
};

// Column-major 4x4 matrix: m[col * 4 + row], applied to column vectors.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 identity() { return {}; }
    // The call takes the row first while memory runs by column: at(0, 3), the x translation of an
    // affine matrix, is m[12]. Both indices must be 0..3; nothing checks them.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine only
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    Ray() = default;
    // Unit length makes the argument of GetPoint a true distance. A direction of length 1e-5 or
    // less normalises to zero, and GetPoint then stays at the origin.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 0, -1};
    // Points p on the plane satisfy Dot(normal, p) + distance = 0.
    float distance = 0;
    Plane() = default;
    // distance is computed from the member normal, already normalised, which works because normal
    // is declared before distance. inNormal (0, 2, 0) through (0, 3, 0) gives normal (0, 1, 0) and
    // distance -3.
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // True with the distance along the ray when the ray meets the plane in front of its origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

// Axis-aligned box, for colliders and hit tests.
struct Bounds {
    Vector3 center;
    // Half the size on each axis, not the full size: a box from 2 to 6 has centre 4 and extent 2.
    Vector3 extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const;
    bool IntersectRay(const Ray& ray, float& distance) const;
};

// Slab test of a ray from `origin` along `dir` against the box from `lo` to `hi`: true with the distance at which
// the ray enters it (0 from inside) when the ray meets it in front of its origin.
bool RayEntersBox(Vector3 origin, Vector3 dir, Vector3 lo, Vector3 hi, float& enter);

}  // namespace zb
