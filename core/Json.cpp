// The JSON reader, the writer and the safe accessors. The reader works on the UTF-8 bytes of the text: every
// structural character is ASCII, and texts are checked as they are copied (a byte that starts no valid sequence
// becomes U+FFFD), so what it answers is always valid for the writer.
#include "core/Json.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

#include "core/Utf16.h"
#include "core/Utils.h"

namespace zb {

namespace {

using TOKEN = Json::Parser::TOKEN;

// Per byte: white space, word break, bytes that the reader's copy of a text must stop at, and bytes that the
// writer does not write as themselves.
enum : uint8_t { White = 1, Break = 2, TextStop = 4, Escaped = 8 };

struct ByteClasses {
    uint8_t table[256] = {};
    constexpr ByteClasses() {
        for (char c : std::string_view(" \t\n\r")) table[static_cast<unsigned char>(c)] |= White | Break;
        for (char c : std::string_view("\"{}[],:")) table[static_cast<unsigned char>(c)] |= Break;
        table[static_cast<unsigned char>('"')] |= TextStop;
        table[static_cast<unsigned char>('\\')] |= TextStop;
        for (int b = 0x80; b < 0x100; ++b) table[b] |= TextStop | Escaped;
        for (int b = 0; b < 0x20; ++b) table[b] |= Escaped;
        table[0x7F] |= Escaped;
        table[static_cast<unsigned char>('"')] |= Escaped;
        table[static_cast<unsigned char>('\\')] |= Escaped;
    }
};
constexpr ByteClasses Classes;

inline bool Is(unsigned char b, uint8_t cls) {
    return (Classes.table[b] & cls) != 0;
}

int HexDigit(char32_t unit) {
    if (unit >= '0' && unit <= '9') return static_cast<int>(unit - '0');
    if (unit >= 'a' && unit <= 'f') return static_cast<int>(unit - 'a' + 10);
    if (unit >= 'A' && unit <= 'F') return static_cast<int>(unit - 'A' + 10);
    return 0;
}

bool IsSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// The common float words ("-12.375", "1.5E+07") converted without a library call. With at most 15 digits and a
// power of ten up to 22 both factors are exact doubles, so the one rounding of the product or quotient followed by
// the rounding to float gives the correctly rounded float (53 >= 2 x 24 + 2 bits), the same as Utils::ParseFloat.
// Anything else answers false and goes to Utils::ParseFloat.
bool PlainFloat(std::string_view word, float& out) {
    static constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = 0;
    const size_t n = word.size();
    const bool negative = n > 0 && word[0] == '-';
    if (negative) ++i;
    uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    const size_t intStart = i;
    while (i < n && word[i] >= '0' && word[i] <= '9') {
        mantissa = mantissa * 10 + static_cast<uint64_t>(word[i] - '0');
        ++digits;
        ++i;
    }
    if (i == intStart) return false;
    if (i < n && word[i] == '.') {
        ++i;
        const size_t fracStart = i;
        while (i < n && word[i] >= '0' && word[i] <= '9') {
            mantissa = mantissa * 10 + static_cast<uint64_t>(word[i] - '0');
            ++digits;
            ++fraction;
            ++i;
        }
        if (i == fracStart) return false;
    }
    int exponent = 0;
    if (i < n && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (word[i] == '+' || word[i] == '-')) expNegative = word[i++] == '-';
        const size_t expStart = i;
        while (i < n && word[i] >= '0' && word[i] <= '9' && i - expStart < 4)
            exponent = exponent * 10 + (word[i++] - '0');
        if (i == expStart) return false;
        if (expNegative) exponent = -exponent;
    }
    if (i != n || digits > 15) return false;
    const int k = exponent - fraction;
    if (k < -22 || k > 22) return false;
    const double m = static_cast<double>(mantissa);
    const double v = k >= 0 ? m * Pow10[k] : m / Pow10[-k];
    if (v > 3.4028234663852886e38) return false;  // beyond the float range: the library decides
    out = static_cast<float>(negative ? -v : v);
    return true;
}

}  // namespace

// [SECTION] Reading

