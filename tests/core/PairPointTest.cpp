// Pair: value equality and the hash that lets pairs serve as dictionary keys. Point: its operators and distances.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unordered_map>

#include "core/Pair.h"
#include "core/Point.h"

namespace zb {
namespace {

// Equality needs both types to match as well as both values. The pair with a double 2.5 is unequal
// although the number is the same, and a null pointer to the right pair type is accepted and
// compares unequal.
TEST(Pair, EqualsByKeyAndValueOfTheSameTypesOnly) {
    const Pair<int32_t, float> p(1, 2.5f);
    EXPECT_TRUE((p.Equals(Pair<int32_t, float>(1, 2.5f))));
    EXPECT_TRUE((p == Pair<int32_t, float>(1, 2.5f)));
    EXPECT_FALSE((p.Equals(Pair<int32_t, float>(2, 2.5f))));
    EXPECT_FALSE((p.Equals(Pair<int32_t, float>(1, 2.0f))));
    EXPECT_FALSE((p.Equals(Pair<int32_t, double>(1, 2.5))));  // other value type
    EXPECT_FALSE((p.Equals(Pair<int64_t, float>(1, 2.5f))));  // other key type
    EXPECT_FALSE(p.Equals(42));                               // not a pair
    EXPECT_FALSE(p.Equals(nullptr));
    const Pair<int32_t, float>* none = nullptr;
    EXPECT_FALSE(p.Equals(none));
}

// The first case is 637 + 7 * 1 + 2 = 646. The wrapping case is computed in unsigned arithmetic
// because signed overflow is undefined in C++: the sum 2147484279 exceeds INT32_MAX and becomes
// -2147483017 as a signed value.
TEST(Pair, HashIs637Plus7KeyPlusValueWrapping) {
    EXPECT_EQ((Pair<int32_t, int32_t>(1, 2).GetHashCode()), 646);
    EXPECT_EQ((Pair<int32_t, int32_t>(0, 0).GetHashCode()), 637);
    EXPECT_EQ((Pair<int32_t, int32_t>(-1, -1).GetHashCode()), 637 - 7 - 1);
    // 637 + 7 * INT_MAX + 1 wraps: 7 * 2147483647 = 15032385529 = 3 * 2^32 + 2147483641.
    EXPECT_EQ((Pair<int32_t, int32_t>(INT32_MAX, 1).GetHashCode()), static_cast<int32_t>(637u + 2147483641u + 1u));
    // Equal floats hash alike, both zeros included.
    EXPECT_EQ((Pair<int32_t, float>(3, 0.0f).GetHashCode()), (Pair<int32_t, float>(3, -0.0f).GetHashCode()));
    // The two strings are separate objects, so the hash must depend on their contents. Only
    // agreement is checked, not a particular number.
    EXPECT_EQ((Pair<std::string, float>("a", 1.5f).GetHashCode()), (Pair<std::string, float>("a", 1.5f).GetHashCode()));
}

// The map needs the hash and operator== to agree. (12, 3) hashes to 637 + 84 + 3 = 724 and (3, 12)
// to 637 + 21 + 12 = 670, so swapped pairs are separate entries.
TEST(Pair, ServesAsDictionaryKeyAndIsMutable) {
    std::unordered_map<Pair<int32_t, int32_t>, int32_t> counts;
    counts[Pair<int32_t, int32_t>(12, 3)] += 1;
    counts[Pair<int32_t, int32_t>(12, 3)] += 1;
    counts[Pair<int32_t, int32_t>(3, 12)] += 1;
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ((counts[Pair<int32_t, int32_t>(12, 3)]), 2);

    Pair<int32_t, float> w(5, 1.0f);
    // Key() and Value() return references, so a pair can be changed in place. Keys inside a map
    // are const and cannot be altered this way.
    w.Value() *= 3.0f;
    w.Key() = 6;
    EXPECT_EQ(w.Key(), 6);
    EXPECT_FLOAT_EQ(w.Value(), 3.0f);
}

TEST(Point, Operators) {
    const Point a(7, -7);
    // -7 / 2 gives -3, where rounding down would give -4.
    const Point half = a / 2;  // truncates toward zero
    EXPECT_EQ(half.x, 3);
    EXPECT_EQ(half.y, -3);

    const Point sum = Point(1, 2) + Point(-4, 10);
    EXPECT_EQ(sum.x, -3);
    EXPECT_EQ(sum.y, 12);

    // Multiplying by a float yields a Vector2, so the fraction in 3 * 0.5 = 1.5 survives.
    const Vector2 scaled = Point(3, -2) * 0.5f;
    EXPECT_FLOAT_EQ(scaled.x, 1.5f);
    EXPECT_FLOAT_EQ(scaled.y, -1.0f);

    const Point origin;
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
}

// Both divisions are undefined for plain C++ integers, so the operator has to define them: a zero
// divisor gives (0, 0), and INT32_MIN / -1, whose true result 2147483648 does not fit, stays
// INT32_MIN.
TEST(Point, DivisionEdgesDoNotCrash) {
    const Point zero = Point(5, 5) / 0;
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    const Point wrapped = Point(INT32_MIN, 4) / -1;
    EXPECT_EQ(wrapped.x, INT32_MIN);
    EXPECT_EQ(wrapped.y, -4);
}

// Distances are exact only while the sum of squares fits in 32 bits: a difference of 46340 on one
// axis still does, 46341 does not.
TEST(Point, Distances) {
    EXPECT_FLOAT_EQ(Point::Distance(Point(0, 0), Point(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(Point::SquaredDistance(Point(0, 0), Point(3, 4)), 25.0f);
    EXPECT_FLOAT_EQ(Point::SquaredDistance(Point(-2, 5), Point(1, 1)), 25.0f);
    // The squares add up in 32-bit integers: 65536^2 wraps to 0.
    EXPECT_FLOAT_EQ(Point::SquaredDistance(Point(65536, 0), Point(0, 0)), 0.0f);
}

}  // namespace
}  // namespace zb
