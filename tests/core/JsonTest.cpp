// The JSON reader (leniency, raising inputs, escapes, bad input), the writer and the safe accessors.
#include "core/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Utf16.h"
#include "core/Utils.h"
#include "tests/support/Numbered.h"

namespace zb {
namespace {

using D = Json::Deserializer;

}  // namespace

// Readable failure messages: the compact JSON text of a value.
void PrintTo(const JsonValue& v, std::ostream* os) {
    *os << Json::Serialize(v);
}

namespace {

// Takes a view, so a test can pass a slice of a longer text or one with a zero byte inside, and
// the length travels with it.
JsonValue Parse(std::string_view text) {
    return Json::Deserialize(text);
}

// [SECTION] Reading

TEST(JsonReader, ScalarsAndEmptyTexts) {
    EXPECT_TRUE(Parse("").IsNull());
    EXPECT_TRUE(Parse(" \t\r\n ").IsNull());
    // Null goes to Json::Deserialize directly, since building the string_view that Parse takes
    // from a null pointer is undefined. The bare nullptr and the typed pointer are different
    // argument types, so both calls are checked.
    EXPECT_TRUE(Json::Deserialize(nullptr).IsNull());
    EXPECT_TRUE(Json::Deserialize(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_TRUE(Parse("null").IsNull());
    EXPECT_EQ(Parse("true"), JsonValue(true));
    EXPECT_EQ(Parse("false"), JsonValue(false));
    EXPECT_EQ(Parse("12"), JsonValue(12));
    EXPECT_TRUE(Parse("12").IsInt());
    EXPECT_EQ(Parse("1.5"), JsonValue(1.5f));
    EXPECT_EQ(Parse("1E-05"), JsonValue(0.00001f));
    EXPECT_EQ(Parse("\"text\""), JsonValue("text"));
    // Only exact words count; anything else reads as absent.
    EXPECT_TRUE(Parse("True").IsNull());
    EXPECT_TRUE(Parse("nul").IsNull());
    // A plus sign cannot start a number word, although it may stand inside an exponent, as in
    // -1.5E+07.
    EXPECT_TRUE(Parse("+5").IsNull());
    // Text after the first value is ignored; white space is only " \t\n\r".
    EXPECT_EQ(Parse("1 2"), JsonValue(1));
    EXPECT_EQ(Parse("{\"a\":1} trailing words"), Parse("{\"a\":1}"));
    // The form feed is not skipped as white space, so reading stops on it and the 1 behind it is
    // not reached.
    EXPECT_TRUE(Parse("\f1").IsNull());
}

// A word without a point or an e is an integer: its digits are gathered, other characters are
// passed over and a minus inside it still negates, so 1-2 gives -12 and a lone minus gives 0. A
// word with a point or an e is a float, and one that is unreadable or too large, such as 1.2.3 or
// 1e999, gives 0.
TEST(JsonReader, NumberWords) {
    const struct {
        const char* text;
        JsonValue value;
    } cases[] = {
        {"-12", JsonValue(-12)},
        {"-0012", JsonValue(-12)},
        {"12abc", JsonValue(12)},
        {"1-2", JsonValue(-12)},
        {"-", JsonValue(0)},
        {"2147483647", JsonValue(2147483647)},
        {"-2147483648", JsonValue(std::numeric_limits<int32_t>::min())},
        {"0.5", JsonValue(0.5f)},
        {"-2.5e1", JsonValue(-25.0f)},
        {"1e5", JsonValue(100000.0f)},
        {"1.2.3", JsonValue(0.0f)},
        {"1e999", JsonValue(0.0f)},
        {"5.", JsonValue(5.0f)},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.value) << c.text;
}

// Number words follow the lenient parses exactly, whatever shortcut the reader takes for the common forms.
TEST(JsonReader, NumberWordsMatchTheLenientParses) {
    // The fixed seed repeats the same words on each run of a build, so a failing word can be
    // reproduced.
    std::mt19937 rng(7);
    // Digits fill 40 of the 47 places, so that many random words are still readable numbers and
    // the rest break the form in only a place or two.
    const std::string alphabet = "0123456789012345678901234567890123456789..--eE+";
    const auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string word;
        switch (round % 3) {
            case 0:  // anything from the number alphabet
                // The word opens with a minus or a digit so that it is taken as a number at all;
                // one opening with a plus would read as absent and the kind checks below would
                // fail.
                word = rng() % 2 ? "-" : std::to_string(rng() % 10);
                for (int i = static_cast<int>(rng() % 12); i > 0; --i) word += alphabet[rng() % alphabet.size()];
                break;
            case 1:  // plain decimals of every length
                word = rng() % 2 ? "-" : "";
                word += digits(1 + static_cast<int>(rng() % 10));
                word += '.';
                word += digits(1 + static_cast<int>(rng() % 12));
                break;
            default:  // exponent forms around the float range
                // The exponent runs from -49 to +49, which passes both ends of what a float can
                // hold (about 1.4e-45 and 3.4e38), so vanishing and overflowing values are
                // compared as well.
                word = digits(1 + static_cast<int>(rng() % 3)) + "." + digits(1 + static_cast<int>(rng() % 8)) +
                       (rng() % 2 ? "E" : "e") + (rng() % 2 ? "-" : "+") + std::to_string(rng() % 50);
                break;
        }
        const JsonValue v = Parse(word);
        // The characters alone decide the kind: a point or an e makes a float even when the value
        // is whole, as with 5.0.
        if (word.find_first_of(".eE") != std::string::npos) {
            ASSERT_TRUE(v.IsFloat()) << word;
            const float expected = Utils::ParseFloat(word);
            const float got = v.AsFloat();
            // The bytes are compared rather than the values, because 0.0 == -0.0 would hide a lost
            // sign and the shortcut has to agree to the last bit.
            ASSERT_EQ(std::memcmp(&expected, &got, sizeof(float)), 0) << word << ": " << got << " against " << expected;
        } else {
            ASSERT_EQ(v.AsLong(), Utils::ParseLong(word)) << word;
            // An integer word must be held as a 32-bit value exactly when it fits one, so a small
            // number kept as a long fails here too.
            ASSERT_EQ(v.IsInt(), v.AsLong() >= INT32_MIN && v.AsLong() <= INT32_MAX) << word;
        }
    }
}

// Integers outside the 32-bit range are kept as 64-bit values, so a long that the writer wrote reads back unchanged.
TEST(JsonReader, LongIntegersSurviveAndSafeIntNarrows) {
    const JsonValue big = Parse("3000000000");
    ASSERT_TRUE(big.IsLong());
    EXPECT_EQ(big.AsLong(), 3000000000);
    const int64_t millis = 1735600000123;
    // INT64_MIN goes through the writer and back as well because it has no positive counterpart in
    // 64 bits, which makes it the hardest value for handling the sign.
    const JsonValue record = Parse(Json::Serialize(std::map<std::string, int64_t>{{"t", millis}, {"min", INT64_MIN}}));
    EXPECT_EQ(D::SafeLong(record, "t", 0), millis);
    EXPECT_EQ(D::SafeLong(record, "min", 0), INT64_MIN);
    // Narrowing keeps the low 32 bits instead of clamping or answering the default: 3000000000 -
    // 4294967296 = -1294967296.
    EXPECT_EQ(D::SafeInt(Parse("{\"n\":3000000000}"), "n", 0), -1294967296);
    EXPECT_EQ(D::SafeInt(Parse("{\"n\":2147483648}"), "n", 0), std::numeric_limits<int32_t>::min());
    // Beyond 64 bits the digits wrap as the lenient parse does.
    EXPECT_TRUE(Parse("18446744073709551616").IsInt());
}

// Commas are optional between members and elements, and extra ones add nothing: [,1,,2,] has two
// elements, not five. An absent element has to be written as null.
TEST(JsonReader, LenientCommasAndNumberKeys) {
    const JsonValue expected(JsonObject{{"a", JsonValue(1)}, {"b", JsonValue(2)}});
    EXPECT_EQ(Parse("{\"a\":1,,\"b\":2,}"), expected);
    EXPECT_EQ(Parse("{\"a\":1 \"b\":2}"), expected);
    EXPECT_EQ(Parse("{,\"a\":1,\"b\":2}"), expected);
    EXPECT_EQ(Parse("[,1,,2,]"), JsonValue(JsonArray{JsonValue(1), JsonValue(2)}));
    EXPECT_EQ(Parse("[1 2]"), JsonValue(JsonArray{JsonValue(1), JsonValue(2)}));

    // A number used as a key is parsed first and the key is the text form of the result, not the
    // characters in the source: 1.50 is found under "1.5" and -0012 under "-12".
    const JsonValue keyed = Parse("{5:\"x\", 1.50:\"y\", -0012:\"z\"}");
    ASSERT_TRUE(keyed.IsObject());
    EXPECT_EQ(D::SafeString(keyed, "5"), "x");
    EXPECT_EQ(D::SafeString(keyed, "1.5"), "y");
    EXPECT_EQ(D::SafeString(keyed, "-12"), "z");
}

// A null element keeps its place, so the array has four elements and the 1 stays at index 3.
TEST(JsonReader, ArraysKeepOrderAndAbsentElements) {
    const JsonValue v = Parse("[true,false,null,1]");
    ASSERT_TRUE(v.IsArray());
    ASSERT_EQ(v.AsArray().size(), 4u);
    EXPECT_EQ(v.AsArray()[0], JsonValue(true));
    EXPECT_EQ(v.AsArray()[1], JsonValue(false));
    EXPECT_TRUE(v.AsArray()[2].IsNull());
    EXPECT_EQ(v.AsArray()[3], JsonValue(1));
    EXPECT_EQ(Parse("[]"), JsonValue(JsonArray{}));
    EXPECT_EQ(Parse("{}"), JsonValue(JsonObject{}));
}

TEST(JsonReader, MalformedStructuresReadAsAbsent) {
    // Giving up an inner structure can spoil the outer one. In [{"a" 1}, 2] the object is
    // abandoned at the 1, the array takes that 1 as its own element and then meets a closing brace
    // it cannot accept, so the whole text reads as absent.
    for (const char* text : {"{\"a\" 1}", "[{\"a\" 1}, 2]", "{\"a\":1", "[1,2", "[1:2]", "[1}", "{\"a\":}", "{abc:1}",
                             "\"open", "[\"open]", "[1,True]", "{\"a\":1 junk}", "[", "{"}) {
        EXPECT_TRUE(Parse(text).IsNull()) << text;
    }
    // An abandoned structure inside another is an absent value there, and reading goes on from where it stopped.
    EXPECT_EQ(Parse("[{\"a\" 1, 2]"), JsonValue(JsonArray{JsonValue(), JsonValue(1), JsonValue(2)}));
    // The token where the colon should be is consumed as a token is: a ] or a word, but not a number.
    EXPECT_EQ(Parse("[{\"a\"], 5]"), JsonValue(JsonArray{JsonValue(), JsonValue(5)}));
    // The word true is used up in place of the colon, so only the 2 is left for the array, whereas
    // the number 1 two cases above stayed behind as an element.
    EXPECT_EQ(Parse("[{\"a\" true, 2]"), JsonValue(JsonArray{JsonValue(), JsonValue(2)}));
    // The inner array uses up the mismatched brace when it is abandoned, so the outer object is
    // still open, goes on to "b" and closes at the last brace.
    EXPECT_EQ(Parse("{\"a\":[1,2},\"b\":3}"), JsonValue(JsonObject{{"a", JsonValue()}, {"b", JsonValue(3)}}));
    // A comma where the value should stand leaves the key with an absent value and the object goes
    // on, while a closing brace in that place, as in {"a":} above, makes the whole object absent.
    EXPECT_EQ(Parse("{\"a\":,\"b\":1}"), JsonValue(JsonObject{{"a", JsonValue()}, {"b", JsonValue(1)}}));
}

TEST(JsonReader, TextCutShortAnywhereReadsAsAbsent) {
    // The outermost brace closes only at the last byte, so each shorter prefix leaves the object
    // open. The cuts fall inside keys, escapes, a surrogate pair, numbers, words and nested
    // structures.
    const std::string doc =
        "{\"id\":7,\"name\":\"Pip \\\"the\\\" cat\",\"pets\":[{\"id\":1,\"acc\":[1,2,3]},{\"id\":2}],"
        "\"coins\":-1.5E+07,\"map\":{\"1\":true,\"2\":null},\"u\":\"\\u00e9\\ud83d\\ude00\"}";
    ASSERT_TRUE(Parse(doc).IsObject());
    for (size_t n = 0; n < doc.size(); ++n) {
        EXPECT_TRUE(Parse(doc.substr(0, n)).IsNull()) << "prefix of " << n << " bytes";
    }
}

TEST(JsonReader, RaisingInputs) {
    // These raise where the malformed texts of the earlier test read as absent, so callers can
    // meet either outcome on bad input. A repeated key raises whatever its second value is, null
    // included, and at any depth the cases try.
    for (const char* text : {
             "{\"a\":1,\"a\":2}",  // a repeated key
             "{\"a\":1,\"b\":{},\"a\":null}",
             "{:1}",        // a colon where a key should stand
             "{\"a\"::1}",  // the second colon stands where the next key should
             "{\"a\":1,]}",
             "{true:1}",  // the words and whole structures are no keys
             "{null:1}", "{[1]:2}", "{{}:2}", "[{\"k\":1,\"k\":1}]",
             "\"\\U00110000\"",  // not a code point
             "\"\\U0000D800\"",  // a surrogate
         }) {
        EXPECT_THROW(Parse(text), JsonException) << text;
    }
    // A structure key cut short is text cut short, not an error.
    EXPECT_TRUE(Parse("{[1").IsNull());
    // The loop above already requires this text to raise, so here only the content of the
    // exception is checked: the message names the key in quotes and the position lies past the
    // start.
    try {
        Parse("{\"a\":1,\"a\":2}");
    } catch (const JsonException& e) {
        EXPECT_NE(std::string(e.what()).find("\"a\""), std::string::npos);
        EXPECT_GT(e.position(), 0u);
    }
}

TEST(JsonReader, RepeatedKeyFoundInLargeObjects) {
    std::string text = "{";
    // The comma after the last member is harmless to the reader, so the same prefix serves both
    // for the valid object and for the one with a repeated key.
    for (int i = 0; i < 3000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    const JsonValue ok = Parse(text + "}");
    ASSERT_TRUE(ok.IsObject());
    EXPECT_EQ(ok.AsObject().size(), 3000u);
    for (int i = 0; i < 3000; i += 97) EXPECT_EQ(D::SafeInt(ok, "k" + std::to_string(i), -1), i);
    // The repeated key is the 3001st member and its first use lies far back, so the check has to
    // cover the whole object and not just recent members.
    EXPECT_THROW(Parse(text + "\"k1234\":0}"), JsonException);
}

TEST(JsonReader, Escapes) {
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {R"("\"\\\/")", "\"\\/"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u00e9")", "\xc3\xa9"},
        {R"("\u00E9")", "\xc3\xa9"},
        {R"("a\xb")", "ab"},  // any other escaped unit is dropped with its backslash
        {R"("\u0041\u0042")", "AB"},
        {R"("\uzz41")", "A"},  // a unit that is no hex digit counts as 0
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {R"("\U0001F600")", "\xf0\x9f\x98\x80"},
        {R"("\U00000041")", "A"},
        {R"("\ud800")", "\xed\xa0\x80"},  // a lone surrogate is kept
        {"\"\xed\xa0\xbd\\ude00\"", "\xf0\x9f\x98\x80"},
        {"\"tab\there\"", "tab\there"},  // control characters stand for themselves
        {"\"\xc3\xa9\xf0\x9f\x98\x80\"", "\xc3\xa9\xf0\x9f\x98\x80"},
        {"\"\xff\xc3\"", "\xef\xbf\xbd\xef\xbf\xbd"},  // bytes that start no valid sequence
        {"\"\xe2\x82\"", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\"\\\xc3\xa9x\"", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.json), JsonValue(c.text)) << c.json;
    // \u takes its four units even when the closing quote is among them.
    EXPECT_TRUE(Parse(R"("\u12")").IsNull());
    EXPECT_EQ(Parse(R"(["\u12"]"])"), JsonValue(JsonArray{JsonValue("\xe1\x88\x80")}));
    // The length 5 is given because a string built from the bare literal would end at the zero
    // byte inside it.
    EXPECT_EQ(Parse(std::string("\"a\0b\"", 5)), JsonValue(std::string("a\0b", 3)));
}

TEST(JsonReader, NestingIsBounded) {
    const int limit = Json::MAX_DEPTH;
    const std::string ok = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_TRUE(Parse(ok).IsArray());
    // The brackets balance, so depth is the only reason for this text to raise.
    const std::string deep = std::string(limit + 1, '[') + std::string(limit + 1, ']');
    EXPECT_THROW(Parse(deep), JsonException);
    // An unclosed text would otherwise read as absent; raising shows that the bound is applied on
    // the way down, before the end of the input is noticed.
    EXPECT_THROW(Parse(std::string(1000000, '[')), JsonException);
    std::string objects;
    // Objects count towards the same bound as arrays.
    for (int i = 0; i < 2 * limit; ++i) objects += "{\"a\":";
    EXPECT_THROW(Parse(objects), JsonException);
}

TEST(JsonReader, BinaryInputEitherParsesOrRaises) {
    std::mt19937 rng(20241231);
    const std::string alphabet = "{}[]:,\"\\u0123456789abcdefE.-+ tnrl\xff\xc3\xed";
    for (int round = 0; round < 3000; ++round) {
        std::string text(rng() % 64, '\0');
        // Odd rounds use arbitrary bytes; even rounds draw from JSON's own characters, plus a few
        // bytes of broken UTF-8, to get deeper into the reader.
        for (char& c : text) c = round % 2 ? static_cast<char>(rng()) : alphabet[rng() % alphabet.size()];
        try {
            const JsonValue v = Parse(text);
            const std::string written = Json::Serialize(v);
            // Whatever the reader accepted, the writer must turn into text that the reader accepts
            // again. Only JsonException is caught below, so an exception of another type still
            // fails the test.
            EXPECT_NO_THROW(Parse(written)) << written;
        } catch (const JsonException&) {
        }
    }
}

// Whether a tree read back from its written text is the tree written: the same but for the writer's documented
// losses (a float comes back to within its 7 written digits, a whole float may come back as an integer).
bool ReadsBackTheSame(const JsonValue& a, const JsonValue& b) {
    // The exception is one-sided: only a float in the written tree may change kind. 100.0f is
    // written as 100 and comes back as an integer, but an integer that came back as a float would
    // be a difference.
    if (a.IsFloat() && (b.IsFloat() || b.IsInt() || b.IsLong())) {
        const double x = a.AsFloat();
        const double y = b.IsFloat() ? static_cast<double>(b.AsFloat()) : static_cast<double>(b.AsLong());
        // The relative part covers the rounding: 12345678 is written as 1.234568E+07, which is off
        // by 2 where about 12 is allowed. The small constant is for the tiniest floats, whose
        // spacing of about 1.4e-45 is coarse beside their own size.
        return std::fabs(x - y) <= 1e-6 * std::fmax(std::fabs(x), std::fabs(y)) + 1e-44;
    }
    if (a.kind() != b.kind()) return false;
    if (a.IsArray()) {
        const JsonArray &x = a.AsArray(), &y = b.AsArray();
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i) {
            if (!ReadsBackTheSame(x[i], y[i])) return false;
        }
        return true;
    }
    if (a.IsObject()) {
        const JsonObject &x = a.AsObject(), &y = b.AsObject();
        if (x.size() != y.size()) return false;
        // Both objects are walked in step, so members must come back in the same order as well as
        // with the same values. The size check above keeps j from running past its end.
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (i->first != j->first || !ReadsBackTheSame(i->second, j->second)) return false;
        }
        return true;
    }
    return a == b;
}

