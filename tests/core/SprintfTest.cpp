// The printf-style formatter: conversions, flags, widths, positions, sizes and the cases where it departs from C.
#include "core/Sprintf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/JsonValue.h"

namespace zb {
namespace {

struct Case {
    const char* format;
    std::vector<SprintfArg> args;
    std::string expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Sprintf::s(c.format, c.args), c.expected) << "format: " << c.format;
}

TEST(Sprintf, Integers) {
    ExpectAll({
        {"%d", {42}, "42"},
        {"%i", {-7}, "-7"},
        {"%05d", {42}, "00042"},
        {"%05d", {-42}, "-00042"},  // the sign is not counted in the width
        {"%+05d", {42}, "+00042"},
        {"%+d", {5}, "+5"},
        {"%+d", {0}, "+0"},
        {"%+d", {-5}, "-5"},
        {"% d", {5}, " 5"},
        {"%+ d", {5}, "+5"},
        {"%-4d|", {7}, "7   |"},
        {"%-05d|", {7}, "7    |"},
        {"%4d|", {-7}, "  -7|"},
        {"%'d", {1234567}, "1,234,567"},
        {"%'d", {-1234}, "-1,234"},
        {"%.3d", {5}, "5"},  // the precision is ignored
        {"%d", {int64_t{9000000000}}, "9000000000"},
        {"%d", {uint64_t{18446744073709551615u}}, "18446744073709551615"},
        {"%d", {int8_t{-3}}, "-3"},
        {"%02d:%02d", {4, 7}, "04:07"},
        {"%02d:%02d:%02d", {1, 2, 3}, "01:02:03"},
        {"%u", {-1}, "4294967295"},
        {"%u", {int8_t{-1}}, "255"},
        {"%+u", {5}, "5"},
        {"%'u", {1234567}, "1,234,567"},
        {"%+d", {0u}, "+0"},  // an unsigned zero counts as positive
        {"%u", {int64_t{-1}}, "18446744073709551615"},
        {"%hd", {70000}, "4464"},
        {"%hd", {40000}, "-25536"},
        {"%hu", {70000u}, "4464"},
        {"%ld", {int16_t{-5}}, "-5"},
    });
}

TEST(Sprintf, FloatingPoint) {
    ExpectAll({
        {"%.2f", {3.14159}, "3.14"},
        {"%f", {2.5}, "2.500000"},
        {"%.1f", {0.05}, "0.1"},     // half away from zero
        {"%.1f", {0.25}, "0.3"},     // C gives 0.2
        {"%.2f", {2.675}, "2.68"},   // C gives 2.67
        {"%.2f", {1.005f}, "1.01"},  // the float is taken to 7 digits first (1.005000)
        {"%.2f", {2.675f}, "2.68"},  // 2.67499995 to 7 digits is 2.675000
        {"%.0f", {2.5}, "3"},
        {"%.3f", {-0.0005}, "-0.001"},
        {"%.2f", {-0.001}, "0.00"},
        // Zero padding puts the sign by the value: a negative value rounded to zero keeps its minus sign there.
        {"%05.2f", {-0.001}, "-00.00"},
        {"%+06.1f", {-0.04f}, "-0000.0"},
        {"%+05.2f", {0.001}, "+00.00"},
        {"%6.2f|", {-0.001}, "  0.00|"},
        {"%8.3f|", {3.14159}, "   3.142|"},
        {"%-8.2f|", {3.14159}, "3.14    |"},
        {"%08.2f", {-3.14159}, "-00003.14"},
        {"%+.1f", {2.0}, "+2.0"},
        {"%'.2f", {1234567.891}, "1,234,567.89"},
        {"%f", {42}, "42.000000"},
        {"%e", {3.5}, "3.500000e+000"},
        {"%E", {3.5}, "3.500000E+000"},
        {"%.2e", {-12345.678}, "-1.23e+004"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1e-05"},
        {"%G", {0.0000123}, "1.23E-05"},
        {"%g", {1234567.0}, "1.23457e+06"},
        {"%g", {100.0}, "100"},
        {"%.3g", {3.14159}, "3.14"},
        {"%f", {std::nan("")}, "NaN"},
    });
}

TEST(Sprintf, HexOctalAndCharacters) {
    ExpectAll({
        {"%04x", {233}, "00e9"},
        {"%x", {255}, "ff"},
        {"%#x", {255}, "0xff"},
        {"%#06x", {255}, "0x00ff"},
        {"%#6x|", {255}, "  0xff|"},
        {"%-6x|", {255}, "ff    |"},
        {"%X", {255}, "FF"},
        {"%#X", {255}, "0XFF"},
        {"%x", {-1}, "ffffffff"},
        {"%x", {int8_t{-1}}, "ff"},
        {"%x", {int16_t{-2}}, "fffe"},
        {"%x", {int64_t{-1}}, "ffffffffffffffff"},
        {"%lx", {-1}, "ffffffffffffffff"},  // l widens a 32-bit value to 64 bits
        {"%lu", {-1}, "18446744073709551615"},
        {"%.4x", {10}, "000a"},
        {"%x", {"text"}, ""},
        {"%o", {8}, "10"},
        {"%#o", {8}, "010"},
        {"%#o", {0}, "0"},
        {"%05o", {8}, "00010"},
        {"%#05o", {8}, "00010"},
        {"%o", {-1}, "1777777777777777777777"},
        {"%o", {2.5}, "2"},  // rounded half to even
        {"%o", {3.5}, "4"},
        {"%o", {2.5f}, "2"},
        {"%o", {3.5f}, "4"},
        {"%c", {65}, "A"},
        {"%c", {233}, "\xc3\xa9"},
        {"%c", {'z'}, "z"},
        {"%c", {u'\u00e9'}, "\xc3\xa9"},
        {"%c", {"hello"}, "h"},
        {"%c", {""}, ""},
        {"%5c|", {'a'}, "a|"},  // width and flags are ignored
        {"%c", {true}, ""},
        // Each %c stands alone: the halves of a pair from two conversions, or after the format's text, stay apart.
        {"%c%c", {u'\xD83D', u'\xDE00'}, "\xed\xa0\xbd\xed\xb8\x80"},
        {"\xed\xa0\xbd%c", {u'\xDE00'}, "\xed\xa0\xbd\xed\xb8\x80"},
        {"%b", {true}, "true"},
        {"%b", {false}, "false"},
        {"%b", {1}, ""},
    });
}

TEST(Sprintf, Texts) {
    ExpectAll({
        {"%s", {"plain"}, "plain"},
        {"%.3s", {"abcdef"}, "abc"},
        {"%5s", {"ab"}, "   ab"},
        {"%05s", {"ab"}, "000ab"},
        {"%-5s|", {"ab"}, "ab   |"},
        {"%-05s|", {"ab"}, "ab   |"},
        {"%s", {true}, "True"},
        {"%s", {2.5f}, "2.5"},
        {"%s", {0.1f}, "0.1"},
        {"%s", {1.0 / 3.0}, "0.333333333333333"},
        {"%s", {-12}, "-12"},
        {"%s", {'q'}, "q"},
        {"%s", {nullptr}, ""},
        {"%5s|", {nullptr}, "|"},
        {"%s", {std::string("owned")}, "owned"},
        {"%s%s?sid=%s&gd_sid=%d", {"https://host/", "sync", "abc", 12}, "https://host/sync?sid=abc&gd_sid=12"},
        {"%s/%s/%s_%05d.png", {"root", "shots", "level", 42}, "root/shots/level_00042.png"},
        // Precision and width count UTF-16 code units: the emoji is two of them.
        {"%.2s", {"\xc3\xa9t\xc3\xa9"}, "\xc3\xa9t"},
        {"%4s", {"\xf0\x9f\x98\x80"}, "  \xf0\x9f\x98\x80"},
        {"%.1s", {"\xf0\x9f\x98\x80"}, "\xed\xa0\xbd"},  // the high half alone
    });
}

// Each replacement is made in place after the text before it: its width, precision and sign count its own units
// alone, whatever that text holds.
TEST(Sprintf, WidthsCountTheReplacementAlone) {
    ExpectAll({
        {"\xc3\xa9%5d|", {42}, "\xc3\xa9   42|"},
        {"\xc3\xa9%05d", {-42}, "\xc3\xa9-00042"},
        {"\xc3\xa9%+06.1f", {2.5}, "\xc3\xa9+0002.5"},
        {"\xc3\xa9%-6.2f|",
         {-0.001},
         "\xc3\xa9"
         "0.00  |"},
        {"\xc3\xa9%8.3e|",
         {12345.678},
         "\xc3\xa9"
         "1.235e+004|"},
        {"\xc3\xa9%'8d|",
         {1234567},
         "\xc3\xa9"
         "1,234,567|"},
        {"ab%#06x|", {255}, "ab0x00ff|"},
        {"\xc3\xa9%.4x|",
         {10},
         "\xc3\xa9"
         "000a|"},
        {"\xc3\xa9%#o|",
         {0},
         "\xc3\xa9"
         "0|"},
        {"x%#5o|", {8}, "x  010|"},
        {"\xf0\x9f\x98\x80%-4s|", {"\xc3\xa9"}, "\xf0\x9f\x98\x80\xc3\xa9   |"},
        {"%s%5s|", {"\xc3\xa9\xc3\xa9", "ab"}, "\xc3\xa9\xc3\xa9   ab|"},
    });
}

TEST(Sprintf, PositionsAndParameterCounting) {
    ExpectAll({
        {"%2$s %1$s", {"a", "b"}, "b a"},
        {"%1$s %1$s %s", {"a", "b", "c"}, "a a c"},  // a positioned conversion advances the count too
        {"%d %d", {1}, "1 "},
        {"%d", {}, ""},
        {"%3$d", {1, 2}, ""},
        {"%0$d", {1}, ""},  // a position of 0 is no valid index
        {"%$d", {1}, ""},
        {"%d%%%d", {1, 2}, "1%2"},  // %% consumes no parameter
        {"ab%ncd", {}, "ab2cd"},
        {"%n%d", {5}, "05"},  // %n consumes no parameter
        {"\xc3\xa9%n",
         {},
         "\xc3\xa9"
         "1"},  // counted in UTF-16 units
        {"%d:%n", {123}, "123:4"},
        {"%03n", {}, "000"},
    });
    // %n is written as %d would be, the grouping flag included.
    const std::string thousand(1000, '.');
    EXPECT_EQ(Sprintf::s(thousand + "%'n"), thousand + "1,000");
    EXPECT_EQ(Sprintf::s(thousand + "%n"), thousand + "1000");
}

TEST(Sprintf, PercentSignsAndReplacementsStayText) {
    ExpectAll({
        {"100%%", {}, "100%"},
        {"100%", {}, "100%"},
        {"50%!", {}, "50%!"},
        {"50% off", {}, "50ff"},  // "% o" is a conversion: a space flag and an octal conversion
        {"%y", {1}, "%y"},
        {"%.d", {1}, "%.d"},
        {"%5.", {1}, "%5."},
        {"%s", {"%d"}, "%d"},  // a replacement is never formatted again
        {"%s %s", {"%s", "x"}, "%s x"},
        {"%-%", {}, "%"},
        {"no specs at all", {7}, "no specs at all"},
        {"%q%d", {7}, "%q7"},
    });
}

TEST(Sprintf, MissingOrWrongKindGivesNothing) {
    ExpectAll({
        {"[%d]", {"text"}, "[]"},
        {"[%f]", {true}, "[]"},
        {"[%x]", {nullptr}, "[]"},
        {"[%5d]", {nullptr}, "[]"},
        {"[%e]", {'c'}, "[]"},
        {"[%p]", {5}, "[]"},
    });
    int target = 0;
    const std::string p = Sprintf::s("%p", &target);
    EXPECT_EQ(p.substr(0, 2), "0x");
    EXPECT_GT(p.size(), 2u);
}

TEST(Sprintf, VariadicAndArrayFormsAgree) {
    EXPECT_EQ(Sprintf::s("%d coins", 5), "5 coins");
    EXPECT_EQ(Sprintf::s("powerup%d", 3), "powerup3");
    EXPECT_EQ(Sprintf::s("accessory%d_%d", 2, 11), "accessory2_11");
    EXPECT_EQ(Sprintf::s("x%d", 3), Sprintf::s("x%d", std::vector<SprintfArg>{3}));
    EXPECT_EQ(Sprintf::s("%s=%d", {"a", 1}), "a=1");
    EXPECT_EQ(Sprintf::s("100%%"), "100%");
    const std::string owner = "kept";
    EXPECT_EQ(Sprintf::s("%s", owner), "kept");
    EXPECT_EQ(Sprintf::s("%99999999999d|", 1).size(), 65537u);  // huge widths are capped, not allocated
}

TEST(Sprintf, JsonValuesKeepTheirKind) {
    EXPECT_EQ(Sprintf::s("%d", JsonValue(42)), "42");
    EXPECT_EQ(Sprintf::s("%.1f", JsonValue(2.25f)), "2.3");
    EXPECT_EQ(Sprintf::s("%s", JsonValue("t")), "t");
    EXPECT_EQ(Sprintf::s("%s", JsonValue(true)), "True");
    EXPECT_EQ(Sprintf::s("%d", JsonValue(int64_t{5000000000})), "5000000000");
    EXPECT_EQ(Sprintf::s("%s", JsonValue(JsonArray{JsonValue(1), JsonValue(2)})), "[1,2]");
    EXPECT_EQ(Sprintf::s("[%s]", JsonValue()), "[]");
}

}  // namespace
}  // namespace zb
