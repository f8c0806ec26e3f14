// Utils: lenient parsing, number and text helpers, and the Unix clock.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "engine/base/Time.h"

namespace zb {
namespace {

// ---------------------------------------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------------------------------------

TEST(UtilsParse, IntCollectsDigitsAndAnyMinusSign) {
    // Digits are collected in order, all other characters are skipped, and a minus anywhere makes
    // the result negative. So "1.5" gives 15, "3-4" gives -34 and "1E-05" gives -105. Overflow
    // wraps in 32 bits: 4294967297 is 2^32 + 1 and comes out as 1. Nothing is reported as an
    // error.
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"42", 42},
        {" 4 2 ", 42},
        {"1.5", 15},
        {"12abc3", 123},
        {"3-4", -34},
        {"--5", -5},
        {"", 0},
        {"abc", 0},
        {"-0", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN},
        {"4294967297", 1},
        {"-2147483648", INT32_MIN},
        {"1E-05", -105},
        {"True", 0},
        {"\xc3\xa9"
         "7",
         7},  // a non-ASCII character is skipped
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::ParseInt(c.text), c.expected) << '"' << c.text << '"';
    // The cast picks the C string overload, as a bare nullptr would not name one. A null pointer
    // gives 0, just like text without digits.
    EXPECT_EQ(Utils::ParseInt(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Utils::ParseInt(std::string("x9y")), 9);
}

TEST(UtilsParse, LongIsTheSameWalkIn64Bits) {
    EXPECT_EQ(Utils::ParseLong("2147483648"), 2147483648LL);
    // Spaces used to group digits are skipped like any other character, so grouped text reads back
    // as the number.
    EXPECT_EQ(Utils::ParseLong("1 700 000 000 123"), 1700000000123LL);
    EXPECT_EQ(Utils::ParseLong("-9223372036854775808"), INT64_MIN);
    // 2^63 is one above the largest 64-bit value and wraps to the smallest.
    EXPECT_EQ(Utils::ParseLong("9223372036854775808"), INT64_MIN);
    // The minus counts even between letters and before the only digit.
    EXPECT_EQ(Utils::ParseLong("a-b1c"), -1);
    EXPECT_EQ(Utils::ParseLong(static_cast<const char*>(nullptr)), 0);
}

TEST(UtilsParse, FloatReadsOnlyPlainDecimalNumbers) {
    // Unlike the integer walk, the whole text has to be one number, with only surrounding white
    // space allowed. "1.5" is 1.5 here but 15 for ParseInt, and "1 2" is 0 here but 12 there.
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"3", 3.0f},
        {" -2.5e1 ", -25.0f},
        {"+1.25", 1.25f},
        {"0.1", 0.1f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1E+21", 1e21f},
        {"\t7\n", 7.0f},
        {"2.5E-3", 0.0025f},
        {"3.4028235e38", 3.4028235e38f},
        // Not numbers, or out of range: 0.
        {"abc", 0.0f},
        {"", 0.0f},
        {"   ", 0.0f},
        {"1,5", 0.0f},
        {"1.2.3", 0.0f},
        {"1e", 0.0f},
        {"e5", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"inf", 0.0f},
        {"NaN", 0.0f},
        {"Infinity", 0.0f},
        {"0x10", 0.0f},
        {"1e39", 0.0f},
        {"-1e39", 0.0f},
        {"1 2", 0.0f},
        {"++1", 0.0f},
    };
    // The values are compared exactly, so the text must give the nearest float. 3.4028235e38 is
    // the largest finite float and still passes; 1e39 lies beyond it and gives 0, not infinity.
    for (const Case& c : cases) EXPECT_EQ(Utils::ParseFloat(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(Utils::ParseFloat(static_cast<const char*>(nullptr)), 0.0f);
}

TEST(UtilsParse, BoolAcceptsOnlyTrueAndTrueCapitalised) {
    EXPECT_TRUE(Utils::ParseBool("True"));
    EXPECT_TRUE(Utils::ParseBool("true"));
    // The match is exact, so different case, surrounding spaces and "1" all mean false.
    for (const char* no : {"TRUE", "1", " true", "true ", "yes", "", "False"}) EXPECT_FALSE(Utils::ParseBool(no)) << no;
    EXPECT_FALSE(Utils::ParseBool(static_cast<const char*>(nullptr)));
}

TEST(UtilsParse, LooselyTypedValuesGoThroughTheirTextForm) {
    // The float becomes the text "2.5", and the integer walk then drops the point and keeps both
    // digits.
    EXPECT_EQ(Utils::ParseInt(2.5f), 25);
    // The text form is "True", which holds no digit. Going through text, a true flag is therefore
    // not 1.
    EXPECT_EQ(Utils::ParseInt(true), 0);
    EXPECT_EQ(Utils::ParseInt(-17), -17);
    // The text is the full 64-bit number and the wrap happens in the 32-bit walk; ParseLong keeps
    // the same value whole.
    EXPECT_EQ(Utils::ParseInt(int64_t{2147483648}), INT32_MIN);
    EXPECT_EQ(Utils::ParseLong(int64_t{2147483648}), 2147483648LL);
    EXPECT_EQ(Utils::ParseInt(1e-05f), -105);  // "1E-05"
    EXPECT_EQ(Utils::ParseFloat(3), 3.0f);
    EXPECT_EQ(Utils::ParseFloat(2.5f), 2.5f);
    // Large floats are written with an exponent, which ParseFloat accepts, so the value survives
    // the round trip.
    EXPECT_EQ(Utils::ParseFloat(1e21f), 1e21f);
    EXPECT_TRUE(Utils::ParseBool(true));
    EXPECT_FALSE(Utils::ParseBool(false));
    // The text of the number is "1", and only "True" or "true" count as true.
    EXPECT_FALSE(Utils::ParseBool(1));
    EXPECT_EQ(Utils::ParseString(true), "True");
    EXPECT_EQ(Utils::ParseString(0.1f), "0.1");
    EXPECT_EQ(Utils::ParseString(std::string("as is")), "as is");
    // A default-made argument holds no value, and each parser treats it as it does a null pointer.
    const SprintfArg absent;
    EXPECT_EQ(Utils::ParseInt(absent), 0);
    EXPECT_EQ(Utils::ParseLong(absent), 0);
    EXPECT_EQ(Utils::ParseFloat(absent), 0.0f);
    EXPECT_FALSE(Utils::ParseBool(absent));
    EXPECT_EQ(Utils::ParseInt(std::string("12abc3")), 123);
}

TEST(UtilsParse, CharToNumberIsUnchecked) {
    EXPECT_EQ(Utils::CharToNumber('0'), 0);
    EXPECT_EQ(Utils::CharToNumber('9'), 9);
    // The result is the character code minus 48, the code of '0'. 'A' is 65 and gives 17, so
    // callers have to make sure the character is a digit.
    EXPECT_EQ(Utils::CharToNumber('A'), 17);
    EXPECT_EQ(Utils::CharToNumber(u'\u00e9'), 233 - 48);
}

// ---------------------------------------------------------------------------------------------------------
// Numbers and texts
// ---------------------------------------------------------------------------------------------------------

TEST(UtilsNumbers, RoundToDigitsGoesHalfToEven) {
    // The second argument says how many trailing digits to clear. The value is divided by that
    // power of ten, rounded and scaled back: 250 becomes 2.5 and rounds to the even 2, giving 200,
    // while 350 becomes 3.5 and gives 400. Zero or negative digits leave these small values as
    // they are.
    struct Case {
        int32_t val, digits, expected;
    } cases[] = {
        {1234, 2, 1200}, {250, 2, 200}, {350, 2, 400}, {1250, 2, 1200}, {-250, 2, -200}, {-350, 2, -400},
        {1249, 1, 1250}, {15, 1, 20},   {25, 1, 20},   {7, 0, 7},       {7, -3, 7},      {0, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::RoundToDigits(c.val, c.digits), c.expected) << c.val << "," << c.digits;
    // INT_MAX becomes 2^31 as a float: beyond the int range, which must not be undefined behaviour.
    EXPECT_EQ(Utils::RoundToDigits(INT32_MAX, 0), INT32_MIN);
    // 10^40 is beyond the range of a float, yet the result is a plain 0.
    EXPECT_EQ(Utils::RoundToDigits(12345, 40), 0);
}

TEST(UtilsNumbers, FormatNumberGroupsTheDigits) {
    // Groups of three are counted from the right, and the minus is not counted as a digit, so -100
    // gets no space after its sign. INT32_MIN is in the table because its positive counterpart
    // doesn't fit into 32 bits.
    struct Case {
        int32_t val;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {1000000, "1 000 000"},
        {123456, "123 456"},
        {-100, "-100"},
        {-1000, "-1 000"},
        {-100000, "-100 000"},
        {INT32_MAX, "2 147 483 647"},
        {INT32_MIN, "-2 147 483 648"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::FormatNumber(c.val), c.expected);
}

TEST(UtilsNumbers, Hex) {
    const std::vector<uint8_t> bytes = {0x0A, 0xFF};
    // Each byte gives two lower-case digits, high half first, and a leading zero is kept: 0x0A is
    // "0a".
    EXPECT_EQ(Utils::BinToHex(bytes), "0aff");
    EXPECT_EQ(Utils::BinToHex({}), "");
    const std::vector<uint8_t> all = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(Utils::BinToHex(all), "0123456789abcdef");

    EXPECT_EQ(Utils::HalfByteToHex(0), '0');
    EXPECT_EQ(Utils::HalfByteToHex(9), '9');
    EXPECT_EQ(Utils::HalfByteToHex(10), 'a');
    EXPECT_EQ(Utils::HalfByteToHex(15), 'f');
    // Values outside 0 to 15 give '0', so the result is a valid hex digit in either direction.
    EXPECT_EQ(Utils::HalfByteToHex(16), '0');
    EXPECT_EQ(Utils::HalfByteToHex(-1), '0');

    // A character that isn't a hex digit counts as 0 but still takes up a place: 1 * 16 + 0 = 16.
    EXPECT_EQ(Utils::HexToInt("1G"), 16);
    EXPECT_EQ(Utils::HexToInt(""), 0);
    EXPECT_EQ(Utils::HexToInt("ff"), 255);
    EXPECT_EQ(Utils::HexToInt("7FFFFFFF"), INT32_MAX);
    // The result is the 32-bit pattern read as signed, so eight F digits are -1.
    EXPECT_EQ(Utils::HexToInt("FFFFFFFF"), -1);
    EXPECT_EQ(Utils::HexToInt("100000001"), 1);  // wraps in 32 bits
}

TEST(UtilsNumbers, HexColorToFloatSolidColor) {
    const Color orange = Utils::HexColorToFloatSolidColor("FF8000");
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    // The middle pair 80 is 128, and 128 / 255 is about 0.50196.
    EXPECT_NEAR(orange.g, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);

    const Color lower = Utils::HexColorToFloatSolidColor("00ff80");
    EXPECT_FLOAT_EQ(lower.g, 1.0f);
    EXPECT_FLOAT_EQ(lower.b, 128.0f / 255.0f);

    // Any text that isn't exactly six characters long gives white. A leading '#' makes seven, so
    // colours have to be passed without it.
    for (const char* white : {"#FF8000", "FF80", "", "FF80000"}) {
        const Color c = Utils::HexColorToFloatSolidColor(white);
        EXPECT_EQ(c, Color::white()) << white;
    }
    // Six characters, counted as the platform counts them, not as bytes: "é" is one character.
    const Color accented = Utils::HexColorToFloatSolidColor(
        "\xc3\xa9"
        "FFFFF");
    // The first pair is the accented letter and an F. The letter is no hex digit and counts as 0,
    // so red is 0x0F, or 15.
    EXPECT_FLOAT_EQ(accented.r, 15.0f / 255.0f);
    EXPECT_FLOAT_EQ(accented.g, 1.0f);
    // These are six bytes but only three characters, so the length check turns them down.
    EXPECT_EQ(Utils::HexColorToFloatSolidColor("\xc3\xa9\xc3\xa9\xc3\xa9"), Color::white());
}

TEST(UtilsNumbers, EscapeString) {
    // The text is wrapped in quotes, and a backslash goes before each quote and backslash inside
    // it.
    EXPECT_EQ(Utils::EscapeString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(Utils::EscapeString(""), "\"\"");
    // Only quotes and backslashes are escaped; the line break stays in the result as a raw
    // character.
    EXPECT_EQ(Utils::EscapeString("plain\n"), "\"plain\n\"");
}

// ---------------------------------------------------------------------------------------------------------
// Unix clock
// ---------------------------------------------------------------------------------------------------------

class UtilsClock : public ::testing::Test {
  protected:
    void SetNow(int64_t millis) {
        now = millis;
        // The callback captures the fixture and reads now at each call, so later changes of the
        // member are seen at once.
        Time::SetUnixClockOverride([this] { return now; });
    }
    // The override is process-wide and points into this fixture, so it must be cleared before the
    // object dies. Otherwise a later clock read would use a dangling pointer.
    void TearDown() override { Time::SetUnixClockOverride({}); }
    int64_t now = 0;
};

TEST_F(UtilsClock, TimestampsFollowTheClock) {
    SetNow(1700000000999LL);
    // The seconds form drops the 999 milliseconds and doesn't round up to the next second.
    EXPECT_EQ(Utils::GetUnixTimestamp(), 1700000000);
    EXPECT_EQ(Utils::GetUnixTimestampMilli(), 1700000000999LL);
    // The two real-time variants read the same overridden clock, so they agree with the ordinary
    // ones here.
    EXPECT_EQ(Utils::HelperGetRealUnixTimestamp(), 1700000000);
    EXPECT_EQ(Utils::HelperGetRealUnixTimestampMilli(), 1700000000999LL);
    SetNow(1700000001000LL);
    EXPECT_EQ(Utils::GetUnixTimestamp(), 1700000001);  // read afresh at every call
}

TEST_F(UtilsClock, TruncatesTowardZeroAndWrapsAfter2038) {
    SetNow(-1500);  // before the epoch: truncation toward zero, not the floor
    // -1500 / 1000 is -1 when truncated; the floor would be -2.
    EXPECT_EQ(Utils::GetUnixTimestamp(), -1);
    SetNow(2147483647999LL);
    // This is the last millisecond whose second still fits into 32 bits.
    EXPECT_EQ(Utils::GetUnixTimestamp(), INT32_MAX);
    // The 32-bit form runs out on 2038-01-19 03:14:08 UTC; the value wraps there (stored and sent as 32 bits).
    SetNow(2147483648000LL);
    EXPECT_EQ(Utils::GetUnixTimestamp(), INT32_MIN);
    // The millisecond form is 64 bits wide and goes on past the point where the seconds wrap.
    EXPECT_EQ(Utils::GetUnixTimestampMilli(), 2147483648000LL);
}

TEST_F(UtilsClock, RelativeAndAbsolute) {
    SetNow(1000000000000LL);
    // The relative form is the timestamp minus the current second, here 1000000000, so past times
    // come out negative.
    EXPECT_EQ(Utils::TsToRelative(1000000060), 60);
    EXPECT_EQ(Utils::TsToRelative(999999990), -10);
    EXPECT_EQ(Utils::TsToAbsolute(60), 1000000060);
    // The two conversions undo each other only while the clock stands still between them. In
    // running code, a second passing in between would shift the result by one.
    EXPECT_EQ(Utils::TsToAbsolute(Utils::TsToRelative(123456789)), 123456789);
    // The subtraction is done modulo 2^32: 2147483648 - 1000000000 gives 1147483648, so a time far
    // in the past appears as a positive offset.
    EXPECT_EQ(Utils::TsToRelative(INT32_MIN), static_cast<int32_t>(0x80000000u - 1000000000u));  // wraps, no UB
}

}  // namespace
}  // namespace zb
