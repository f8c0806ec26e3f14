/*
 * Implements the colour, rotation, matrix and ray arithmetic the engine builds on. Angles go in
 * and out in degrees and are turned into radians inside. Matrices act on column vectors, so
 * translation sits in column 3 and a product applies its right-hand factor first. Degenerate input
 * mostly yields a fallback, such as the identity, rather than a division by zero. Both box ray
 * tests share RayEntersBox.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace zb {

uint32_t Color::ToRGBA32() const {
    // Clamping keeps each channel within its 8 bits. In the default rounding mode (1, 0.5, 0, 1)
    // becomes 0xFF8000FF, as 127.5 rounds to the even 128.
    auto ch = [](float v) { return static_cast<uint32_t>(std::nearbyint(Mathf::Clamp01(v) * 255.0f)); };
    return (ch(r) << 24) | (ch(g) << 16) | (ch(b) << 8) | ch(a);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    // This form holds for unit quaternions only. Turning (0, 0, 1) by 90 degrees about up gives t
    // = (1.414, 0, 0), and the sum comes to (1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain. The cut-off below reports differences under about 0.16
    // degrees as 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Flipping b when the dot product is negative takes the shorter way round. t outside 0..1
    // extrapolates.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return r.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sin(omega) approaches 0 and the divisions below lose precision,
    // while a straight blend is almost the same there.
    if (cosom > 0.9995f) return LerpUnclamped(a, b, t);
    float omega = std::acos(cosom);
    float so = std::sin(omega);
    // For rotations 90 degrees apart omega is 45 degrees, and t = 0.5 gives both weights 0.383 /
    // 0.707 = 0.541.
    float s0 = std::sin((1.0f - t) * omega) / so;
    float s1 = std::sin(t * omega) / so;
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Parallel forward and up leave no sideways direction. Looking straight up with up = (0, 1,
    // 0), this choice gives u = (0, 0, -1).
    if (r.sqrMagnitude() == 0.0f) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is large in its case, so that s, four times
    // that component, is never a tiny divisor. Looking along -z with up = y, the trace is -1 and
    // m11 is largest: s = 4 and q = (0, 1, 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of q = qy * qx * qz.
    Quaternion q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can carry the sine slightly past 1, where asin would return NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // At a pitch of 90 degrees up or down, y and z turn about the same axis and only their
    // combination is known. It all goes into y: Euler(90, 30, 10) comes back as (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0.0f) a += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0 to
        // stay within 0 up to 360.
        return a >= 360.0f ? 0.0f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    // Each rotation column is multiplied by one scale axis, so points are scaled first, then
    // rotated, then moved. q must have unit length, as it is not normalised here.
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(3, 0) = 0;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(3, 1) = 0;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(3, 2) = 0;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    r.at(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 m;
    // Each axis maps its range to -1..1: with l = 0 and r = 800, x = 800 gives 2 - 1 = 1. The two
    // bounds of an axis must differ.
    m.at(0, 0) = 2.0f / (r - l);
    m.at(1, 1) = 2.0f / (t - b);
    m.at(2, 2) = 2.0f / (f - n);
    m.at(0, 3) = -(r + l) / (r - l);
    m.at(1, 3) = -(t + b) / (t - b);
    m.at(2, 3) = -(f + n) / (f - n);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    // Left-handed: +z into the screen maps to depth in [-1, 1].
    Matrix4x4 m;
    float c = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    m.at(0, 0) = c / aspect;
    m.at(1, 1) = c;
    m.at(2, 2) = (f + n) / (f - n);
    m.at(2, 3) = -2.0f * f * n / (f - n);
    // This copies z into w, so the later divide shrinks with distance. With n = 1 and f = 3, z = 1
    // gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
    m.at(3, 2) = 1.0f;
    m.at(3, 3) = 0.0f;
    return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A w of 0 has no finite point, so the undivided coordinates are returned.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Ignores the bottom row and never divides, so it suits matrices such as those from TRS, not
// projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out translation, as directions have no position; scale still applies, so the length may
// change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a copy; a singular matrix gives the identity.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            // The right half starts as the identity and receives the same row steps as the left,
            // so it holds the inverse once the left has become the identity.
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int piv = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (std::fabs(a[piv][c]) < 1e-12f) return identity();
        if (piv != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
        // The pivot is copied first because the loop overwrites it with 1 and would then divide
        // the rest of the row by 1.
        float d = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            float f = a[r][c];
            if (f == 0.0f) continue;
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv.at(r, c) = a[r][c + 4];
    return inv;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    // Points on the plane satisfy Dot(normal, p) + distance = 0. From height 5 straight down onto
    // the plane y = 0, vdot and ndot are -1 and -5, so enter is 5.
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-12f) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    // A plane behind the origin, or through it, gives false, though enter still holds the computed
    // value.
    return enter > 0.0f;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    return RayEntersBox(ray.origin, ray.direction, min(), max(), distance);
}

bool RayEntersBox(Vector3 origin, Vector3 dir, Vector3 lo, Vector3 hi, float& enter) {
    // Where the ray is inside each pair of planes: the box is where all three spans overlap, from the origin on.
    float t0 = 0.0f, t1 = INFINITY;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            // A ray parallel to this pair of planes stays between them or never does, so it sets
            // no limit or misses outright.
            if (o[i] < l[i] || o[i] > h[i]) return false;
            continue;
        }
        float a = (l[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
        // A negative direction meets the high plane first, so the two are put in order.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // The distance is in multiples of dir's length: from z = -5 along (0, 0, 1), a box spanning -1
    // to 1 gives 4, and with (0, 0, 2) it gives 2.
    enter = t0;
    return true;
}

}  // namespace zb
