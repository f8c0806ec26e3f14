// A mutable integer 2D point. Equality is by identity, as the game's code relies on: no operator== on purpose.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/Math.h"

namespace zb {

class Point {
  public:
    int32_t x = 0;
    int32_t y = 0;

    Point() = default;
    Point(int32_t _x, int32_t _y) : x(_x), y(_y) {}

    friend Point operator+(const Point& p1, const Point& p2) {
        return {Wrap(static_cast<uint32_t>(p1.x) + static_cast<uint32_t>(p2.x)),
                Wrap(static_cast<uint32_t>(p1.y) + static_cast<uint32_t>(p2.y))};
    }

    // Scaling by a float leaves the grid: the result is a float vector, not a point.
    friend Vector2 operator*(const Point& p1, float con) {
        return {static_cast<float>(p1.x) * con, static_cast<float>(p1.y) * con};
    }

    // Quotients truncate toward zero. Dividing by 0 is a caller error; it gives (0, 0) instead of a crash.
    friend Point operator/(const Point& p1, int32_t del) {
        if (del == 0) return {};
        return {Divide(p1.x, del), Divide(p1.y, del)};
    }

    static float Distance(const Point& p1, const Point& p2) { return std::sqrt(SquaredDistance(p1, p2)); }

    // The sum of squares is taken in 32-bit integers (wrapping) and only then converted.
    static float SquaredDistance(const Point& p1, const Point& p2) {
        const uint32_t dx = static_cast<uint32_t>(p1.x) - static_cast<uint32_t>(p2.x);
        const uint32_t dy = static_cast<uint32_t>(p1.y) - static_cast<uint32_t>(p2.y);
        return static_cast<float>(Wrap(dx * dx + dy * dy));
    }

  private:
    static int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
    static int32_t Divide(int32_t a, int32_t b) {
        // The one quotient that does not fit wraps back to the minimum, as two's complement does.
        if (b == -1) return Wrap(0u - static_cast<uint32_t>(a));
        return a / b;
    }
};

}  // namespace zb