// The fuzz targets' seeds (every corpus: the reader takes any bytes), whole and cut short at many places, through
// the reader and the writer as the fuzz target takes them: each either raises or is read back the same.
TEST(JsonReader, FuzzSeedsReadWriteAndReadBack) {
    const std::filesystem::path corpus = std::filesystem::path(ZB_SOURCE_DIR) / "fuzz" / "corpus";
    // This must stop the test when the folder is missing, because the directory iterator below
    // would otherwise throw.
    ASSERT_TRUE(std::filesystem::is_directory(corpus / "json_reader")) << corpus;
    int seeds = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps the bytes as stored, with no line-end translation on platforms that do
        // one.
        std::ifstream file(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ++seeds;
        // Goes from the whole file down to the empty text in about 40 steps. For 100 bytes the
        // step is 3: 100, 97 and so on to 1, then 0. The min stops the unsigned cut from wrapping
        // below zero, and there is no loop condition because the empty text has to be tried too.
        for (size_t cut = bytes.size();; cut -= std::min(cut, bytes.size() / 40 + 1)) {
            const std::string_view text = std::string_view(bytes).substr(0, cut);
            JsonValue first;
            try {
                first = Parse(text);
            } catch (const JsonException&) {
                // Both ways out of the body must check for 0: from there the step subtracts
                // nothing and the loop would not end.
                if (cut == 0) break;
                continue;
            }
            const std::string written = Json::Serialize(first);
            try {
                EXPECT_TRUE(ReadsBackTheSame(first, Parse(written)))
                    << entry.path() << " cut at " << cut << ": " << written;
            } catch (const JsonException& e) {
                // Raising is allowed for the seed's own bytes but not for text the writer made.
                ADD_FAILURE() << entry.path() << " cut at " << cut << ": " << e.what() << " reading " << written;
            }
            if (cut == 0) break;
        }
    }
    // Guards against a corpus that is present but nearly empty, with which the loop would pass
    // without testing much.
    EXPECT_GE(seeds, 10);
}

