/*
 * Calls ParseOptions directly on argument lists, without starting the game, and inspects the
 * AppOptions it returns. A list is accepted when `error` is empty, and the fields are then
 * compared with the values given. A refused list is recognised by its `error` text, so a change of
 * wording in the parser has to be matched in the table of cases here. Limits are tested from both
 * sides: the largest or smallest accepted value in one test, and a value just outside it in the
 * table.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"

namespace zb {
namespace {

// All the options go in one list, so this also shows that reading one does not disturb the value
// of another.
TEST(OptionsTest, ReadsEveryOption) {
    AppOptions o = ParseOptions({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/x", "--dt",
                                 "0.02", "--scene", "windows"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    // Fatal, because dereferencing an empty optional on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.scene, "windows");
}

TEST(OptionsTest, ReadsTheAutoplayLevelAndRuns) {
    AppOptions o = ParseOptions({"--autoplay", "2:14", "--runs", "50", "--seed", "7"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    ASSERT_TRUE(o.autoplay.has_value());
    // The pair is map first, level second: "2:14" gives {2, 14}.
    EXPECT_EQ(*o.autoplay, (std::pair<int32_t, int32_t>{2, 14}));
    EXPECT_EQ(o.runs, 50);
    EXPECT_EQ(ParseOptions({}).runs, 1);
    // A map without a level: the report of every level (level -1).
    EXPECT_EQ(*ParseOptions({"--autoplay", "1"}).autoplay, (std::pair<int32_t, int32_t>{1, -1}));
}

// The colon form is the same as for --autoplay, but here the level is required: "1" alone is in
// the table of refused arguments below. Without the option the optional stays empty.
TEST(OptionsTest, ReadsTheLevelToPlayAtOnce) {
    AppOptions o = ParseOptions({"--level", "1:12", "--seed", "3"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    ASSERT_TRUE(o.level.has_value());
    EXPECT_EQ(*o.level, (std::pair<int32_t, int32_t>{1, 12}));
    EXPECT_FALSE(ParseOptions({}).level.has_value());
}

TEST(OptionsTest, RejectsMalformedArgumentsSayingWhy) {
    // The rows also fix which complaint wins when two apply. In "99999999999:x" the map is too
    // large and the level is not a number, and the answer is about the form, so both halves must
    // be checked for form before either is checked for size. Likewise "-99999999999" is refused
    // for its sign, not its size. 2147483648 and 4294967296 are one past the largest signed and
    // unsigned 32-bit values.
    const struct {
        std::vector<std::string> args;
        // Searched for inside the error, so it may be just the start of a message: "--level takes
        // MAP:LEVEL" also matches the longer text ending in "two whole numbers >= 0". It must not
        // be empty, since an empty string is found in any error, even in none at all.
        const char* says;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames takes a whole number >= 0"},
        {{"--frames", "-99999999999"}, "--frames takes a whole number >= 0"},
        {{"--frames", "ten"}, "--frames takes a whole number >= 0"},
        {{"--frames", ""}, "--frames takes a whole number >= 0"},
        {{"--frames", "2147483648"}, "--frames 2147483648 is too large (at most 2147483647)"},
        {{"--seed", "x"}, "--seed takes a whole number >= 0"},
        {{"--seed", "-1"}, "--seed takes a whole number >= 0"},
        {{"--seed", "4294967296"}, "--seed 4294967296 is too large (at most 4294967295)"},
        {{"--dt", "0"}, "--dt takes seconds from 0.0001 to 1"},
        {{"--dt", "1e999"}, "--dt takes seconds from 0.0001 to 1"},
        {{"--dt", "1e-45"}, "--dt takes seconds from 0.0001 to 1"},
        {{"--dt", "0.00009"}, "--dt takes seconds from 0.0001 to 1"},
        {{"--dt", "1.001"}, "--dt takes seconds from 0.0001 to 1"},
        {{"--dt", "nan"}, "--dt takes seconds from 0.0001 to 1"},
        {{"--data-dir", ""}, "--data-dir needs a folder; it was given an empty value"},
        {{"--resources", ""}, "--resources needs a folder; it was given an empty value"},
        {{"--screenshot", "", "--frames", "2"}, "--screenshot needs a file name; it was given an empty value"},
        {{"--headless", "--screenshot", "a.png", "--frames", "2"}, "a --headless run draws nothing"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N with N >= 1"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--screenshot needs --frames N with N >= 1"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", ""}, "--scene needs a scene name; it was given an empty value"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--autoplay", "7:"}, "--autoplay takes MAP:LEVEL"},
        {{"--autoplay", "a:b"}, "--autoplay takes MAP:LEVEL"},
        {{"--autoplay", "1:-2"}, "--autoplay takes MAP:LEVEL"},
        {{"--autoplay", "99999999999:1"}, "--autoplay 99999999999:1: 99999999999 is too large (at most 2147483647)"},
        {{"--autoplay", "1:2147483648"}, "--autoplay 1:2147483648: 2147483648 is too large (at most 2147483647)"},
        {{"--autoplay", "99999999999"}, "--autoplay 99999999999: 99999999999 is too large (at most 2147483647)"},
        {{"--autoplay", "99999999999:x"}, "--autoplay takes MAP:LEVEL or MAP, whole numbers >= 0"},
        {{"--autoplay", "-1:99999999999"}, "--autoplay takes MAP:LEVEL or MAP, whole numbers >= 0"},
        {{"--level", "1:99999999999"}, "--level 1:99999999999: 99999999999 is too large (at most 2147483647)"},
        {{"--level", "99999999999"}, "--level takes MAP:LEVEL, two whole numbers >= 0"},
        {{"--runs", "0"}, "--runs takes a whole number from 1 to 100000"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "1"}, "--level takes MAP:LEVEL"},
        {{"--level", "1:"}, "--level takes MAP:LEVEL"},
        {{"--level", ":3"}, "--level takes MAP:LEVEL"},
        {{"--level", "1:3:4"}, "--level takes MAP:LEVEL"},
        {{"--level", "-1:3"}, "--level takes MAP:LEVEL"},
        {{"--level", "1:2", "--autoplay", "1:2"}, "--level cannot be combined with --autoplay"},
        {{"--scene", "windows", "--level", "1:2"}, "--level cannot be combined with --scene"},
    };
    for (const auto& c : cases) {
        const std::string error = ParseOptions(c.args).error;
        // A list that was wrongly accepted fails here too, as its empty error contains none of
        // these texts. The size check keeps the label from reading a second argument that rows
        // such as {"--frames"} do not have.
        EXPECT_NE(error.find(c.says), std::string::npos)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": " << error;
    }
}

// The counterpart of the "too large" rows: 2147483647 and 4294967295 must still fit, so the range
// test has to come before any narrowing that could wrap. The screenshot is accepted because the
// list has a frame count of at least 1 and no --headless.
TEST(OptionsTest, TheLargestValuesAndAWindowedScreenshotAreAccepted) {
    AppOptions o = ParseOptions({"--frames", "2147483647", "--seed", "4294967295", "--screenshot", "a.png"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.frames, 2147483647);
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(*ParseOptions({"--autoplay", "2147483647:2147483647"}).autoplay,
              (std::pair<int32_t, int32_t>{2147483647, 2147483647}));
}

// Both ends of the range belong to it: 0.0001 and 1 pass, while 0.00009 and 1.001 are refused
// above. The lower end is delicate, because the float nearest to 0.0001 lies slightly below the
// double 0.0001; comparing a narrowed value with a double bound would refuse it.
TEST(OptionsTest, TheFrameTimeBoundsAreAccepted) {
    for (const char* dt : {"0.0001", "1", "0.5"}) {
        const AppOptions o = ParseOptions({"--dt", dt});
        EXPECT_TRUE(o.error.empty()) << dt << ": " << o.error;
        // The expected value is read from the same text as a float, so it carries the same
        // rounding.
        EXPECT_FLOAT_EQ(o.dt, std::stof(dt));
    }
}

}  // namespace
}  // namespace zb