namespace {

// A cheap mix of a key's length and three of its bytes, which both the place of its value and its mark in an
// object's set of keys are taken from.
uint32_t KeyMix(std::string_view key) {
    uint32_t mix = static_cast<uint32_t>(key.size()) * 0x9E3779B1u;
    if (!key.empty()) {
        mix += static_cast<unsigned char>(key[0]) * 0x85EBCA6Bu + static_cast<unsigned char>(key.back()) * 0xC2B2AE35u +
               static_cast<unsigned char>(key[key.size() / 2]) * 0x27D4EB2Fu;
    }
    return mix;
}

// The place of a member's value: its depth and its key's mix.
uint32_t KeyContext(int depth, uint32_t keyMix) {
    const uint32_t h = keyMix + static_cast<uint32_t>(depth) * 0x165667B1u;
    return h ^ (h >> 16);
}

// The place of an array's elements.
uint32_t ElementContext(uint32_t array) {
    const uint32_t h = (array + 0x7F4A7C15u) * 0x9E3779B1u;
    return h ^ (h >> 16);
}

// A container is reserved at most at this size from what came before (and never beyond what the rest of the text
// can hold), so that crafted input cannot make deep nesting reserve much; larger ones grow as usual.
constexpr uint32_t MostReserved = 256;

}  // namespace

Json::Parser::Parser(std::string_view text) : json(text) {}

Json::Parser::~Parser() = default;

JsonValue Json::Deserialize(std::string_view json) {
    Parser parser(json);
    return parser.ParseValue();
}

void Json::Parser::Fail(const std::string& message) const {
    throw JsonException("JSON: " + message + " at position " + std::to_string(json.pos), json.pos);
}

template <class Items>
void Json::Parser::ReserveFor(Items& items, uint32_t context) const {
    const size_t expected = std::min<size_t>(lastSize_[context % Contexts], (json.len - json.pos) / 2 + 1);
    if (expected > 1) items.reserve(expected);
}

// Records the size for the next container in the same place, and gives back room that a guess left unused.
template <class Items>
void Json::Parser::Finished(Items& items, uint32_t context) {
    const size_t size = items.size();
    lastSize_[context % Contexts] = static_cast<uint32_t>(std::min<size_t>(size, MostReserved));
    if (items.capacity() - size > size / 2 + 2) items.shrink_to_fit();
}

std::string_view Json::Parser::NextWord() {
    const size_t start = json.pos;
    while (json.pos < json.len && !Is(static_cast<unsigned char>(json.str[json.pos]), Break)) ++json.pos;
    return json.str.substr(start, json.pos - start);
}

Json::Parser::TOKEN Json::Parser::NextToken() {
    EatWhitespace();
    if (json.pos >= json.len) return TOKEN::NONE;
    switch (json.str[json.pos]) {
        case '{':
            return TOKEN::CURLY_OPEN;
        case '}':
            ++json.pos;
            return TOKEN::CURLY_CLOSE;
        case '[':
            return TOKEN::SQUARED_OPEN;
        case ']':
            ++json.pos;
            return TOKEN::SQUARED_CLOSE;
        case ',':
            ++json.pos;
            return TOKEN::COMMA;
        case '"':
            return TOKEN::STRING;
        case ':':
            return TOKEN::COLON;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return TOKEN::NUMBER;
        default:
            break;
    }
    const std::string_view word = NextWord();
    if (word == "true") return TOKEN::TRUE;
    if (word == "false") return TOKEN::FALSE;
    if (word == "null") return TOKEN::NULL_;
    return TOKEN::NONE;
}

JsonValue Json::Parser::ParseValue() {
    JsonValue value;
    EatWhitespace();
    if (json.pos < json.len) ParseAt(value, 0);
    return value;
}

// Reads the value whose first byte is at the current position (white space skipped, not at the end) into `out`,
// which is absent on entry. A byte that starts no value gives absent, consuming it as its token does (a closing
// bracket or a comma; a colon stays). Answers false only for a word other than true, false and null.
bool Json::Parser::ParseAt(JsonValue& out, int depth) {
    switch (json.str[json.pos]) {
        case '{':
            ParseObject(out, depth);
            return true;
        case '[':
            ParseArray(out, depth);
            return true;
        case '"':
            ParseStringValue(out);
            return true;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            ParseNumber(out);
            return true;
        case '}':
        case ']':
        case ',':
            ++json.pos;
            return true;
        case ':':
            return true;
        default:
            return ParseWord(out);
    }
}

// true, false and null; false for any other word (consumed all the same).
bool Json::Parser::ParseWord(JsonValue& out) {
    const std::string_view word = NextWord();
    if (word == "true") {
        out = JsonValue(true);
    } else if (word == "false") {
        out = JsonValue(false);
    } else if (word != "null") {
        return false;
    }
    return true;
}