// [SECTION] Writing

TEST(JsonWriter, TextEscapes) {
    // Output is plain ASCII: units outside the range from space to tilde become escapes, a code
    // point above U+FFFF becomes two of them, and a byte that is not valid UTF-8 becomes the
    // replacement character. A slash is left as it is, although the reader also accepts it
    // escaped.
    EXPECT_EQ(Json::Serialize(std::string("\"\\\n")), R"("\"\\\n")");
    EXPECT_EQ(Json::Serialize("\xc3\xa9"), R"("\u00e9")");
    EXPECT_EQ(Json::Serialize("\x7f"), R"("\u007f")");
    EXPECT_EQ(Json::Serialize("a/b"), R"("a/b")");
    EXPECT_EQ(Json::Serialize("\b\f\r\t\x01"), R"("\b\f\r\t\u0001")");
    EXPECT_EQ(Json::Serialize("\xf0\x9f\x98\x80"), R"("\ud83d\ude00")");
    EXPECT_EQ(Json::Serialize("\xed\xa0\x80"), R"("\ud800")");
    EXPECT_EQ(Json::Serialize("\xff"), R"("\ufffd")");
    EXPECT_EQ(Json::Serialize(std::string("\0", 1)), R"("\u0000")");
    EXPECT_EQ(Json::Serialize(std::string_view("plain text ~")), R"("plain text ~")");
    EXPECT_EQ(Json::Serialize('a'), R"("a")");
    EXPECT_EQ(Json::Serialize('"'), R"("\"")");
    EXPECT_EQ(Json::Serialize(u'\u00e9'), R"("\u00e9")");
}

