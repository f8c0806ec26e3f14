// The platform's number text forms: the general form of floats (G7) and doubles (G15) and the standard formats.
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zb {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

TEST(NumberText, FloatGeneralForm) {
    const float inf = std::numeric_limits<float>::infinity();
    const FloatCase cases[] = {
        {100.0f, "100"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.0000123f, "1.23E-05"},
        {1e21f, "1E+21"},
        {-1.5e-10f, "-1.5E-10"},
        {3.4028235e38f, "3.402823E+38"},
        {16777216.0f, "1.677722E+07"},
        {std::nanf(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

// Seven significant digits are cut with halves away from zero on the exact binary value, where C's "%.7g" rounds
// an exact half to even.
TEST(NumberText, FloatHalfwayCasesRoundAwayFromZero) {
    EXPECT_EQ(FloatToText(1234566.5f), "1234567");
    EXPECT_EQ(FloatToText(12345665.0f), "1.234567E+07");
    EXPECT_EQ(FloatToText(-12345665.0f), "-1.234567E+07");
    EXPECT_EQ(FloatToText(0.125f), "0.125");
    char c[32];
    std::snprintf(c, sizeof c, "%.7g", 1234566.5);
    EXPECT_STREQ(c, "1234566");  // the difference is real, not a property of the value
    // Just below a half (the digit after the seventh is a 4 followed by 9s) rounds down.
    EXPECT_EQ(FloatToText(0.33333334f), "0.3333333");
    // The eighth digit, itself rounded, can read 5 while the exact value lies below the half: it still rounds down.
    EXPECT_EQ(FloatToText(103.53335f), "103.5333");  // exactly 103.533348083...
    EXPECT_EQ(FloatToText(1.1544335f), "1.154433");  // exactly 1.154433488...
    // Rounding carries through the nines.
    EXPECT_EQ(FloatToText(1999999.5f), "2000000");
    EXPECT_EQ(DoubleToText(0.9999999999999999), "1");
}

TEST(NumberText, DoubleGeneralForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.675, "2.675"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e-5, "1E-05"},
        {-1e100, "-1E+100"},
        {5e-324, "4.94065645841247E-324"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.value), c.text) << c.text;
}

TEST(NumberText, StandardFormats) {
    // A double is first taken to 15 digits: 2.675 is 2.67499999999999982236431605997495353221893310546875.
    EXPECT_EQ(FormatDouble(2.675, 'F', 2), "2.68");
    EXPECT_EQ(FormatDouble(0.25, 'F', 1), "0.3");
    EXPECT_EQ(FormatFloat(0.05f, 'F', 1), "0.1");
    EXPECT_EQ(FormatDouble(3.14159, 'F', 2), "3.14");
    EXPECT_EQ(FormatDouble(2.5, 'F', 6), "2.500000");
    EXPECT_EQ(FormatDouble(0.5, 'F', 0), "1");
    EXPECT_EQ(FormatDouble(-0.5, 'F', 0), "-1");
    EXPECT_EQ(FormatDouble(0.001, 'F', 5), "0.00100");
    EXPECT_EQ(FormatDouble(0.1, 'F', 20), "0.10000000000000000000");
    EXPECT_EQ(FormatDouble(1e20, 'F', 1), "100000000000000000000.0");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatDouble(-0.001, 'F', 2), "0.00");
    EXPECT_EQ(FormatDouble(1234567.891, 'N', 2), "1,234,567.89");
    EXPECT_EQ(FormatInt(1234567, 'N', 0), "1,234,567");
    EXPECT_EQ(FormatInt(-1234, 'N', 0), "-1,234");
    EXPECT_EQ(FormatInt(123, 'N', 0), "123");
    EXPECT_EQ(FormatInt(42, 'D', 5), "00042");
    EXPECT_EQ(FormatInt(-42, 'D', 0), "-42");
    EXPECT_EQ(FormatInt(0, 'D', 0), "0");
    EXPECT_EQ(FormatInt(INT64_MIN, 'D', 0), "-9223372036854775808");
    EXPECT_EQ(FormatUInt(UINT64_MAX, 'D', 0), "18446744073709551615");
    EXPECT_EQ(FormatFloat(2.5f, 'D', 0), "3");
    EXPECT_EQ(FormatFloat(3.5f, 'E', 6), "3.500000E+000");
    EXPECT_EQ(FormatDouble(3.5, 'e', 6), "3.500000e+000");
    EXPECT_EQ(FormatDouble(0.0, 'E', 2), "0.00E+000");
    EXPECT_EQ(FormatDouble(-1.5e-10, 'e', 1), "-1.5e-010");
    EXPECT_EQ(FormatInt(123456789, 'E', 2), "1.23E+008");
    EXPECT_EQ(FormatDouble(9.96, 'E', 1), "1.0E+001");
    EXPECT_EQ(FormatDouble(0.0001, 'G', 6), "0.0001");
    EXPECT_EQ(FormatDouble(0.00001, 'G', 6), "1E-05");
    EXPECT_EQ(FormatDouble(1234567.0, 'G', 6), "1.23457E+06");
    EXPECT_EQ(FormatDouble(1234567.0, 'g', 6), "1.23457e+06");
    EXPECT_EQ(FormatDouble(123456.0, 'G', 6), "123456");
    EXPECT_EQ(FormatDouble(2.5, 'G', 6), "2.5");
    EXPECT_EQ(FormatInt(1234567, 'G', 0), "1234567");
    EXPECT_EQ(FormatInt(1234567, 'G', 3), "1.23E+06");
    EXPECT_EQ(FormatDouble(std::nan(""), 'F', 2), "NaN");
    EXPECT_EQ(FormatDouble(-INFINITY, 'E', 2), "-Infinity");
    EXPECT_EQ(FormatDouble(1.0, 'Q', 2), "");
}

// The significant digits of every value come from exact integer arithmetic where the scaled value fits in 128 bits,
// and from the decimal expansion elsewhere. Both must give what the exact expansion, rounded half away from zero,
// gives: checked on the 'E' form (every digit, and the exponent) of values that probe the integer path's edges.
std::string ExactScientific(double value, int digits) {
    char text[800];
    const auto res = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 770);
    const std::string_view expansion(text, static_cast<size_t>(res.ptr - text));  // "d.ddd...e+XX", exact
    const size_t e = expansion.find('e');
    std::string mantissa(expansion.substr(0, 1));
    mantissa.append(expansion.substr(2, e - 2));
    int exponent = std::atoi(std::string(expansion.substr(e + 1)).c_str());
    const bool up = mantissa[static_cast<size_t>(digits)] >= '5';
    mantissa.resize(static_cast<size_t>(digits));
    if (up) {
        int i = digits - 1;
        while (i >= 0 && mantissa[static_cast<size_t>(i)] == '9') mantissa[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            std::string carried(1, '1');
            carried.append(mantissa, 0, mantissa.size() - 1);
            mantissa = std::move(carried);
            ++exponent;
        } else {
            ++mantissa[static_cast<size_t>(i)];
        }
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string out = std::signbit(value) ? "-" : "";
    out += mantissa[0];
    out += '.';
    out += mantissa.substr(1);
    out += exp;
    return out;
}

TEST(NumberText, SignificantDigitsMatchTheExactExpansion) {
    std::vector<double> doubles = {0.1, 0.5, 2.675, 1.005, 3.14159, 1e15, 1e-5, 123456789012345.5, 0.1 + 0.2};
    std::vector<float> floats = {0.1f, 0.05f, 1.005f, 2.675f, 103.53335f, 1.1544335f, 16777215.0f, 3.4028235e38f};
    // The edges of the integer path (doubles from 1e-18 to 1e42, floats from 1e-26 to 1e34), powers of ten and
    // their neighbours, on both sides of each.
    for (int e = -330; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY), 5 * p, 9.5 * p}) {
            doubles.push_back(v);
            doubles.push_back(-v);
            floats.push_back(static_cast<float>(v));
        }
    }
    // Exact halves at the last kept digit: a float integer ending in 5 beyond 7 digits, a binary fraction with
    // 16 significant digits.
    for (int32_t i = 10000005; i < 16777216; i += 9990) floats.push_back(static_cast<float>(i));
    for (int64_t i = 1; i < 4000; ++i) doubles.push_back(static_cast<double>(i * 1000000000001) / 1024.0);
    // Any bit pattern at all (subnormals included), from a fixed seed.
    std::mt19937_64 rng(28);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        const auto half = static_cast<uint32_t>(bits >> 32);
        float f;
        std::memcpy(&f, &half, sizeof f);
        if (std::isfinite(d) && d != 0) doubles.push_back(d);
        if (std::isfinite(f) && f != 0) floats.push_back(f);
    }
    for (const double d : doubles) {
        if (!std::isfinite(d) || d == 0) continue;
        EXPECT_EQ(FormatDouble(d, 'E', 14), ExactScientific(d, 15)) << std::hexfloat << d;
    }
    for (const float f : floats) {
        if (!std::isfinite(f) || f == 0) continue;
        EXPECT_EQ(FormatFloat(f, 'E', 6), ExactScientific(f, 7)) << std::hexfloat << f;
    }
}

TEST(NumberText, IntegersAndBooleans) {
    EXPECT_EQ(IntToText(-12), "-12");
    EXPECT_EQ(IntToText(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(UIntToText(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(BoolToText(false), "False");
    std::string out = "x";
    AppendFloatText(out, 0.5f);
    AppendDoubleText(out, 0.25);
    AppendIntText(out, -3);
    EXPECT_EQ(out, "x0.50.25-3");
}

}  // namespace
}  // namespace zb