// Skips white space and any run of commas; false at the end of the text.
bool Json::Parser::SkipSeparators() {
    const char* const s = json.str.data();
    size_t pos = json.pos;
    while (pos < json.len && (s[pos] == ',' || IsWhite(s[pos]))) ++pos;
    json.pos = pos;
    return pos < json.len;
}

namespace {

// Objects with fewer members are searched member by member; larger ones keep an index of their keys.
constexpr size_t IndexFrom = 24;

// Marks the key of a small object's newest member in `seen` (one bit of 128 per key, picked from its mix) and
// answers whether that bit was already set: only then can the key repeat.
inline bool MaybeSeen(uint32_t keyMix, uint64_t (&seen)[2]) {
    const uint32_t mix = (keyMix ^ (keyMix >> 15)) * 0x2C1B3C6Du;
    const unsigned mark = mix >> 25;  // 0..127
    uint64_t& word = seen[mark >> 6];
    const uint64_t bit = uint64_t{1} << (mark & 63);
    const bool maybe = (word & bit) != 0;
    word |= bit;
    return maybe;
}

}  // namespace

// Whether the key of the last member repeats one of the members before it. Small objects are searched member by
// member (only for a key whose mark was already set); larger ones keep an open-addressing index of member offsets
// in `index`.
bool Json::Parser::IsRepeatedKey(const JsonObject::Members& members, std::vector<uint32_t>& index) const {
    const std::string_view key = members.back().first;
    const size_t count = members.size() - 1;
    if (count < IndexFrom) {
        for (size_t i = 0; i < count; ++i) {
            const std::string& k = members[i].first;
            if (k.size() == key.size() &&
                (key.empty() || (k[0] == key[0] && std::memcmp(k.data(), key.data(), key.size()) == 0)))
                return true;
        }
        return false;
    }
    const auto hashOf = [](std::string_view k) { return std::hash<std::string_view>{}(k); };
    const auto insert = [&](uint32_t offset, size_t hash) {
        const size_t mask = index.size() - 1;
        size_t slot = hash & mask;
        while (index[slot] != 0) slot = (slot + 1) & mask;
        index[slot] = offset + 1;
    };
    if (index.size() < count * 2 + 2) {
        size_t capacity = 64;
        while (capacity < count * 4) capacity *= 2;
        index.assign(capacity, 0);
        for (size_t i = 0; i < count; ++i) insert(static_cast<uint32_t>(i), hashOf(members[i].first));
    }
    const size_t hash = hashOf(key);
    const size_t mask = index.size() - 1;
    for (size_t slot = hash & mask; index[slot] != 0; slot = (slot + 1) & mask) {
        if (members[index[slot] - 1].first == key) return true;
    }
    insert(static_cast<uint32_t>(count), hash);
    return false;
}

// The object is built in `out` as it is read; an abandoned one leaves `out` absent.
bool Json::Parser::ParseObject(JsonValue& out, int depth) {
    if (depth >= MAX_DEPTH) Fail("nesting deeper than " + std::to_string(MAX_DEPTH));
    ++json.pos;  // the {
    const uint32_t context = context_;
    JsonObject& object = out.SetObject();
    JsonObject::Members& members = object.members_;
    ReserveFor(members, context);
    const auto abandon = [&out] {
        out = JsonValue();
        return false;
    };
    std::vector<uint32_t> index;
    uint64_t seen[2] = {0, 0};
    for (;;) {
        if (!SkipSeparators()) return abandon();
        const char c = json.str[json.pos];
        if (c == '}') {
            ++json.pos;
            Finished(members, context);
            object.MembersRead();
            return true;
        }
        // The member is made with its key, and its value read in place: nothing else is added to this object
        // meanwhile.
        JsonObject::Member* made = nullptr;
        if (c == '"') {
            const size_t start = json.pos + 1;
            const size_t stop = TextStopFrom(start);
            if (stop < json.len && json.str[stop] == '"') {
                // No escape: one copy.
                made = &members.emplace_back(std::piecewise_construct,
                                             std::forward_as_tuple(json.str.data() + start, stop - start),
                                             std::forward_as_tuple());
                json.pos = stop + 1;
            } else {
                std::string key;
                if (!ParseString(key)) return abandon();
                made = &members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                                             std::forward_as_tuple());
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            JsonValue number;
            ParseNumber(number);
            made = &members.emplace_back(std::piecewise_construct, std::forward_as_tuple(number.ToString()),
                                         std::forward_as_tuple());
        } else if (c == '{' || c == '[') {
            // A structure cut short reads as absent like any other; a whole one is no key.
            JsonValue ignored;
            context_ = 0;
            if (!(c == '{' ? ParseObject(ignored, depth + 1) : ParseArray(ignored, depth + 1))) return abandon();
            Fail("an object or array where a key should stand");
        } else {
            // A word other than true, false and null abandons the object; anything else here is no key.
            if (NextToken() == TOKEN::NONE) return abandon();
            Fail("no key can be read");
        }
        JsonObject::Member& member = *made;

        EatWhitespace();
        if (json.pos >= json.len || json.str[json.pos] != ':') {
            NextToken();  // consumed as a token would be, so that an enclosing structure goes on after it
            return abandon();
        }
        ++json.pos;  // the :
        EatWhitespace();
        const uint32_t keyMix = KeyMix(member.first);
        if (json.pos < json.len) {
            context_ = KeyContext(depth, keyMix);
            ParseAt(member.second, depth + 1);
        }
        if ((members.size() > IndexFrom || MaybeSeen(keyMix, seen)) && IsRepeatedKey(members, index)) {
            Fail("the key \"" + members.back().first + "\" occurs twice");
        }
    }
}