// Texts of every kind of unit, short and long, alone and inside a large tree, against the rule written out unit by
// unit: a double quote, each UTF-16 unit's escape or itself, a double quote.
TEST(JsonWriter, TextsOfAnyLengthMatchTheUnitRule) {
    const auto reference = [](std::string_view text) {
        std::string out = "\"";
        for (const char16_t unit : Utf16::ToUnits(text)) {
            // The quote and the backslash lie inside the printable range tested further down, so
            // they have to be picked out first.
            if (unit == '"' || unit == '\\') {
                out += '\\';
                out += static_cast<char>(unit);
            } else if (unit == '\b' || unit == '\f' || unit == '\n' || unit == '\r' || unit == '\t') {
                out += '\\';
                // The position in the list of control characters selects the letter at the same
                // position: a line feed is at index 2, which gives n.
                out += "bfnrt"[std::string_view("\b\f\n\r\t").find(static_cast<char>(unit))];
            } else if (unit >= 0x20 && unit <= 0x7E) {
                out += static_cast<char>(unit);
            } else {
                // A unit has at most four hex digits, so the backslash, the u, the digits and the
                // terminator take 7 of the 8 bytes.
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(unit));
                out += hex;
            }
        }
        return out + "\"";
    };
    const std::vector<std::string> pieces = {"a",
                                             "Z",
                                             " ",
                                             "\"",
                                             "\\",
                                             "/",
                                             "\n",
                                             "\x01",
                                             "\x1f",
                                             "\x7f",
                                             "~",
                                             "\xc3\xa9",
                                             "\xe2\x82\xac",
                                             "\xf0\x9f\x98\x80",
                                             "\xed\xa0\x80",
                                             "\xff",
                                             "\xe2\x82",
                                             std::string(1, '\0')};
    std::mt19937 rng(99);
    JsonArray all;
    JsonObject keyed;
    std::string expectedAll = "[";
    std::string expectedKeyed = "{";
    for (int round = 0; round < 600; ++round) {
        std::string text;
        // Twelve of the 600 rounds are long texts of 3000 pieces; the others have 0 to 39, so
        // empty texts can occur.
        const int length = round % 50 == 0 ? 3000 : static_cast<int>(rng() % 40);
        // Two times out of three the piece is one of the first three, which need no escape. This
        // gives plain runs of varying length with escapes scattered between them, so an escape can
        // fall at many offsets.
        for (int i = 0; i < length; ++i) text += rng() % 3 ? pieces[rng() % 3] : pieces[rng() % pieces.size()];
        const std::string expected = reference(text);
        ASSERT_EQ(Json::Serialize(text), expected) << round;
        if (round > 0) expectedAll += ",";
        expectedAll += expected;
        all.emplace_back(text);
        // As keys too (made distinct by a number in front), which the tree's writer copies the same way.
        const std::string key = std::to_string(round) + text;
        if (round > 0) expectedKeyed += ",";
        expectedKeyed += reference(key) + ":" + std::to_string(round);
        // Add refuses a key that is already there. No piece contains a digit, so the round number
        // in front is enough to keep the keys apart.
        keyed.Add(key, JsonValue(round));
    }
    EXPECT_EQ(Json::Serialize(JsonValue(std::move(all))), expectedAll + "]");
    EXPECT_EQ(Json::Serialize(JsonValue(std::move(keyed))), expectedKeyed + "}");
}

