// Base64 of bytes: the standard vectors, UTF-8 texts with emoji as the notification plug-in gets them, every
// length's padding through a round trip, and texts that are not Base64.
#include <gtest/gtest.h>

#include <string>

#include "core/Base64.h"

namespace zb {
namespace {

TEST(Base64Test, EncodesTheStandardVectorsAndUtf8Texts) {
    struct Case {
        std::string bytes;
        const char* encoded;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foobar", "Zm9vYmFy"},
          Case{std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},
          // The pet's paw and a name, as UTF-8 bytes (the four bytes of U+1F43E).
          Case{"Woof woof \xF0\x9F\x90\xBE Rex", "V29vZiB3b29mIPCfkL4gUmV4"}, Case{"caf\xC3\xA9", "Y2Fmw6k="}}) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.encoded) << c.encoded;
        EXPECT_EQ(Base64::Decode(c.encoded), c.bytes) << c.encoded;
    }
}

TEST(Base64Test, EveryLengthAndByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << i;
        bytes += static_cast<char>((i * 37 + 11) & 255);
    }
}

TEST(Base64Test, RefusesTextsThatAreNotPaddedBase64) {
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9", "Zm9-", "=Zm9", "Zg==Zg=="})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
}  // namespace zb