// The array is built in `out` as it is read; an abandoned one leaves `out` absent.
bool Json::Parser::ParseArray(JsonValue& out, int depth) {
    if (depth >= MAX_DEPTH) Fail("nesting deeper than " + std::to_string(MAX_DEPTH));
    ++json.pos;  // the [
    const uint32_t context = context_;
    JsonArray& items = out.SetArray();
    ReserveFor(items, context);
    const uint32_t elements = ElementContext(context);
    for (;;) {
        if (!SkipSeparators()) break;
        switch (json.str[json.pos]) {
            case ':':
                out = JsonValue();
                return false;
            case '}':  // a } where an element should start: the array is malformed
                ++json.pos;
                out = JsonValue();
                return false;
            case ']':
                ++json.pos;
                Finished(items, context);
                return true;
            default:
                context_ = elements;
                if (!ParseAt(items.emplace_back(), depth + 1)) {
                    out = JsonValue();
                    return false;
                }
                break;
        }
    }
    out = JsonValue();
    return false;
}

// The offset of the first byte from `pos` on that a text's copy must stop at (a quote, a backslash or a byte of
// 0x80 and above), or `len`.
size_t Json::Parser::TextStopFrom(size_t pos) const {
    const char* const s = json.str.data();
    const size_t len = json.len;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (pos + 16 <= len) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + pos));
        // The sign bit marks the bytes of 0x80 and above.
        const __m128i stops =
            _mm_or_si128(bytes, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        const int mask = _mm_movemask_epi8(stops);
        if (mask != 0) return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        pos += 16;
    }
#endif
    while (pos < len && !Is(static_cast<unsigned char>(s[pos]), TextStop)) ++pos;
    return pos;
}

// A text value into `out` (absent on entry); it stays absent when the closing quote is missing.
void Json::Parser::ParseStringValue(JsonValue& out) {
    const size_t start = json.pos + 1;
    const size_t stop = TextStopFrom(start);
    if (stop < json.len && json.str[stop] == '"') {
        // The common text: no escape and nothing to check, copied in one piece.
        out.SetString(json.str.data() + start, stop - start);
        json.pos = stop + 1;
        return;
    }
    std::string text;
    if (ParseString(text)) out.SetString() = std::move(text);
}

// A text after its opening quote into `out`: runs of plain characters copied whole, a character of more than one
// byte and an escape each by their own phase. False when the closing quote is missing.
bool Json::Parser::ParseString(std::string& out) {
    const char* const s = json.str.data();
    const size_t len = json.len;
    size_t pos = json.pos + 1;  // the opening quote
    for (;;) {
        const size_t run = pos;
        pos = TextStopFrom(pos);
        out.append(s + run, pos - run);
        if (pos >= len) {
            json.pos = pos;
            return false;
        }
        const auto b = static_cast<unsigned char>(s[pos]);
        if (b == '"') {
            json.pos = pos + 1;
            return true;
        }
        if (b >= 0x80) {
            ParseNonAscii(out, pos);
        } else if (!ParseEscape(out, pos)) {
            json.pos = pos;
            return false;
        }
    }
}