// A short text is looked at 16 bytes at once from the start of its storage: bytes after its end that still hold
// an earlier, longer text (quotes, escapes, UTF-8) are not part of it.
TEST(JsonWriter, ShortTextsEndAtTheirLength) {
    // Lengths 0 to 16 cover an empty text, each partial block and one that fills the 16 bytes
    // exactly.
    for (size_t keep = 0; keep <= 16; ++keep) {
        std::string value = std::string("abcdefghijklmnop").substr(0, keep) + "\"\\\n\xc3\xa9" + std::string(40, 'x');
        value.resize(keep);  // the longer text stays in the storage
        std::string key = value;
        // The copy takes only the kept characters; the reserve gives the key storage that is much
        // larger than its length.
        key.reserve(64);
        // Built before the moves below, after which value can no longer be relied on.
        const std::string expected = "\"" + value + "\"";
        JsonObject object;
        object.Set(std::move(key), JsonValue(std::move(value)));
        EXPECT_EQ(Json::Serialize(JsonValue(std::move(object))), "{" + expected + ":" + expected + "}") << keep;
    }
}

// The tree's integers at every number of digits and both ends of the ranges, and its floats in their general form.
TEST(JsonWriter, TreeNumbersAsTheirTextForms) {
    std::vector<int64_t> wholes = {
        0, INT32_MIN, INT32_MAX, INT64_MIN, INT64_MAX, int64_t{INT32_MIN} - 1, int64_t{INT32_MAX} + 1};
    // The bound keeps 10 * p inside 64 bits. The last p is 10^17, whose 10 * p - 1 has 18 digits;
    // the 19-digit case comes from the INT64 limits in the list above.
    for (int64_t p = 1; p <= INT64_MAX / 10; p *= 10) {
        for (const int64_t v : {p - 1, p, p + 1, 10 * p - 1}) {
            wholes.push_back(v);
            wholes.push_back(-v);
        }
    }
    JsonArray items;
    std::string expected = "[";
    for (const int64_t v : wholes) {
        items.emplace_back(v);
        expected += std::to_string(v) + ",";
    }
    for (const float f : {0.0f, -0.0f, 0.5f, -2.5f, 0.1f, 1.0f / 3.0f, 12345678.0f, 1e-5f, 3.4028235e38f, 1e-45f}) {
        items.emplace_back(f);
        expected += FloatToText(f) + ",";
    }
    // Each number was appended with a comma, so the last comma is turned into the closing bracket.
    expected.back() = ']';
    EXPECT_EQ(Json::Serialize(JsonValue(std::move(items))), expected);
}

