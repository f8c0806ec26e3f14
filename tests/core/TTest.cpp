// The text lookup: exact-key translation, the English fallback, the language's number formats and ordinals.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/T.h"

namespace zb {
namespace {

// The only id for which the source set by Install has a record.
constexpr int32_t kGerman = 2;

// T is used through static calls, so what one test sets would reach the next. TearDown therefore
// removes the source first and then resets, and a test that needs texts calls Install before its
// first lookup.
class TTest : public ::testing::Test {
  protected:
    void TearDown() override {
        T::SetSource({});
        T::Reset();
    }
    // The player speaks `language`; only German has a record, holding `pairs`.
    static void Install(int32_t language, T::TextPairs pairs) {
        // Both lambdas capture by value because T calls them during later lookups, when the
        // parameters of Install are gone.
        T::SetSource({[language] { return language; },
                      [pairs](int32_t id) -> std::optional<T::TextPairs> {
                          if (id != kGerman) return std::nullopt;
                          return pairs;
                      }});
        // Makes the next lookup ask the new source instead of keeping a language picked earlier.
        T::Reset();
    }
};

TEST_F(TTest, TranslatesExactKeysOnly) {
    Install(kGerman,
            {{"Play", "Spielen"}, {"Level %d", "Level %d"}, {"Close", "Schließen"}, {"Close", "Zu"}, {"Empty", ""}});
    EXPECT_EQ(T::_("Play"), "Spielen");
    EXPECT_EQ(T::_("play"), "play");    // case counts
    EXPECT_EQ(T::_("Play "), "Play ");  // so do spaces
    EXPECT_EQ(T::_("Close"), "Zu");     // the later pair wins
    EXPECT_EQ(T::_("Empty"), "");       // an empty translation shows as empty, not in English
    EXPECT_EQ(T::_("Unknown"), "Unknown");
    EXPECT_EQ(T::CurrentLanguage(), kGerman);
}

TEST_F(TTest, LanguageWithoutRecordStaysEnglish) {
    // The source answers 4 with nullopt, so these pairs are never handed out. The language is
    // still reported as 4: a missing record does not switch it back to English.
    Install(4, {{"Play", "Spielen"}});
    EXPECT_EQ(T::_("Play"), "Play");
    EXPECT_EQ(T::CurrentLanguage(), 4);
}

TEST_F(TTest, NoSourceOrFailingSourceStaysEnglish) {
    T::Reset();
    EXPECT_EQ(T::_("Play"), "Play");
    EXPECT_EQ(T::CurrentLanguage(), T::LANGUAGE_ENGLISH);

    // The exception is thrown during a lookup, which must absorb it and return the key.
    T::SetSource({[] { return kGerman; },
                  [](int32_t) -> std::optional<T::TextPairs> { throw std::runtime_error("End of file"); }});
    T::Reset();
    EXPECT_EQ(T::_("Play"), "Play");
}

TEST_F(TTest, LanguageIsPickedOnceAndSettingItChangesNumbersOnly) {
    Install(kGerman, {{"Play", "Spielen"}});
    EXPECT_EQ(T::_("Play"), "Spielen");
    // The lookup above has already picked the German texts, so this call changes the separator but
    // not the translation.
    T::SetCurrentLanguage(T::LANGUAGE_ENGLISH);
    EXPECT_EQ(T::_("Play"), "Spielen");
    EXPECT_EQ(T::FormatNumber(1234), "1,234");
}

TEST_F(TTest, FormatNumberGroupsByThree) {
    struct Case {
        int32_t val;
        const char* sep;
        const char* expected;
    };
    // Lengths of three and six digits check that no separator lands in front, as in ",100,000".
    // The lowest value is written as a subtraction because 2147483648 does not fit int32_t, which
    // also means that its sign cannot be dropped by negating it in that type.
    const Case cases[] = {{0, ",", "0"},
                          {100, ",", "100"},
                          {999, ",", "999"},
                          {1000, ",", "1,000"},
                          {100000, ",", "100,000"},
                          {1000000, " ", "1 000 000"},
                          {1234567, " ", "1 234 567"},
                          {2147483647, ",", "2,147,483,647"},
                          {-100, ",", "-100"},
                          {-1234, " ", "-1 234"},
                          {-2147483647 - 1, ",", "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_EQ(T::formatNumber(c.val, c.sep), c.expected) << c.val;
    EXPECT_EQ(T::formatNumberEN(1234), "1 234");
}

TEST_F(TTest, FormatNumberFollowsTheLanguage) {
    EXPECT_EQ(T::FormatNumber(1234), "1,234");  // before first use the language is English
    T::SetCurrentLanguage(kGerman);
    EXPECT_EQ(T::FormatNumber(1234), "1 234");
}

TEST_F(TTest, FormatNumberShort) {
    // Shortening starts at 10000 and cuts instead of rounding: 999999 gives 999k, not 1M. Negative
    // values stay written out.
    const std::pair<int32_t, const char*> cases[] = {{9999, "9999"},     {10000, "10k"},      {999999, "999k"},
                                                     {1000000, "1M"},    {999999999, "999M"}, {1000000000, "1B"},
                                                     {2147483647, "2B"}, {-50000, "-50000"},  {0, "0"}};
    for (const auto& [val, expected] : cases) EXPECT_EQ(T::FormatNumberShort(val), expected) << val;
}

TEST_F(TTest, FormatOrdinalInEnglish) {
    // The last digit picks the suffix unless the last two are 11 to 13: 21 gives 21st, but 111
    // gives 111th. The number itself is grouped, as 1001 shows.
    const std::pair<int32_t, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},   {3, "3rd"},        {4, "4th"},     {11, "11th"},   {12, "12th"},   {13, "13th"},
        {21, "21st"},   {22, "22nd"}, {23, "23rd"},      {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"},
        {212, "212th"}, {0, "0th"},   {1001, "1,001st"}, {-1, "-1th"},   {-2, "-2th"}};
    for (const auto& [val, expected] : cases) EXPECT_EQ(T::FormatOrdinal(val), expected) << val;
}

TEST_F(TTest, FormatOrdinalInOtherLanguages) {
    T::SetCurrentLanguage(kGerman);
    EXPECT_EQ(T::FormatOrdinal(3), "3.");
    EXPECT_EQ(T::FormatOrdinal(12), "12.");
    EXPECT_EQ(T::FormatOrdinal(1001), "1 001.");
}

}  // namespace
}  // namespace zb