// A character of more than one byte: kept as written, except that a lone surrogate becomes its unit and a byte
// that starts no character becomes the replacement character.
void Json::Parser::ParseNonAscii(std::string& out, size_t& pos) {
    const size_t start = pos;
    const char32_t cp = Utf16::DecodeNext(json.str, pos);
    if (IsSurrogate(cp)) {
        Utf16::AppendUnit(out, static_cast<char16_t>(cp));
    } else if (cp == 0xFFFD && pos - start == 1) {
        Utf16::AppendCodePoint(out, 0xFFFD);
    } else {
        out.append(json.str.data() + start, pos - start);
    }
}

// The escape at the backslash at `pos`; false when the text ends after the backslash.
bool Json::Parser::ParseEscape(std::string& out, size_t& pos) {
    ++pos;
    if (pos >= json.len) return false;
    const auto e = static_cast<unsigned char>(json.str[pos]);
    switch (e) {
        case '"':
        case '\\':
        case '/':
            out += static_cast<char>(e);
            ++pos;
            break;
        case 'b':
            out += '\b';
            ++pos;
            break;
        case 'f':
            out += '\f';
            ++pos;
            break;
        case 'n':
            out += '\n';
            ++pos;
            break;
        case 'r':
            out += '\r';
            ++pos;
            break;
        case 't':
            out += '\t';
            ++pos;
            break;
        case 'u':
        case 'U':
            ++pos;
            ParseUnicodeEscape(out, pos, e);
            break;
        default: {
            // Any other escaped unit is dropped with its backslash (the second half of a four-byte sequence
            // is a unit of its own and stays).
            const char32_t cp = e < 0x80 ? (++pos, e) : Utf16::DecodeNext(json.str, pos);
            if (cp >= 0x10000) Utf16::AppendUnit(out, static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            break;
        }
    }
    return true;
}

// The next 4 (\u) or 8 (\U) UTF-16 code units, fewer at the end of the text; a unit that is no hex digit counts
// as 0. A four-byte sequence is two units: when only its first fits, the second one stands for itself after the
// escape.
void Json::Parser::ParseUnicodeEscape(std::string& out, size_t& pos, unsigned char kind) {
    const int want = kind == 'u' ? 4 : 8;
    uint32_t value = 0;
    int taken = 0;
    int leftover = -1;
    while (taken < want && pos < json.len) {
        const char32_t cp = Utf16::DecodeNext(json.str, pos);
        if (cp >= 0x10000) {
            value = value * 16;
            ++taken;
            if (taken < want) {
                value = value * 16;
                ++taken;
            } else {
                leftover = static_cast<int>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            }
        } else {
            value = value * 16 + static_cast<uint32_t>(HexDigit(cp));
            ++taken;
        }
    }
    if (kind == 'u') {
        Utf16::AppendUnit(out, static_cast<char16_t>(value & 0xFFFF));
    } else {
        if (value > 0x10FFFF || IsSurrogate(value)) {
            json.pos = pos;
            Fail("\\U escape of an invalid code point");
        }
        Utf16::AppendCodePoint(out, value);
    }
    if (leftover >= 0) Utf16::AppendUnit(out, static_cast<char16_t>(leftover));
}

// A number into `out` (absent on entry). Plain integers and plain decimals are read here in one pass; any other
// word goes to ParseNumberWord.
void Json::Parser::ParseNumber(JsonValue& out) {
    const char* const s = json.str.data();
    const size_t len = json.len;
    size_t pos = json.pos;
    const bool negative = s[pos] == '-';
    if (negative) ++pos;
    const size_t digitsStart = pos;
    uint64_t value = 0;
    unsigned digit = 0;
    while (pos < len && (digit = static_cast<unsigned char>(s[pos]) - unsigned{'0'}) < 10) {
        value = value * 10 + digit;
        ++pos;
    }
    if (pos >= len || Is(static_cast<unsigned char>(s[pos]), Break)) {
        json.pos = pos;
        // Integers outside the 32-bit range stay 64-bit, so a long written by the writer reads back unchanged.
        out.SetWhole(static_cast<int64_t>(negative ? 0 - value : value));
        return;
    }
    if (s[pos] == '.' && pos > digitsStart) {
        const size_t point = pos++;
        while (pos < len && (digit = static_cast<unsigned char>(s[pos]) - unsigned{'0'}) < 10) {
            value = value * 10 + digit;
            ++pos;
        }
        const size_t fraction = pos - point - 1;
        // As in PlainFloat: at most 15 digits and a power of ten that is an exact double round correctly.
        if ((pos >= len || Is(static_cast<unsigned char>(s[pos]), Break)) && fraction > 0 &&
            pos - digitsStart - 1 <= 15) {
            static constexpr double Pow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double v = static_cast<double>(value) / Pow10[fraction];
            json.pos = pos;
            out.SetFloat(static_cast<float>(negative ? -v : v));
            return;
        }
    }
    ParseNumberWord(out);
}

// Any other number word: one pass finds whether it is a float and, if not, makes the value by the walk of
// Utils::ParseLong: every digit accumulates with wrap-around, a minus sign anywhere negates, the rest is skipped.
void Json::Parser::ParseNumberWord(JsonValue& out) {
    const char* const s = json.str.data();
    const size_t len = json.len;
    const size_t start = json.pos;
    uint64_t value = 0;
    bool negated = false;
    bool isFloat = false;
    size_t pos = start;
    for (; pos < len; ++pos) {
        const auto c = static_cast<unsigned char>(s[pos]);
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        } else if (Is(c, Break)) {
            break;
        } else if (c == '-') {
            negated = true;
        } else if (c == '.' || c == 'e' || c == 'E') {
            isFloat = true;
        }
    }
    json.pos = pos;
    if (isFloat) {
        const std::string_view word = json.str.substr(start, pos - start);
        float f;
        out.SetFloat(PlainFloat(word, f) ? f : Utils::ParseFloat(word));
        return;
    }
    out.SetWhole(static_cast<int64_t>(negated ? 0 - value : value));
}

