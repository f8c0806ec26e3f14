// Utils: the debug log gated by the build switch, its timed lines, and the two list dumps.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/BuildInfo.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace zb {
namespace {

// Captures what reaches the engine's log sink and restores the previous sink afterwards.
class UtilsDebugLog : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = SetLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        Time::Reset();
        Utils::lastDebugTimestamp = -1.0f;
    }
    void TearDown() override {
        SetLogSink(previous);
        Time::Reset();
    }
    // In a release build nothing may be written at all.
    std::vector<std::string> Expect(std::vector<std::string> debugLines) const {
        return BuildInfo::IS_DEBUG ? debugLines : std::vector<std::string>{};
    }

    LogSink previous;
    std::vector<std::string> lines;
};

TEST_F(UtilsDebugLog, FormatsOnlyWhenParametersAreGiven) {
    Utils::DebugLog("coins: %d, name: %s", 5, "pet");
    Utils::DebugLog("100% done %d");  // no parameters: written unchanged
    const std::vector<SprintfArg> none;
    Utils::DebugLog("kept %s", std::span<const SprintfArg>(none));
    Utils::DebugLog("array %d", &none);
    const std::vector<SprintfArg> one = {SprintfArg(7)};
    Utils::DebugLog("array %d", &one);
    Utils::DebugLog(std::string("from a string %.1f"), 2.25f);
    Utils::DebugLog("braced %d", {});
    Utils::DebugLog("braced %d", {8});
    EXPECT_EQ(lines, Expect({"coins: 5, name: pet", "100% done %d", "kept %s", "array %d", "array 7",
                             "from a string 2.3", "braced %d", "braced 8"}));
}

TEST_F(UtilsDebugLog, NullCommentOrNullParametersWriteNothing) {
    const char* nullComment = nullptr;
    const std::vector<SprintfArg>* nullArray = nullptr;
    Utils::DebugLog(nullComment);
    Utils::DebugLog(nullComment, 1, 2);
    Utils::DebugLog("suppressed %d", nullArray);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UtilsDebugLog, ExceptionIsMessageCrLfTrace) {
    Utils::DebugException("bad 100% value", "at A\nat B");
    ASSERT_EQ(lines, Expect({"bad 100% value\r\nat A\nat B"}));
    lines.clear();
    try {
        throw std::runtime_error("table broke %d");
    } catch (const std::exception& e) {
        Utils::DebugException(e);
    }
    if (BuildInfo::IS_DEBUG) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("table broke %d\r\n", 0), 0u) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

TEST_F(UtilsDebugLog, CallStackLine) {
    Utils::DebugCallStack();
    if (BuildInfo::IS_DEBUG) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Stack: ", 0), 0u);
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

TEST_F(UtilsDebugLog, TimedLinesCountFromTheMark) {
    Time::BeginFrame(10.0f);  // the mark is relative: time since start-up before it does not show
    Utils::DebugTimeStart("A");
    Time::BeginFrame(1.5f);
    Utils::DebugTime("B %d", 3);
    Time::BeginFrame(2.0f);
    Utils::DebugTime("C 50%");  // no parameters: the per-cent sign stays
    Utils::DebugTimeStart("D %s", "x");
    Time::BeginFrame(0.25f);
    Utils::DebugTime("E");
    EXPECT_EQ(lines, Expect({"#[    ] A", "#[1.500] B 3", "#[3.500] C 50%", "#[    ] D x", "#[0.250] E"}));
    // The mark is kept in either build.
    EXPECT_FLOAT_EQ(Utils::lastDebugTimestamp, 13.5f);
}

TEST_F(UtilsDebugLog, DebugListAndPointList) {
    Utils::DebugList("w", {{1, 0.5f}, {2, 2.25f}});
    Utils::DebugList("w", {});
    Utils::DebugList("100%", {{-3, 1.005f}});  // the text is written unchanged, not used as a format
    Utils::DebugPointList("pts", {Point(1, 2), Point(3, -4)});
    Utils::DebugPointList("pts", {});
    Utils::DebugPointList("50%%", {Point(5, 6)});  // here the name is part of the format
    EXPECT_EQ(lines, Expect({"[w]: [1, 0.50], [2, 2.25]", "[w]", "[100%]: [-3, 1.01]", "pts: [1,2], [3,-4], ",
                             "pts: ", "50%: [5,6], "}));
}

}  // namespace
}  // namespace zb
