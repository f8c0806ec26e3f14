// UTF-16 code-unit views of UTF-8 texts, lone surrogates included.
#include "core/Utf16.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

const char* const Emoji = "\xf0\x9f\x98\x80";  // U+1F600, two code units
const char* const HighAlone = "\xed\xa0\xbd";  // U+D83D stored on its own

TEST(Utf16, LengthAndPrefixCountCodeUnits) {
    EXPECT_EQ(Utf16::Length(""), 0u);
    EXPECT_EQ(Utf16::Length("abc"), 3u);
    EXPECT_EQ(Utf16::Length("\xc3\xa9t\xc3\xa9"), 3u);
    EXPECT_EQ(Utf16::Length(Emoji), 2u);
    EXPECT_EQ(Utf16::Length("\xff"), 1u);
    EXPECT_EQ(Utf16::Prefix("\xc3\xa9t\xc3\xa9", 2), "\xc3\xa9t");
    EXPECT_EQ(Utf16::Prefix(Emoji, 2), Emoji);
    EXPECT_EQ(Utf16::Prefix(Emoji, 1), HighAlone);
    EXPECT_EQ(Utf16::Prefix("ab", 5), "ab");
    EXPECT_EQ(Utf16::FirstUnit(Emoji), 0xD83D);
    EXPECT_EQ(Utf16::FirstUnit(""), -1);
}

TEST(Utf16, SurrogateHalvesJoinWhenAppended) {
    std::string out;
    Utf16::AppendUnit(out, 0xD83D);
    EXPECT_EQ(out, HighAlone);
    Utf16::AppendUnit(out, 0xDE00);
    EXPECT_EQ(out, Emoji);
    // A low half on its own, or after something else, stays alone.
    out.assign(1, 'a');
    Utf16::AppendUnit(out, 0xDE00);
    EXPECT_EQ(out, "a\xed\xb8\x80");
    EXPECT_EQ(Utf16::FromUnits(u"\xD83D\xDE00 \x00e9"), std::string(Emoji) + " \xc3\xa9");
    EXPECT_EQ(Utf16::ToUnits(std::string(Emoji) + "\xed\xb8\x80"), std::u16string(u"\xD83D\xDE00\xDE00"));
}

TEST(Utf16, InvalidBytesDecodeAsReplacement) {
    // Overlong forms, stray continuation bytes, truncated sequences and values beyond U+10FFFF.
    for (const char* bad : {"\xc0\xaf", "\x80", "\xe0\x80\xaf", "\xf0\x82\x82\xac", "\xf4\x90\x80\x80", "\xe2\x82"}) {
        const std::u16string units = Utf16::ToUnits(bad);
        ASSERT_FALSE(units.empty()) << bad;
        EXPECT_EQ(units[0], u'\xFFFD') << bad;
    }
    size_t pos = 0;
    EXPECT_EQ(Utf16::DecodeNext("\xf4\x8f\xbf\xbf", pos), U'\U0010FFFF');
    EXPECT_EQ(pos, 4u);
}

}  // namespace
}  // namespace zb