// [SECTION] Writing

namespace {

// The text of one UTF-16 code unit inside a JSON text, written at `p` (at most 6 bytes).
void WriteUnit(char*& p, char16_t unit) {
    static constexpr char Hex[] = "0123456789abcdef";
    char escape = 0;
    switch (unit) {
        case '"':
            escape = '"';
            break;
        case '\\':
            escape = '\\';
            break;
        case 0x08:
            escape = 'b';
            break;
        case 0x09:
            escape = 't';
            break;
        case 0x0A:
            escape = 'n';
            break;
        case 0x0C:
            escape = 'f';
            break;
        case 0x0D:
            escape = 'r';
            break;
        default:
            break;
    }
    if (escape != 0) {
        *p++ = '\\';
        *p++ = escape;
    } else if (unit >= 0x20 && unit <= 0x7E) {
        *p++ = static_cast<char>(unit);
    } else {
        // The same text as "%04x" gives.
        *p++ = '\\';
        *p++ = 'u';
        *p++ = Hex[(unit >> 12) & 0xF];
        *p++ = Hex[(unit >> 8) & 0xF];
        *p++ = Hex[(unit >> 4) & 0xF];
        *p++ = Hex[unit & 0xF];
    }
}

#if defined(__SSE2__)
// One bit for each of the 16 bytes that the writer does not write as itself.
inline unsigned EscapedMask(__m128i bytes) {
    // Signed, the bytes below 0x20 and those of 0x80 and above are both less than the space.
    const __m128i escaped = _mm_or_si128(
        _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F))),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
    return static_cast<unsigned>(_mm_movemask_epi8(escaped));
}
#endif

// Decimal digits, two at a time from the last.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int DigitCount(uint64_t v) {
    static constexpr uint64_t Pow10[] = {1u,
                                         10u,
                                         100u,
                                         1000u,
                                         10000u,
                                         100000u,
                                         1000000u,
                                         10000000u,
                                         100000000u,
                                         1000000000u,
                                         10000000000u,
                                         100000000000u,
                                         1000000000000u,
                                         10000000000000u,
                                         100000000000000u,
                                         1000000000000000u,
                                         10000000000000000u,
                                         100000000000000000u,
                                         1000000000000000000u,
                                         10000000000000000000u};
    // floor(log10 v) from floor(log2 v), corrected by one comparison (0 has one digit, as 1 has).
    v |= 1;
    const int log2 = 63 - __builtin_clzll(v);
    const int guess = (log2 + 1) * 1233 >> 12;
    return guess - (v < Pow10[guess]) + 1;
}