TEST(JsonWriter, Numbers) {
    EXPECT_EQ(Json::Serialize(0.1f), "0.1");
    EXPECT_EQ(Json::Serialize(100.0f), "100");
    EXPECT_EQ(Json::Serialize(0.00001f), "1E-05");
    // A float is written with 7 significant digits, so this 8-digit value is rounded and takes the
    // exponent form. A double gets 15, as the two forms of one third show.
    EXPECT_EQ(Json::Serialize(12345678.0f), "1.234568E+07");
    EXPECT_EQ(Json::Serialize(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(Json::Serialize(0.1), "0.1");
    EXPECT_EQ(Json::Serialize(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(Json::Serialize(-42), "-42");
    EXPECT_EQ(Json::Serialize(INT64_MAX), "9223372036854775807");
    EXPECT_EQ(Json::Serialize(UINT64_MAX), "18446744073709551615");
    // A uint8_t is written as a number, unlike a char, which the writer treats as a text of one
    // character.
    EXPECT_EQ(Json::Serialize(uint8_t{200}), "200");
    EXPECT_EQ(Json::Serialize(int16_t{-300}), "-300");
    EXPECT_EQ(Json::Serialize(true), "true");
    EXPECT_EQ(Json::Serialize(nullptr), "null");
    // Values with no JSON number form are written as absent rather than as words that would spoil the record.
    EXPECT_EQ(Json::Serialize(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(Json::Serialize(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(Json::Serialize(JsonValue(std::numeric_limits<float>::infinity())), "null");
}

// A record that writes itself: its Serialize returns finished JSON, which the writer inserts
// unquoted, alone or within containers and behind pointers. The name goes through Json::Serialize
// so that quotes in it are escaped.
struct Accessory : JSerializable {
    int32_t id = 0;
    std::string name;
    std::string Serialize() const override {
        return "{\"id\":" + Json::Serialize(id) + ",\"name\":" + Json::Serialize(name) + "}";
    }
};

enum class Mood { Happy, Sad };
// Declared in the enum's own namespace, where argument-dependent lookup can find it from the
// writer's templates.
std::string ToString(Mood m) {
    return m == Mood::Happy ? "Happy" : "Sad";
}
// Has no ToString, so the writer falls back to the number, still as a text: "1".
enum class Plain { One = 1 };

struct Named {
    std::string ToString() const { return "named"; }
};

TEST(JsonWriter, ContainersRecordsAndOtherObjects) {
    EXPECT_EQ(Json::Serialize(std::vector<int>{}), "[]");
    EXPECT_EQ(Json::Serialize(std::map<int, int>{}), "{}");
    EXPECT_EQ(Json::Serialize(JsonObject{}), "{}");
    EXPECT_EQ(Json::Serialize(std::vector<std::vector<int>>{{1, 2}, {}, {3}}), "[[1,2],[],[3]]");
    EXPECT_EQ(Json::Serialize(std::map<int, std::string>{{2, "b"}, {1, "a"}}), R"({"1":"a","2":"b"})");
    // A key takes the value's text form, with a capital letter, while a bool written as a value is
    // the JSON word true.
    EXPECT_EQ(Json::Serialize(std::map<bool, float>{{true, 0.5f}}), R"({"True":0.5})");
    EXPECT_EQ(Json::Serialize(std::map<float, int>{{2.5f, 1}}), R"({"2.5":1})");
    EXPECT_EQ(Json::Serialize(std::vector<std::string>{"a", "b"}), R"(["a","b"])");
    int arr[3] = {1, 2, 3};
    EXPECT_EQ(Json::Serialize(arr), "[1,2,3]");

    Accessory hat;
    hat.id = 3;
    hat.name = "Hat";
    EXPECT_EQ(Json::Serialize(hat), R"({"id":3,"name":"Hat"})");
    EXPECT_EQ(Json::Serialize(std::vector<Accessory>{hat, hat}), R"([{"id":3,"name":"Hat"},{"id":3,"name":"Hat"}])");
    EXPECT_EQ(Json::Serialize(std::map<int, Accessory>{{5, hat}}), R"({"5":{"id":3,"name":"Hat"}})");
    // An empty pointer or optional is written as null, and a filled one as the thing it holds,
    // with no wrapper around it.
    const std::unique_ptr<Accessory> none;
    EXPECT_EQ(Json::Serialize(none), "null");
    EXPECT_EQ(Json::Serialize(std::make_shared<Accessory>(hat)), R"({"id":3,"name":"Hat"})");
    EXPECT_EQ(Json::Serialize(std::optional<int>()), "null");
    EXPECT_EQ(Json::Serialize(std::optional<int>(4)), "4");
    const Accessory* ptr = &hat;
    EXPECT_EQ(Json::Serialize(ptr), R"({"id":3,"name":"Hat"})");

    EXPECT_EQ(Json::Serialize(Mood::Sad), R"("Sad")");
    EXPECT_EQ(Json::Serialize(Plain::One), R"("1")");
    EXPECT_EQ(Json::Serialize(Named{}), R"("named")");
    EXPECT_EQ(Json::Serialize(static_cast<const char*>(nullptr)), "null");
    EXPECT_EQ(Json::Serialize(std::vector<const char*>{"a", nullptr}), R"(["a",null])");
    EXPECT_EQ(Json::Serialize(std::u16string(u"\u00e9\xD83D\xDE00")), R"("\u00e9\ud83d\ude00")");
}

TEST(JsonWriter, TreesKeepInsertionOrderAndReadBackTheSame) {
    JsonObject inner;
    // The keys z, a, m are out of alphabetical order on purpose, so a tree that sorted its members
    // would fail the search below.
    inner.Add("z", JsonValue(1));
    inner.Add("a", JsonValue(JsonArray{JsonValue(), JsonValue(false), JsonValue(0.5f), JsonValue("x")}));
    inner.Add("m", JsonValue(int64_t{-9000000000}));
    JsonObject root;
    root.Add("text", JsonValue("q\"\\/\b\f\n\r\t\x01\x7f\xc3\xa9\xf0\x9f\x98\x80\xed\xb0\x80"));
    root.Add("inner", JsonValue(inner));
    root.Add("empty", JsonValue(JsonObject{}));
    // This and the 0.5 above are exact in binary and short in decimal, so the tree can be compared
    // for plain equality after the round trip.
    root.Add("neg", JsonValue(-1.25f));
    const JsonValue tree(root);
    const std::string text = Json::Serialize(tree);
    EXPECT_EQ(text.substr(0, 8), "{\"text\":");
    EXPECT_NE(text.find(R"("inner":{"z":1,"a":[null,false,0.5,"x"],"m":-9000000000})"), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(Parse(text), tree);
    // Writing what was read gives the same bytes, so repeated saving does not make the text drift.
    EXPECT_EQ(Json::Serialize(Parse(text)), text);
}

// [SECTION] Safe accessors

TEST(JsonAccessors, ConvertThroughTheTextForm) {
    const JsonValue d = Parse(
        R"({"n":"42","f25":2.5,"tiny":1E-05,"b1":1,"bt":"true","bT":"True","bU":"TRUE","fs":"abc","i3":3,
            "s5":5,"st":true,"sf":1.5,"list":[1,2],"obj":{"k":1},"nul":null,"big":"123456789012","bool":true})");
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(D::SafeInt(d, "n", -1), 42);
    // The value is turned into its text and the digits are gathered from that: 2.5 becomes 25,
    // 1E-05 becomes -105, the word True has no digits and gives 0, and the list [1,2] gives 12.
    EXPECT_EQ(D::SafeInt(d, "f25", -1), 25);
    EXPECT_EQ(D::SafeInt(d, "tiny", -1), -105);
    EXPECT_EQ(D::SafeInt(d, "bool", -1), 0);
    EXPECT_EQ(D::SafeInt(d, "missing", -1), -1);
    // A member that is null counts as missing and answers the default.
    EXPECT_EQ(D::SafeInt(d, "nul", -1), -1);
    EXPECT_EQ(D::SafeInt(d, "list", -1), 12);

    // Only the texts true and True mean true. The number 1 has the text form 1 and is therefore
    // false, even though the default here is true.
    EXPECT_FALSE(D::SafeBool(d, "b1", true));
    EXPECT_TRUE(D::SafeBool(d, "bt", false));
    EXPECT_TRUE(D::SafeBool(d, "bT", false));
    EXPECT_FALSE(D::SafeBool(d, "bU", true));
    EXPECT_TRUE(D::SafeBool(d, "bool", false));
    EXPECT_TRUE(D::SafeBool(d, "missing", true));

    EXPECT_EQ(D::SafeFloat(d, "fs", 9.0f), 0.0f);  // present but unreadable: the conversion's 0, not the default
    EXPECT_EQ(D::SafeFloat(d, "i3", 9.0f), 3.0f);
    EXPECT_EQ(D::SafeFloat(d, "f25", 9.0f), 2.5f);
    EXPECT_EQ(D::SafeFloat(d, "n", 9.0f), 42.0f);
    EXPECT_EQ(D::SafeFloat(d, "missing", 9.0f), 9.0f);

    EXPECT_EQ(D::SafeLong(d, "big", 0), 123456789012);
    EXPECT_EQ(D::SafeLong(d, "i3", 0), 3);
    EXPECT_EQ(D::SafeLong(d, "sf", 0), 15);
    EXPECT_EQ(D::SafeLong(d, "missing", -7), -7);

    EXPECT_EQ(D::SafeString(d, "s5"), "5");
    EXPECT_EQ(D::SafeString(d, "st"), "True");
    EXPECT_EQ(D::SafeString(d, "sf"), "1.5");
    EXPECT_EQ(D::SafeString(d, "tiny"), "1E-05");
    EXPECT_EQ(D::SafeString(d, "list"), "[1,2]");
    EXPECT_EQ(D::SafeString(d, "missing"), "");
    EXPECT_EQ(D::SafeString(d, "missing", "dflt"), "dflt");
    EXPECT_EQ(D::SafeString(d, "nul", "dflt"), "dflt");

    EXPECT_EQ(D::SafeObject(d, "obj"), JsonValue(JsonObject{{"k", JsonValue(1)}}));
    // The answer is a reference to the member inside the document, not a copy, so it is good only
    // as long as the document is neither changed nor destroyed.
    EXPECT_EQ(&D::SafeObject(d, "obj"), d.AsObject().Find("obj"));
    // Despite the name, a member of another kind is handed back as it is.
    EXPECT_EQ(D::SafeObject(d, "f25"), JsonValue(2.5f));
    EXPECT_TRUE(D::SafeObject(d, "missing").IsNull());
}

TEST(JsonAccessors, AbsentOrNonObjectSourcesAnswerTheDefaults) {
    const JsonValue array = Parse("[1,2]");
    const JsonValue absent;
    const JsonValue* none = nullptr;
    // An array is not searched by position: the key "0" finds nothing and the default is answered.
    EXPECT_EQ(D::SafeInt(array, "0", 5), 5);
    EXPECT_EQ(D::SafeInt(absent, "a", 5), 5);
    EXPECT_EQ(D::SafeInt(none, "a", 5), 5);
    EXPECT_EQ(D::SafeInt(nullptr, "a", 5), 5);
    EXPECT_EQ(D::SafeString(none, "a", "d"), "d");
    EXPECT_TRUE(D::SafeObject(none, "a").IsNull());
    EXPECT_EQ(D::SafeIntList(none, "a", {4}), std::vector<int32_t>{4});
    // The object form and a pointer to a value work the same way.
    const JsonValue d = Parse(R"({"a":7})");
    EXPECT_EQ(D::SafeInt(d.AsObject(), "a", 0), 7);
    EXPECT_EQ(D::SafeInt(&d, "a", 0), 7);
}

TEST(JsonAccessors, IntLists) {
    const JsonValue d = Parse(R"({"l":[1,"2",2.5,null,true,"x-3"],"e":[],"n":5,"s":"1,2"})");
    // Each element is converted on its own and keeps its slot, so null and true become 0 instead
    // of being skipped, and "x-3" gives -3.
    EXPECT_EQ(D::SafeIntList(d, "l"), (std::vector<int32_t>{1, 2, 25, 0, 0, -3}));
    // An empty list answers the default just as a member that is no list does, so a caller that
    // passes a default cannot tell the two apart. A text such as "1,2" is not split into numbers.
    EXPECT_EQ(D::SafeIntList(d, "e", {9}), std::vector<int32_t>{9});
    EXPECT_EQ(D::SafeIntList(d, "n", {9}), std::vector<int32_t>{9});
    EXPECT_EQ(D::SafeIntList(d, "s", {9}), std::vector<int32_t>{9});
    EXPECT_TRUE(D::SafeIntList(d, "missing").empty());
}

// [SECTION] The tree

TEST(JsonObject, AddSetFindRemoveAcrossTheIndexThreshold) {
    JsonObject o;
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(o.Add(test::Numbered("k", i), JsonValue(i)));
    // Add leaves an existing member alone and reports false; the 17 found below shows that the
    // first value stayed. Set is the call that replaces, without changing the size.
    EXPECT_FALSE(o.Add("k17", JsonValue(0)));
    EXPECT_FALSE(o.Add("k0", JsonValue(0)));  // the first member as well
    // A one-member object runs the same refusal at the smallest size, beside the 200 members
    // above.
    JsonObject small;
    ASSERT_TRUE(small.Add("a", JsonValue(1)));
    EXPECT_FALSE(small.Add("a", JsonValue(2)));
    EXPECT_EQ(small.size(), 1u);
    EXPECT_EQ(o.Find("k17")->AsInt(), 17);
    o.Set("k17", JsonValue("x"));
    EXPECT_EQ(o.Find("k17")->AsString(), "x");
    EXPECT_EQ(o.size(), 200u);
    EXPECT_TRUE(o.Remove("k0"));
    EXPECT_FALSE(o.Remove("k0"));
    EXPECT_EQ(o.Find("k0"), nullptr);
    EXPECT_EQ(o.begin()->first, "k1");
    // Removing the first member shifts the position of the rest, so each one is looked up again to
    // show that lookups still follow.
    for (int i = 1; i < 200; ++i) ASSERT_NE(o.Find("k" + std::to_string(i)), nullptr) << i;
    // Indexing with a missing key adds it at the end, behind the older members.
    o["new"] = JsonValue(true);
    EXPECT_EQ((o.end() - 1)->first, "new");
    const JsonObject copy = o;
    EXPECT_EQ(copy, o);
    EXPECT_EQ(copy.Find("k150")->AsInt(), 150);
    while (o.size() > 3) o.Remove(o.begin()->first);
    // Removing from the front until three are left keeps the newest: k198, k199 and new. This
    // takes the object back down through the sizes it grew through.
    EXPECT_NE(o.Find("new"), nullptr);
    EXPECT_EQ(o.Find("k150"), nullptr);
}

TEST(JsonValueTest, KindsAndTextForms) {
    // The kind follows the value and not the C++ type: an int64_t of 5 is a plain integer, while a
    // uint32_t of 4000000000 exceeds 2147483647 and becomes a long.
    EXPECT_TRUE(JsonValue(int64_t{5}).IsInt());  // in range: a plain integer
    EXPECT_TRUE(JsonValue(uint32_t{4000000000u}).IsLong());
    EXPECT_TRUE(JsonValue(uint16_t{65535}).IsInt());
    EXPECT_EQ(JsonValue(7).AsLong(), 7);
    // The As accessors do not convert between texts and numbers: asked for the wrong kind they
    // answer 0, an empty text or an empty array. ToString does convert, so a number read with
    // AsString is empty but has a ToString form.
    EXPECT_EQ(JsonValue("x").AsInt(), 0);
    EXPECT_EQ(JsonValue(1).AsString(), "");
    EXPECT_TRUE(JsonValue(1).AsArray().empty());
    EXPECT_EQ(JsonValue().ToString(), "");
    // ToString gives a bool a capital letter, unlike the JSON words; an array or object gives its
    // compact JSON.
    EXPECT_EQ(JsonValue(false).ToString(), "False");
    EXPECT_EQ(JsonValue(2.5f).ToString(), "2.5");
    EXPECT_EQ(JsonValue(1e21f).ToString(), "1E+21");
    EXPECT_EQ(JsonValue(JsonObject{{"a", JsonValue(1)}}).ToString(), R"({"a":1})");
}

}  // namespace
}  // namespace zb
