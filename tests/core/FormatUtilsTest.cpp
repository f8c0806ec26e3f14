// Countdown and number formats: the unit boundaries, dropped hours, negative times and translated formats.
#include <gtest/gtest.h>

#include <string>

#include "core/FormatUtils.h"
#include "core/T.h"

namespace zb {
namespace {

// Runs numbers and second counts through the formatters and compares the texts, mostly from tables
// whose failing input is printed. Language and translations live in static state of T, so the
// tear-down empties the source and resets T to keep one test's choice from the next.
class FormatUtilsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        T::SetSource({});
        T::Reset();
    }
};

TEST_F(FormatUtilsTest, FormatNumberUsesSpacesInEveryLanguage) {
    EXPECT_EQ(FormatUtils::FormatNumber(1234), "1 234");
    T::SetCurrentLanguage(3);
    EXPECT_EQ(FormatUtils::FormatNumber(1234567), "1 234 567");
}

TEST_F(FormatUtilsTest, MinutesAndSecondsDropTheHours) {
    // 3725 seconds are 1 h 2 min 5 s; the hour is dropped, leaving 02:05. Negative time counts as
    // zero.
    const std::pair<int32_t, const char*> cases[] = {{0, "00:00"},    {59, "00:59"},   {60, "01:00"},
                                                     {3599, "59:59"}, {3725, "02:05"}, {-5, "00:00"}};
    for (const auto& [left, expected] : cases) EXPECT_EQ(FormatUtils::FormatTimeLeftMS(left), expected) << left;
}

TEST_F(FormatUtilsTest, HoursMinutesSeconds) {
    // Hours do not wrap into days: 360000 / 3600 gives 100.
    const std::pair<int32_t, const char*> cases[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00:00"}, {0, "00:00:00"}, {86399, "23:59:59"}};
    for (const auto& [left, expected] : cases) EXPECT_EQ(FormatUtils::FormatTimeLeftHMS(left), expected) << left;
}

TEST_F(FormatUtilsTest, TwoUnitsInEnglish) {
    // A larger unit starts only past its boundary: 60 stays "60s" and 61 becomes "1m 1s". Past ten
    // days the hours go. Negative input stays in seconds.
    const std::pair<int32_t, const char*> cases[] = {
        {45, "45s"},     {60, "60s"},       {61, "1m 1s"},    {3600, "60m 0s"}, {3601, "1h 0m"},
        {3659, "1h 0m"}, {86400, "24h 0m"}, {86401, "1d 0h"}, {90061, "1d 1h"}, {864000, "10d 0h"},
        {864001, "10d"}, {-5, "-5s"},       {0, "0s"}};
    for (const auto& [left, expected] : cases) EXPECT_EQ(FormatUtils::FormatTimeLeft2Text(left), expected) << left;
}

TEST_F(FormatUtilsTest, TwoUnitsTranslatesOnlyTheLargerFormats) {
    T::SetSource({[] { return 2; },
                  [](int32_t) -> std::optional<T::TextPairs> {
                      return T::TextPairs{{"%dd", "%d T."},
                                          {"%dd %dh", "%d T. %d Std."},
                                          {"%dh %dm", "%d Std. %d Min."},
                                          {"%dm %ds", "never"},
                                          {"%ds", "never"}};
                  }});
    T::Reset();
    EXPECT_EQ(FormatUtils::FormatTimeLeft2Text(864001), "10 T.");
    // 90061 = 86400 + 3600 + 61, so one day and one hour.
    EXPECT_EQ(FormatUtils::FormatTimeLeft2Text(90061), "1 T. 1 Std.");
    EXPECT_EQ(FormatUtils::FormatTimeLeft2Text(3601), "1 Std. 0 Min.");
    EXPECT_EQ(FormatUtils::FormatTimeLeft2Text(61), "1m 1s");
    EXPECT_EQ(FormatUtils::FormatTimeLeft2Text(60), "60s");
}

}  // namespace
}  // namespace zb