// Writes JSON text straight into the builder's storage: room is made in large steps, the text is written through a
// pointer, and the builder is cut to the written length when the writer goes. Texts are copied 16 bytes at a time,
// so the room asked for them leaves 16 bytes to spare.
class TextWriter {
  public:
    explicit TextWriter(std::string& out) : out_(out) {
        const size_t used = out_.size();
        out_.resize(used + 64);
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    ~TextWriter() { out_.resize(static_cast<size_t>(p_ - out_.data())); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void Value(const JsonValue& value) {
        switch (value.kind()) {
            case JsonValue::Kind::Null:
                Raw("null", 4);
                return;
            case JsonValue::Kind::Bool:
                if (value.AsBool()) {
                    Raw("true", 4);
                } else {
                    Raw("false", 5);
                }
                return;
            case JsonValue::Kind::Int:
                Whole(value.AsInt());
                return;
            case JsonValue::Kind::Long:
                Whole(value.AsLong());
                return;
            case JsonValue::Kind::Float: {
                // Not-a-number and the infinities have no JSON form; they are written as absent.
                const float f = value.AsFloat();
                if (!std::isfinite(f)) {
                    Raw("null", 4);
                    return;
                }
                Room(32);
                p_ = WriteFloatText(p_, f);
                return;
            }
            case JsonValue::Kind::String:
                Text(value.AsString());
                return;
            case JsonValue::Kind::Array: {
                const JsonArray& items = value.AsArray();
                Room(2);
                *p_++ = '[';
                for (size_t i = 0; i < items.size(); ++i) {
                    if (i > 0) Char(',');
                    Value(items[i]);
                }
                Char(']');
                return;
            }
            case JsonValue::Kind::Object:
                Object(value.AsObject());
                return;
        }
    }

    void Object(const JsonObject& object) {
        Room(2);
        *p_++ = '{';
        bool first = true;
        for (const auto& [key, item] : object) {
            if (!first) Char(',');
            first = false;
            Text(key);
            Char(':');
            Value(item);
        }
        Char('}');
    }

    // A std::string's storage can always be read 16 bytes from its start (its in-place buffer is 16 bytes, and a
    // text outside it has room for 15 characters at least), so a short one is looked at in one piece.
    void Text(const std::string& str) { Text(str, str.capacity() + 1 >= 16); }

    void Text(std::string_view str, bool padded = false) {
        const char* const s = str.data();
        const size_t len = str.size();
        Room(len + 2 + 16);
        char* p = p_;
        *p++ = '"';
        size_t pos = 0;
#if defined(__SSE2__)
        if (padded && len < 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes);
            // The bytes past the end stop the run as well.
            pos = static_cast<size_t>(__builtin_ctz(EscapedMask(bytes) | (0xFFFFu << len)));
            p += pos;
        }
#else
        (void)padded;
#endif
        while (pos < len) {
            pos = CopyPlain(s, pos, len, p);
            if (pos >= len) break;
            // An escape takes at most 12 bytes (a pair of \u escapes), and the rest of the text its own room.
            p_ = p;
            Room(12 + (len - pos) + 1 + 16);
            p = p_;
            if (static_cast<unsigned char>(s[pos]) < 0x80) {
                WriteUnit(p, static_cast<unsigned char>(s[pos++]));
                continue;
            }
            const char32_t cp = Utf16::DecodeNext(str, pos);
            if (cp >= 0x10000) {
                WriteUnit(p, static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
                WriteUnit(p, static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            } else {
                WriteUnit(p, static_cast<char16_t>(cp));
            }
        }
        *p++ = '"';
        p_ = p;
    }

  private:
    // Copies the bytes of s from `pos` up to the first one to escape (or the end) to `p`, writing up to 16 bytes
    // beyond them; answers where it stopped.
    static size_t CopyPlain(const char* s, size_t pos, size_t len, char*& p) {
        const size_t run = pos;
#if defined(__SSE2__)
        while (pos + 16 <= len) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + pos));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes);
            const unsigned mask = EscapedMask(bytes);
            if (mask != 0) {
                const auto k = static_cast<size_t>(__builtin_ctz(mask));
                p += k;
                return pos + k;
            }
            p += 16;
            pos += 16;
        }
        if (pos < len && len >= run + 16) {
            // The last 16 bytes, in one piece: those before `pos` were copied in this run already, and are copied
            // again to the same place.
            const size_t rest = len - pos;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + len - 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p - (16 - rest)), bytes);
            const unsigned mask = EscapedMask(bytes) >> (16 - rest);
            const size_t k = mask != 0 ? static_cast<size_t>(__builtin_ctz(mask)) : rest;
            p += k;
            return pos + k;
        }
