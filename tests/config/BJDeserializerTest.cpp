// The tagged binary reader and writer: tag by tag, the error texts with their positions, truncation and UTF-8.
#include "config/BJDeserializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/BJSerializer.h"
#include "core/BuildInfo.h"
#include "engine/base/Log.h"

namespace zb {
namespace {

using Bytes = std::vector<uint8_t>;

// The message of the error that `read` raises over `bytes`, or "no error".
std::string ErrorOf(const Bytes& bytes, const std::function<void(BJDeserializer&)>& read) {
    // The reader is built outside the try block, so the text returned can come only from the read
    // itself. Other exception types are not caught here and pass on to the caller.
    BJDeserializer des(bytes);
    try {
        read(des);
    } catch (const BJDeserializerError& e) {
        return e.what();
    }
    return "no error";
}

// ---------------------------------------------------------------------------------------------------------------
// Integers
// ---------------------------------------------------------------------------------------------------------------

struct IntCase {
    Bytes bytes;
    int32_t value;
};

TEST(BJDeserializerTest, ReadIntDecodesEveryIntegerTag) {
    // Odd tags 5, 7 and 9 hold a magnitude to negate, and tag 8 holds a signed 32-bit value. Tag 9
    // with 0xFFFFFFFB is -5 negated, so 5, and its 0x80000000 has no positive counterpart in 32
    // bits and wraps back to the minimum. From 0x30 up the byte itself is the value: 0xFF is 255 -
    // 48 = 207.
    const std::vector<IntCase> cases = {
        {{0x03}, 0},
        {{0x04, 0xFF}, 255},
        {{0x05, 0x00}, 0},
        {{0x05, 0x07}, -7},
        {{0x06, 0x12, 0x34}, 0x1234},
        {{0x06, 0xFF, 0xFF}, 65535},
        {{0x07, 0xFF, 0xFF}, -65535},
        {{0x08, 0x80, 0x00, 0x00, 0x00}, std::numeric_limits<int32_t>::min()},
        {{0x08, 0xFF, 0xFF, 0xFF, 0xFE}, -2},
        {{0x09, 0x00, 0x00, 0x00, 0x05}, -5},
        {{0x09, 0xFF, 0xFF, 0xFF, 0xFB}, 5},
        {{0x09, 0x80, 0x00, 0x00, 0x00}, std::numeric_limits<int32_t>::min()},
        {{0x30}, 0},
        {{0x35}, 5},
        {{0xFF}, 207},
    };
    for (const auto& c : cases) {
        BJDeserializer des(c.bytes);
        EXPECT_EQ(des.ReadInt(), c.value) << "first byte " << int(c.bytes[0]);
        // The position must equal the length of the case, which shows that the whole payload was
        // consumed along with the tag.
        EXPECT_EQ(des.Position(), static_cast<int32_t>(c.bytes.size()));
    }
}

TEST(BJDeserializerTest, ReadLongWidensWithSignAndRefusesTheSmallForm) {
    // The integer tags give the value ReadInt gives, widened: tag 9's wrapped minimum stays negative.
    const std::vector<std::pair<Bytes, int64_t>> intTags = {
        {{0x03}, 0},
        {{0x04, 0xFF}, 255},
        {{0x05, 0x07}, -7},
        {{0x06, 0xFF, 0xFF}, 65535},
        {{0x07, 0xFF, 0xFF}, -65535},
        {{0x08, 0xFF, 0xFF, 0xFF, 0xFE}, -2},
        {{0x09, 0x00, 0x00, 0x00, 0x05}, -5},
        {{0x09, 0x80, 0x00, 0x00, 0x00}, -2147483648LL},
    };
    for (const auto& [bytes, value] : intTags) {
        BJDeserializer des(bytes);
        EXPECT_EQ(des.ReadLong(), value) << "tag " << int(bytes[0]);
        EXPECT_EQ(des.Remaining(), 0);
    }
    {
        // The 32-bit pattern must be widened with its sign: zero extension would give +2147483648
        // instead.
        Bytes b = {0x08, 0x80, 0x00, 0x00, 0x00};
        BJDeserializer des(b);
        EXPECT_EQ(des.ReadLong(), -2147483648LL);
    }
    {
        // Tag 0x10 carries eight bytes with the highest first, so a one in the fourth byte is 2 to
        // the 32nd, a value that would be lost if the halves were joined in 32-bit arithmetic.
        Bytes b = {0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
        BJDeserializer des(b);
        EXPECT_EQ(des.ReadLong(), 4294967296LL);
    }
    {
        // Tag 0x11 has the same payload layout as 0x10 and negates the result.
        Bytes b = {0x11, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
        BJDeserializer des(b);
        EXPECT_EQ(des.ReadLong(), -4294967296LL);
    }
    {
        // The magnitude 2 to the 63rd does not fit a signed 64-bit integer, so the negation has to
        // wrap and give the minimum again, as tag 9 does in 32 bits.
        Bytes b = {0x11, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
        BJDeserializer des(b);
        EXPECT_EQ(des.ReadLong(), std::numeric_limits<int64_t>::min());
    }
    // ReadInt takes 0x30 as 0, but ReadLong refuses the one-byte form, so a field written with
    // WriteInt cannot in general be read back with ReadLong.
    EXPECT_EQ(ErrorOf({0x30}, [](BJDeserializer& d) { d.ReadLong(); }), "[1] Invalid long value");
}

// ---------------------------------------------------------------------------------------------------------------
// Refusals: every typed read names its own text after the position of the byte past the bad tag
// ---------------------------------------------------------------------------------------------------------------

struct RefusalCase {
    const char* what;
    Bytes bytes;
    std::function<void(BJDeserializer&)> read;
    std::string message;
};

TEST(BJDeserializerTest, RefusedTagsRaiseThePositionedText) {
    // The tag is consumed before it is judged, so a bad first byte reports [1]. Tag 47 (0x2F) sits
    // just below 0x30, where the small integers begin. The last case reads 0x35 as 5 and then
    // fails on 0x12, giving [2].
    const std::vector<RefusalCase> cases = {
        {"int on a bool", {0x12}, [](BJDeserializer& d) { d.ReadInt(); }, "[1] Invalid int value"},
        {"int on tag 0", {0x00}, [](BJDeserializer& d) { d.ReadInt(); }, "[1] Invalid int value"},
        {"int on tag 47", {0x2F}, [](BJDeserializer& d) { d.ReadInt(); }, "[1] Invalid int value"},
        {"bool on a small int", {0x31}, [](BJDeserializer& d) { d.ReadBool(); }, "[1] Invalid bool value"},
        {"double on tag 1", {0x01}, [](BJDeserializer& d) { d.ReadDouble(); }, "[1] 32bit float not defined"},
        {"float on tag 1", {0x01}, [](BJDeserializer& d) { d.ReadFloat(); }, "[1] 32bit float not defined"},
        {"double on tag 3", {0x03}, [](BJDeserializer& d) { d.ReadDouble(); }, "[1] Invalid float value"},
        {"float on tag 3", {0x03}, [](BJDeserializer& d) { d.ReadFloat(); }, "[1] Invalid float value"},
        {"string on an int", {0x35}, [](BJDeserializer& d) { d.ReadString(); }, "[1] Invalid string value"},
        {"array on a dictionary", {0x23}, [](BJDeserializer& d) { d.ReadArray(); }, "[1] Invalid array"},
        {"dictionary on an array", {0x19}, [](BJDeserializer& d) { d.ReadDictionary(); }, "[1] Invalid dictionary"},
        {"object on an int", {0x30}, [](BJDeserializer& d) { d.ReadObject(); }, "[1] Invalid object"},
        {"second value",
         {0x35, 0x12},
         [](BJDeserializer& d) {
             d.ReadInt();
             d.ReadInt();
         },
         "[2] Invalid int value"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.bytes, c.read), c.message) << c.what;
}

// ---------------------------------------------------------------------------------------------------------------
// Truncated and corrupt data: never read past the end
// ---------------------------------------------------------------------------------------------------------------

TEST(BJDeserializerTest, EmptyDataFailsAtTheFirstTagWithEndOfFile) {
    // Reading a tag takes a single byte, and running out there gives the bare text, without a
    // position in front.
    EXPECT_EQ(ErrorOf({}, [](BJDeserializer& d) { d.ReadInt(); }), "End of file");
    EXPECT_EQ(ErrorOf({}, [](BJDeserializer& d) { d.ReadDictionary(); }), "End of file");
    EXPECT_EQ(ErrorOf({}, [](BJDeserializer& d) { d.ReadObject(); }), "End of file");
}

TEST(BJDeserializerTest, TruncatedPayloadsFailWithoutReadingPastTheEnd) {
    // A one-byte payload that is missing gives the bare text, while longer payloads are checked as
    // a whole and report where they would have started: [1] after a tag, [2] after a tag and a
    // one-byte length. The huge length 0x7FFFFFFF is there for the bounds check, as adding it to
    // position 5 would overflow 32 bits. A length with its top bit set is negative and has a text
    // of its own.
    const std::vector<RefusalCase> cases = {
        {"u8 payload", {0x04}, [](BJDeserializer& d) { d.ReadInt(); }, "End of file"},
        {"u16 payload", {0x06, 0x01}, [](BJDeserializer& d) { d.ReadInt(); }, "[1] End of file"},
        {"u32 payload", {0x08, 0x01, 0x02, 0x03}, [](BJDeserializer& d) { d.ReadInt(); }, "[1] End of file"},
        {"u64 payload", {0x10, 0, 0, 0, 0, 0, 0, 0}, [](BJDeserializer& d) { d.ReadLong(); }, "[1] End of file"},
        {"double payload", {0x02, 0x3F, 0xE0}, [](BJDeserializer& d) { d.ReadDouble(); }, "[1] End of file"},
        {"string bytes", {0x16, 0x05, 0x61, 0x62}, [](BJDeserializer& d) { d.ReadString(); }, "[2] End of file"},
        {"string length", {0x17, 0x00}, [](BJDeserializer& d) { d.ReadString(); }, "[1] End of file"},
        {"huge string length",
         {0x18, 0x7F, 0xFF, 0xFF, 0xFF, 0x61},
         [](BJDeserializer& d) { d.ReadString(); },
         "[5] End of file"},
        {"negative string length",
         {0x18, 0x80, 0x00, 0x00, 0x00, 0x61},
         [](BJDeserializer& d) { d.ReadString(); },
         "[5] Invalid string length"},
        {"array count", {0x21, 0x01}, [](BJDeserializer& d) { d.ReadArray(); }, "[1] End of file"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.bytes, c.read), c.message) << c.what;
}

// The stream reads that the typed reads are built on, as a reader of a new kind of value would use them.
class StreamReader : public BJDeserializer {
  public:
    using BJDeserializer::BJDeserializer;
    using BJDeserializer::peek;
    using BJDeserializer::read;
};

TEST(BJDeserializerTest, PeekShowsTheNextByteWithoutConsumingItAndStopsAtTheEnd) {
    // 0xC8 has its top bit set, so the checks also show that a byte comes back as 200 and not
    // sign-extended to -56.
    Bytes b = {0xC8, 0x07};
    StreamReader des(b);
    EXPECT_EQ(des.peek(), 0xC8);
    EXPECT_EQ(des.Position(), 0);
    EXPECT_EQ(des.read(), 0xC8);
    EXPECT_EQ(des.peek(), 0x07);
    EXPECT_EQ(des.read(), 0x07);
    EXPECT_EQ(des.Remaining(), 0);
    try {
        // Both bytes are consumed by now, so peek must throw. Without the failure on the next
        // line, a peek that returned normally would let the test pass.
        des.peek();
        ADD_FAILURE() << "peek past the end gave a byte";
    } catch (const BJDeserializerError& e) {
        EXPECT_STREQ(e.what(), "End of file");
    }
}

TEST(BJDeserializerTest, ConstructionLogsTheLengthInDebugBuilds) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local `lines`, so the former sink is kept and put back
    // before the checks, and before `lines` goes out of scope.
    LogSink previous = SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Bytes b = {0x30, 0x31, 0x32};
    BJDeserializer des(b);
    SetLogSink(previous);
    if (BuildInfo::IS_DEBUG) {
        // The whole list is compared, so a debug build must log exactly one line, character for
        // character, and the text here has to change along with the reader's.
        EXPECT_EQ(lines, std::vector<std::string>{"Creting BJDeserializer, length = 3"});
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

TEST(BJDeserializerTest, FourByteCountsOfTwoToTheThirtyOneReadAsNull) {
    // Read as signed 32-bit values, the counts are -2147483648 and -1. A caller therefore has to
    // test for a count below zero and not for -1 alone. A string length with the same top bit is
    // refused with an error instead.
    Bytes b = {0x22, 0x80, 0x00, 0x00, 0x00, 0x26, 0xFF, 0xFF, 0xFF, 0xFF};
    BJDeserializer des(b);
    EXPECT_LT(des.ReadArray(), 0);
    EXPECT_LT(des.ReadDictionary(), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Strings, arrays, dictionaries, objects
// ---------------------------------------------------------------------------------------------------------------

TEST(BJDeserializerTest, StringTagsGiveNullEmptyOrTheDecodedBytes) {
    // Going through the bytes: 0x14 is null, 0x15 and 0x16 0x00 are two spellings of the empty
    // string, then come "ab" with a one-byte length, "z" with a two-byte length and "y" with a
    // four-byte length.
    Bytes b = {0x14, 0x15, 0x16, 0x00, 0x16, 0x02, 0x61, 0x62, 0x17,
               0x00, 0x01, 0x7A, 0x18, 0x00, 0x00, 0x00, 0x01, 0x79};
    BJDeserializer des(b);
    EXPECT_EQ(des.ReadString(), std::nullopt);
    EXPECT_EQ(des.ReadString(), std::string());
    EXPECT_EQ(des.ReadString(), std::string());
    EXPECT_EQ(des.ReadString(), std::string("ab"));
    EXPECT_EQ(des.ReadString(), std::string("z"));
    EXPECT_EQ(des.ReadString(), std::string("y"));
    // Nothing may be left over: a length read with the wrong width would shift all that follows
    // it.
    EXPECT_EQ(des.Remaining(), 0);
}

TEST(BJDeserializerTest, InvalidUtf8DecodesToReplacementCharacters) {
    struct Case {
        Bytes in;
        std::string out;
    };
    // The three UTF-8 bytes of U+FFFD. Cases append to this string with + because a hex escape
    // takes as many hex digits as follow: an "A" typed straight after \xBD would become part of
    // the escape.
    const std::string fffd = "\xEF\xBF\xBD";
    // The number of replacements matters, not just their presence. A cut-off but so far valid
    // sequence such as E2 82 counts once, while bytes that can't begin or continue a valid
    // sequence count one each. E0 80 80 gives three, since 80 is not allowed after E0, and so do
    // the bytes of a surrogate half.
    const std::vector<Case> cases = {
        {{0xC3, 0xA9}, "\xC3\xA9"},                             // é, well formed
        {{0xF0, 0x9F, 0x90, 0x9D}, "\xF0\x9F\x90\x9D"},         // an emoji, well formed
        {{0xFF}, fffd},                                         // never valid
        {{0xC0, 0xAF}, fffd + fffd},                            // overlong: both bytes are bad
        {{0xE2, 0x82}, fffd},                                   // truncated sequence: one replacement
        {{0xE2, 0x82, 0x41}, fffd + "A"},                       // interrupted sequence, then ASCII
        {{0xE0, 0x80, 0x80}, fffd + fffd + fffd},               // overlong three-byte form
        {{0xED, 0xA0, 0x80}, fffd + fffd + fffd},               // a surrogate half
        {{0xF4, 0x90, 0x80, 0x80}, fffd + fffd + fffd + fffd},  // above U+10FFFF
        {{0x61, 0x80, 0x62}, "a" + fffd + "b"},                 // lone continuation byte
    };
    for (const auto& c : cases) {
        // Each input goes through the decoder directly and then as a tagged string, so ReadString
        // must apply the same rules.
        EXPECT_EQ(DecodeUtf8(c.in.data(), c.in.size()), c.out);
        // The length counts the raw input bytes, not the decoded ones: FF has length 1 but decodes
        // to three bytes. One length byte is enough while a case stays below 256 bytes.
        Bytes tagged = {0x16, static_cast<uint8_t>(c.in.size())};
        tagged.insert(tagged.end(), c.in.begin(), c.in.end());
        BJDeserializer des(tagged);
        EXPECT_EQ(des.ReadString(), c.out);
    }
}

TEST(BJDeserializerTest, ArrayDictionaryAndObjectTagsGiveCountsOrNull) {
    Bytes b = {0x14, 0x19, 0x20, 0x03, 0x21, 0x01, 0x00, 0x22, 0x00, 0x01, 0x00, 0x00, 0x14,
               0x23, 0x24, 0x02, 0x25, 0x00, 0x10, 0x26, 0x00, 0x00, 0x00, 0x07, 0x27, 0x14};
    // These calls read just the head, that is the tag and its count, so heads can follow each
    // other here with no elements between them. In real data the caller must read that many
    // elements, or pairs for a dictionary, before the next head.
    BJDeserializer des(b);
    // Null gives -1 and an empty array 0, so a caller can tell the two apart from the return value
    // alone.
    EXPECT_EQ(des.ReadArray(), -1);
    EXPECT_EQ(des.ReadArray(), 0);
    EXPECT_EQ(des.ReadArray(), 3);
    EXPECT_EQ(des.ReadArray(), 256);
    EXPECT_EQ(des.ReadArray(), 65536);
    EXPECT_EQ(des.ReadDictionary(), -1);
    EXPECT_EQ(des.ReadDictionary(), 0);
    EXPECT_EQ(des.ReadDictionary(), 2);
    EXPECT_EQ(des.ReadDictionary(), 16);
    EXPECT_EQ(des.ReadDictionary(), 7);
    // True means that an object starts here and its fields follow; false means null, after which
    // there are no fields to read.
    EXPECT_TRUE(des.ReadObject());
    EXPECT_FALSE(des.ReadObject());
}

TEST(BJDeserializerTest, DoublesAreBigEndianBitPatternsAndFloatsNarrowToNearest) {
    // The same double is stored twice, 0x3FB999999999999A with the highest byte first, which is
    // the double nearest to 0.1. It is read once in full and once narrowed.
    Bytes b = {0x02, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A,
               0x02, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A};
    BJDeserializer des(b);
    EXPECT_EQ(des.ReadDouble(), 0.1);
    // There is no separate float form to read, as tag 1 is refused: ReadFloat takes the eight-byte
    // double and rounds it to single precision, which must give exactly 0.1f.
    EXPECT_EQ(des.ReadFloat(), 0.1f);
}

TEST(BJDeserializerTest, BoolTags) {
    // The tag itself is the value, 0x12 for true and 0x13 for false, with no payload after it.
    Bytes b = {0x12, 0x13};
    BJDeserializer des(b);
    EXPECT_TRUE(des.ReadBool());
    EXPECT_FALSE(des.ReadBool());
}

// ---------------------------------------------------------------------------------------------------------------
// Writer: the smallest encoding, read back by the reader
// ---------------------------------------------------------------------------------------------------------------

TEST(BJSerializerTest, IntegersTakeTheirSmallestEncoding) {
    struct Case {
        int32_t value;
        Bytes bytes;
    };
    // The cases sit on both sides of each limit. 207 is the last value in one byte (0xFF), so 208
    // needs tag 4. Negative values store their magnitude under tags 5 and 7 down to -65535, and
    // -65536 moves to tag 8 in two's complement, 0xFFFF0000. The reader also accepts tags 3 and 9,
    // but none of these expected encodings uses them.
    const std::vector<Case> cases = {
        {0, {0x30}},
        {5, {0x35}},
        {207, {0xFF}},
        {208, {0x04, 0xD0}},
        {255, {0x04, 0xFF}},
        {256, {0x06, 0x01, 0x00}},
        {65535, {0x06, 0xFF, 0xFF}},
        {65536, {0x08, 0x00, 0x01, 0x00, 0x00}},
        {-1, {0x05, 0x01}},
        {-255, {0x05, 0xFF}},
        {-256, {0x07, 0x01, 0x00}},
        {-65535, {0x07, 0xFF, 0xFF}},
        {-65536, {0x08, 0xFF, 0xFF, 0x00, 0x00}},
        {std::numeric_limits<int32_t>::max(), {0x08, 0x7F, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<int32_t>::min(), {0x08, 0x80, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        // A new writer for each case, so that its bytes hold this one value and nothing from the
        // case before.
        BJSerializer ser;
        ser.WriteInt(c.value);
        EXPECT_EQ(ser.Bytes(), c.bytes) << c.value;
        BJDeserializer des(ser.Bytes());
        EXPECT_EQ(des.ReadInt(), c.value);
    }
}

TEST(BJSerializerTest, CountsAndTextLengthsTakeTheirSmallestEncoding) {
    struct Case {
        int32_t count;
        Bytes head;  // the tag and the count of an array; a dictionary's tag is 4 higher, a text's 10 lower
    };
    // Zero is not in this table, since an empty array, dictionary or text has a tag of its own
    // without a count.
    const std::vector<Case> cases = {
        {1, {0x20, 0x01}},
        {255, {0x20, 0xFF}},
        {256, {0x21, 0x01, 0x00}},
        {65535, {0x21, 0xFF, 0xFF}},
        {65536, {0x22, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        BJSerializer array;
        array.WriteArray(c.count);
        EXPECT_EQ(array.Bytes(), c.head) << c.count;
        Bytes dictHead = c.head;
        // The three families run in parallel: 0x20, 0x21 and 0x22 for arrays become 0x24, 0x25 and
        // 0x26 for dictionaries.
        dictHead[0] = static_cast<uint8_t>(dictHead[0] + 4);
        BJSerializer dict;
        dict.WriteDictionary(c.count);
        EXPECT_EQ(dict.Bytes(), dictHead) << c.count;

        BJSerializer text;
        // The view points into a temporary string, which lives until the end of this full
        // expression and so outlasts the call. Keeping the view in a variable first would leave it
        // dangling.
        text.WriteString(std::string_view(std::string(static_cast<size_t>(c.count), 'x')));
        Bytes textHead = c.head;
        // Ten is decimal here: 0x20 is 32, and 32 - 10 = 22 is 0x16, the string tag with a
        // one-byte length.
        textHead[0] = static_cast<uint8_t>(textHead[0] - 10);
        // Has to come before the comparison below, which reads as many bytes from the output as
        // the head has and would run past the end of a shorter one.
        ASSERT_EQ(text.Bytes().size(), textHead.size() + static_cast<size_t>(c.count));
        EXPECT_TRUE(std::equal(textHead.begin(), textHead.end(), text.Bytes().begin())) << c.count;
        BJDeserializer des(text.Bytes());
        EXPECT_EQ(des.ReadString()->size(), static_cast<size_t>(c.count));
    }
}

TEST(BJSerializerTest, LongsRoundTripAndAvoidTheSmallForm) {
    // The values lie on both sides of the 32-bit limits, with the 64-bit extremes at the end. 0, 1
    // and 300 are here because WriteInt could store 0 and 1 in one byte, a form ReadLong refuses,
    // so WriteLong has to choose a tag such as 3 or 4 for them.
    for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{300}, int64_t{-70000}, int64_t{2147483647},
                      int64_t{-2147483648LL}, int64_t{2147483648LL}, int64_t{-2147483649LL},
                      std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        BJSerializer ser;
        ser.WriteLong(v);
        BJDeserializer des(ser.Bytes());
        EXPECT_EQ(des.ReadLong(), v);
        EXPECT_EQ(des.Remaining(), 0);
        // Values that fit 32 bits take the integer tags' five bytes at most; only wider ones take nine.
        const bool fits = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
        // Checks both directions at once: a value that fits must take five bytes or fewer, and one
        // that does not must take more.
        EXPECT_EQ(ser.Bytes().size() <= 5, fits) << v;
    }
}

TEST(BJSerializerTest, StringsCountsAndScalarsRoundTrip) {
    // 300 is past the one-byte length limit of 255 and 70000 past the two-byte limit of 65535, so
    // these strings use the two longer length forms.
    const std::string s300(300, 'q');
    const std::string s70k(70000, 'r');
    BJSerializer ser;
    // An empty optional is written as null, and must come back as nullopt and not as the empty
    // string written next.
    ser.WriteString(std::optional<std::string>());
    ser.WriteString(std::string_view(""));
    ser.WriteString(std::string_view("ab"));
    ser.WriteString(std::string_view(s300));
    ser.WriteString(std::string_view(s70k));
    ser.WriteArray(0);
    ser.WriteArray(300);
    ser.WriteDictionary(0);
    ser.WriteDictionary(70000);
    ser.WriteObject();
    ser.WriteNull();
    ser.WriteBool(true);
    ser.WriteDouble(-0.0);
    ser.WriteDouble(std::numeric_limits<double>::infinity());

    // The reads must follow the order of the writes, because the data has tags but no names. The
    // array and dictionary heads have no elements after them here, so the next value can be read
    // at once.
    BJDeserializer des(ser.Bytes());
    EXPECT_EQ(des.ReadString(), std::nullopt);
    EXPECT_EQ(des.ReadString(), "");
    EXPECT_EQ(des.ReadString(), "ab");
    EXPECT_EQ(des.ReadString(), s300);
    EXPECT_EQ(des.ReadString(), s70k);
    EXPECT_EQ(des.ReadArray(), 0);
    EXPECT_EQ(des.ReadArray(), 300);
    EXPECT_EQ(des.ReadDictionary(), 0);
    EXPECT_EQ(des.ReadDictionary(), 70000);
    EXPECT_TRUE(des.ReadObject());
    // Null is one tag shared by strings, arrays, dictionaries and objects, so what WriteNull wrote
    // can be read as an absent object.
    EXPECT_FALSE(des.ReadObject());
    EXPECT_TRUE(des.ReadBool());
    double negZero = des.ReadDouble();
    // -0.0 == 0.0 is true, so equality alone would accept a lost sign; signbit shows that the
    // exact bit pattern survived.
    EXPECT_TRUE(negZero == 0.0 && std::signbit(negZero));
    EXPECT_EQ(des.ReadDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(des.Remaining(), 0);
}

}  // namespace
}  // namespace zb