#endif
        while (pos < len && !Is(static_cast<unsigned char>(s[pos]), Escaped)) *p++ = s[pos++];
        return pos;
    }

    void Room(size_t bytes) {
        if (static_cast<size_t>(end_ - p_) >= bytes) return;
        const size_t used = static_cast<size_t>(p_ - out_.data());
        out_.resize(std::max(out_.size() * 2, used + bytes));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    void Char(char c) {
        Room(1);
        *p_++ = c;
    }
    void Raw(const char* text, size_t n) {
        Room(n);
        std::memcpy(p_, text, n);
        p_ += n;
    }
    // Decimal digits, with a minus sign before a negative value.
    void Whole(int64_t value) {
        Room(20);
        uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        if (value < 0) *p_++ = '-';
        char* const end = p_ + DigitCount(v);
        char* d = end;
        while (v >= 100) {
            d -= 2;
            std::memcpy(d, DigitPairs + v % 100 * 2, 2);
            v /= 100;
        }
        if (v >= 10) {
            d -= 2;
            std::memcpy(d, DigitPairs + v * 2, 2);
        } else {
            *--d = static_cast<char>('0' + v);
        }
        p_ = end;
    }

    std::string& out_;
    char* p_;
    char* end_;
};

}  // namespace

namespace json_detail {

void AppendUnitText(std::string& builder, char16_t unit) {
    char text[6];
    char* p = text;
    WriteUnit(p, unit);
    builder.append(text, static_cast<size_t>(p - text));
}

}  // namespace json_detail

void Json::Serializer::SerializeString(std::string_view str) {
    TextWriter(builder).Text(str);
}

void Json::Serializer::SerializeValue(const JsonObject& value) {
    TextWriter(builder).Object(value);
}

void Json::Serializer::SerializeValue(const JsonValue& value) {
    TextWriter(builder).Value(value);
}

// [SECTION] Safe accessors

const JsonValue* Json::Deserializer::Source::Lookup(std::string_view param) const {
    if (!obj_) return nullptr;
    const JsonValue* v = obj_->Find(param);
    return v && !v->IsNull() ? v : nullptr;
}

int32_t Json::Deserializer::SafeInt(Source des, std::string_view param, int32_t def) {
    try {
        const JsonValue* v = des.Lookup(param);
        if (!v) return def;
        if (v->IsInt()) return v->AsInt();
        return Utils::ParseInt(v->ToString());
    } catch (...) {
        return def;
    }
}

int64_t Json::Deserializer::SafeLong(Source des, std::string_view param, int64_t def) {
    try {
        const JsonValue* v = des.Lookup(param);
        if (!v) return def;
        if (v->IsLong() || v->IsInt()) return v->AsLong();
        return Utils::ParseLong(v->ToString());
    } catch (...) {
        return def;
    }
}

float Json::Deserializer::SafeFloat(Source des, std::string_view param, float def) {
    try {
        const JsonValue* v = des.Lookup(param);
        if (!v) return def;
        if (v->IsFloat()) return v->AsFloat();
        return Utils::ParseFloat(v->ToString());
    } catch (...) {
        return def;
    }
}

std::string Json::Deserializer::SafeString(Source des, std::string_view param, std::string_view def) {
    try {
        const JsonValue* v = des.Lookup(param);
        if (!v) return std::string(def);
        if (const std::string* s = v->GetString()) return *s;
        return v->ToString();
    } catch (...) {
        return std::string(def);
    }
}

bool Json::Deserializer::SafeBool(Source des, std::string_view param, bool def) {
    try {
        const JsonValue* v = des.Lookup(param);
        if (!v) return def;
        if (v->IsBool()) return v->AsBool();
        return Utils::ParseBool(v->ToString());
    } catch (...) {
        return def;
    }
}

const JsonValue& Json::Deserializer::SafeObject(Source des, std::string_view param) {
    const JsonValue* v = des.Lookup(param);
    return v ? *v : JsonValue::Absent();
}

std::vector<int32_t> Json::Deserializer::SafeIntList(Source des, std::string_view param,
                                                     const std::vector<int32_t>& def) {
    try {
        const JsonValue* v = des.Lookup(param);
        const JsonArray* array = v ? v->GetArray() : nullptr;
        if (!array || array->empty()) return def;
        std::vector<int32_t> list;
        list.reserve(array->size());
        for (const JsonValue& item : *array) {
            list.push_back(item.IsInt() ? item.AsInt() : item.IsNull() ? 0 : Utils::ParseInt(item.ToString()));
        }
        return list;
    } catch (...) {
        return def;
    }
}

}  // namespace zb
