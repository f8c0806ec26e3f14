// The debug log, parsing, number and text helpers, the Unix clock, the weighted picks and the debug dumps of Utils.
#include "core/Utils.h"

#include <charconv>
#include <climits>

#include "core/Utf16.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace zb {

namespace {

// ASCII digits only, whatever the locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsFloatBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Shared by ParseInt and ParseLong: digits accumulate with wrap-around, a minus sign anywhere negates.
template <typename U>
U ParseWrapping(std::string_view text) {
    // U is unsigned, so overflow wraps instead of being undefined: "4294967297" gives 1 in 32
    // bits. Other characters are skipped, not treated as the end of the number: "1.5" gives 15 and
    // "12-3" gives -123. A text without digits gives 0.
    U value = 0;
    bool negative = false;
    for (char c : text) {
        if (IsDigit(c)) {
            value = value * 10u + static_cast<U>(c - '0');
        } else if (c == '-') {
            negative = true;
        }
    }
    return negative ? static_cast<U>(0u - value) : value;
}

// Checks the plain decimal form (sign, digits with an optional point, optional exponent) and returns it without
// the surrounding blanks and without a leading "+", which std::from_chars does not take. Empty when not a number.
std::string_view DecimalCore(std::string_view text, bool& ok) {
    // Stays false on every early return; callers must test it before using the result.
    ok = false;
    size_t b = 0, e = text.size();
    while (b < e && IsFloatBlank(text[b])) ++b;
    while (e > b && IsFloatBlank(text[e - 1])) --e;
    text = text.substr(b, e - b);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t mantissaStart = i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits before and after the point are counted together, so "5." and ".5" pass while "." does
    // not. This also turns away "inf" and "nan", which std::from_chars would accept.
    if (digits == 0) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return {};
    }
    if (i != text.size()) return {};
    ok = true;
    // text[0] exists here because at least one digit was found. " +1.5e3 " comes back as "1.5e3",
    // while a minus sign stays in.
    return text[0] == '+' ? text.substr(mantissaStart) : text;
}

// Float to int with half-to-even rounding; NaN and values beyond the int range give the minimum, as the
// platform's conversion does, instead of undefined behaviour.
int32_t RoundHalfEvenToInt(float v) {
    const float r = std::nearbyint(v);
    // The upper bound is exclusive because 2147483647 has no exact float form. The test is written
    // as a negation so that NaN, which fails both comparisons, takes this branch as well.
    if (!(r >= -2147483648.0f && r < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(r);
}

int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return 0;
}

// The hex digit value of each UTF-16 code unit of the text (the platform counts and indexes texts in those units);
// a unit that is no hex digit gives 0.
std::vector<int> HexDigitsPerUnit(std::string_view text) {
    // Going by units and not bytes decides the length: a two-byte letter counts as one digit, and
    // a four-byte character as two.
    std::vector<int> digits;
    for (char16_t unit : Utf16::ToUnits(text)) digits.push_back(HexDigitValue(unit));
    return digits;
}

// Moves signed values into unsigned arithmetic, where overflow wraps instead of being undefined.
uint32_t Wrap(int32_t v) {
    return static_cast<uint32_t>(v);
}

}  // namespace

// =========================================================================================================
// [SECTION] Debug log
// =========================================================================================================

void Utils::DebugLog(LogText comment, std::span<const SprintfArg> Parameters) {
    if (comment.IsNull() || !debugLogEnabled) return;
    // Without parameters the text is logged as it stands, so a percent sign in it is not read as a
    // format.
    if (Parameters.empty()) {
        LogInfo(comment.View());
    } else {
        LogInfo(Sprintf::s(comment.View(), Parameters));
    }
}

void Utils::DebugException(std::string_view message, std::string_view stackTrace) {
    if (!debugLogEnabled) return;
    std::string line;
    line.reserve(message.size() + 2 + stackTrace.size());
    line.append(message).append("\r\n").append(stackTrace);
    DebugLog(line);
}

void Utils::DebugException(const std::exception& e) {
    // Tested here as well as in the overload below it, so that no stack trace is collected while
    // the log is off.
    if (!debugLogEnabled) return;
    DebugException(e.what(), CurrentStackTrace(2));
}

void Utils::DebugCallStack() {
    if (!debugLogEnabled) return;
    DebugLog("Stack: %s", CurrentStackTrace(2));
}

void Utils::DebugTime(LogText comment, std::span<const SprintfArg> Parameters) {
    // A null comment joins the prefix as an empty text, so the timed line is still written.
    const float now = Time::realtimeSinceStartup();
    // A negative timestamp means that no timing has begun. The first line only sets the start, and
    // later lines leave it alone, so they show the time since the start and not since the previous
    // line: a start at 10.0 and calls at 10.25 and 11.0 print 0.250 and 1.000.
    if (lastDebugTimestamp < 0.0f) {
        DebugLog("#[    ] " + std::string(comment.View()), Parameters);
        lastDebugTimestamp = now;
    } else {
        const std::string prefix = Sprintf::s("#[%.3f] ", now - lastDebugTimestamp);
        DebugLog(prefix + std::string(comment.View()), Parameters);
    }
}

void Utils::DebugTimeStart(LogText comment, std::span<const SprintfArg> Parameters) {
    lastDebugTimestamp = -1.0f;
    DebugTime(comment, Parameters);
}

// =========================================================================================================
// [SECTION] Parsing
// =========================================================================================================

int32_t Utils::ParseInt(std::string_view text) {
    return static_cast<int32_t>(ParseWrapping<uint32_t>(text));
}
int32_t Utils::ParseInt(const char* text) {
    return text == nullptr ? 0 : ParseInt(std::string_view(text));
}

int64_t Utils::ParseLong(std::string_view text) {
    return static_cast<int64_t>(ParseWrapping<uint64_t>(text));
}
int64_t Utils::ParseLong(const char* text) {
    return text == nullptr ? 0 : ParseLong(std::string_view(text));
}

float Utils::ParseFloat(std::string_view text) {
    bool ok = false;
    const std::string_view core = DecimalCore(text, ok);
    if (!ok) return 0.0f;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(core.data(), core.data() + core.size(), value);
    // A number outside the float range, such as "1e99", gives 0 and not infinity.
    if (ec != std::errc{} || end != core.data() + core.size()) return 0.0f;
    return value;
}
float Utils::ParseFloat(const char* text) {
    return text == nullptr ? 0.0f : ParseFloat(std::string_view(text));
}

// Just these two spellings count as true; "TRUE", "1" and " true" are false.
bool Utils::ParseBool(std::string_view text) {
    return text == "True" || text == "true";
}
bool Utils::ParseBool(const char* text) {
    return text != nullptr && ParseBool(std::string_view(text));
}

// =========================================================================================================
// [SECTION] Numbers and texts
// =========================================================================================================

int32_t Utils::RoundToDigits(int32_t val, int32_t digits) {
    // `digits` is how many trailing decimal digits become zeros. With 2, 1250 is divided to 12.5,
    // rounds to the even 12 and gives 1200, while 1350 gives 13.5, then 14, then 1400. Zero or a
    // negative count leaves the divisor at 1.
    uint32_t m = 1;
    for (int32_t i = 0; i < digits; ++i) m *= 10u;
    const int32_t mi = static_cast<int32_t>(m);
    const int32_t q = RoundHalfEvenToInt(static_cast<float>(val) / static_cast<float>(mi));
    return static_cast<int32_t>(m * Wrap(q));
}

std::string Utils::FormatNumber(int32_t val) {
    // Only the digits are grouped: a minus sign is never followed by a blank ("-100", not "- 100").
    const std::string text = std::to_string(val);
    // The sign is split off the finished text and the value is not negated, which would overflow
    // for the smallest int.
    const size_t sign = val < 0 ? 1 : 0;
    const size_t digits = text.size() - sign;
    std::string out = text.substr(0, sign);
    for (size_t i = 0; i < digits; ++i) {
        // A blank goes in wherever a multiple of three digits remains: 1234567 has seven, so
        // blanks come before positions 1 and 4, giving "1 234 567".
        if (i > 0 && (digits - i) % 3 == 0) out += ' ';
        out += text[sign + i];
    }
    return out;
}

std::string Utils::BinToHex(std::span<const uint8_t> bin) {
    std::string out;
    out.reserve(bin.size() * 2);
    for (uint8_t b : bin) {
        // The high half comes first, so the byte 0xAF becomes "af".
        out += HalfByteToHex(b >> 4);
        out += HalfByteToHex(b & 0x0F);
    }
    return out;
}

char Utils::HalfByteToHex(int32_t val) {
    if (val >= 0 && val <= 9) return static_cast<char>('0' + val);
    if (val >= 10 && val <= 15) return static_cast<char>('a' + (val - 10));
    return '0';
}

int32_t Utils::HexToInt(std::string_view hex) {
    // Characters that are no hex digit still take a place as 0: "0x1F" reads as 0, 0, 1, 15 and
    // gives 31. Beyond eight digits the upper ones are shifted out, and "FFFFFFFF" gives -1.
    uint32_t result = 0;
    for (int digit : HexDigitsPerUnit(hex)) result = result * 16u + static_cast<uint32_t>(digit);
    return static_cast<int32_t>(result);
}

Color Utils::HexColorToFloatSolidColor(std::string_view hex) {
    const std::vector<int> units = HexDigitsPerUnit(hex);
    // Exactly six units are needed, so "#FF8000" with its leading sign gives white. "FF8000" gives
    // 1.0, 128/255 and 0.
    if (units.size() != 6) return Color::white();
    auto channel = [&](size_t i) { return static_cast<float>(units[i] * 16 + units[i + 1]) / 255.0f; };
    return {channel(0), channel(2), channel(4), 1.0f};
}

std::string Utils::EscapeString(std::string_view str) {
    std::string out;
    out.reserve(str.size() + 2);
    out += '"';
    for (char c : str) {
        // Only backslashes and quotes are escaped; line breaks and other control characters pass
        // through unchanged.
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string Utils::Printable(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    // The unsigned type keeps bytes from 0x80 up positive, which the table index below relies on.
    // A tab becomes \x09, and a backslash in the input is printed as it is, so the result can't
    // always be turned back into the bytes.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// =========================================================================================================
// [SECTION] Unix clock
// =========================================================================================================

int32_t Utils::GetUnixTimestamp() {
    // Integer division truncates toward zero, as the seconds are truncated; the narrowing wraps after 2038.
    return static_cast<int32_t>(Time::UnixMillis() / 1000);
}

int64_t Utils::GetUnixTimestampMilli() {
    return Time::UnixMillis();
}

int32_t Utils::HelperGetRealUnixTimestamp() {
    return GetUnixTimestamp();
}

int64_t Utils::HelperGetRealUnixTimestampMilli() {
    return GetUnixTimestampMilli();
}

int32_t Utils::TsToRelative(int32_t ts) {
    // Seconds from now until `ts`, negative when it has passed. TsToAbsolute undoes this only
    // against the same clock second, as each call reads the clock anew.
    return static_cast<int32_t>(Wrap(ts) - Wrap(GetUnixTimestamp()));
}

int32_t Utils::TsToAbsolute(int32_t ts) {
    return static_cast<int32_t>(Wrap(ts) + Wrap(GetUnixTimestamp()));
}

// =========================================================================================================
// [SECTION] Picks from a list
// =========================================================================================================

int32_t Utils::GetWeightedKey(const std::vector<Pair<int32_t, float>>& dict) {
    // The 0 for an empty list can't be told apart from an entry whose key is 0.
    if (dict.empty()) return 0;
    float total = 0.0f;
    for (const auto& pair : dict) total += pair.val;
    return GetWeightedKeyForDraw(dict, GetRandomFloat(0.0f, total));
}

int32_t Utils::GetWeightedKeyForDraw(const std::vector<Pair<int32_t, float>>& dict, float draw) {
    if (dict.empty()) return 0;
    std::vector<WeightedInfo> ranges;
    ranges.reserve(dict.size());
    float total = 0.0f;
    for (const auto& pair : dict) {
        // Each range starts where the one before ended. Weights 1 and 3 for keys 7 and 9 give 0 to
        // 1 and 1 to 4, so a draw of 2.5 picks 9. The weights need not add up to 1.
        ranges.emplace_back(total, total + pair.val, pair.key);
        total = ranges.back().to;
    }
    for (const auto& range : ranges) {
        // The upper end belongs to the range, so with those weights a draw of exactly 1 still
        // picks 7.
        if (range.to >= draw) return range.value;
    }
    // Reached when the draw lies beyond the last range; the first key is the fallback.
    return dict.front().key;
}

int32_t Utils::WeightedListIndexForDraw(const std::vector<float>& probabilities, float draw) {
    float sum = 0.0f;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        sum += probabilities[i];
        // With 0.2 and 0.3, a draw of 0.4 gives index 1. A draw of 0.9 exceeds the sum and gives
        // -1, as an empty list does, so callers must check before indexing.
        if (draw <= sum) return static_cast<int32_t>(i);
    }
    return -1;
}

// =========================================================================================================
// [SECTION] Lists and dictionaries of numbers
// =========================================================================================================

int32_t Utils::SumList(const std::vector<int32_t>& list) {
    // Summed unsigned so that a total beyond the int range wraps: 2147483647 plus 1 gives
    // -2147483648. An empty list gives 0.
    uint32_t sum = 0;
    for (int32_t v : list) sum += Wrap(v);
    return static_cast<int32_t>(sum);
}

// =========================================================================================================
// [SECTION] Debug dumps
// =========================================================================================================

void Utils::DebugList(std::string_view name, const std::vector<Pair<int32_t, float>>& list) {
    if (!debugLogEnabled) return;
    std::string text;
    text.append("[").append(name).append("]: ");
    for (const auto& pair : list) text += Sprintf::s("[%d, %.2f], ", pair.key, pair.val);
    text.resize(text.size() - 2);  // the last ", ", or the ": " of an empty list
    // The empty parameter list has the finished text logged as it is, so a percent sign in `name`
    // does no formatting.
    DebugLog(text, std::span<const SprintfArg>());
}

void Utils::DebugPointList(std::string_view name, const std::vector<Point>& points) {
    if (!debugLogEnabled) return;
    std::string text;
    for (const Point& p : points) text += Sprintf::s("[%d,%d], ", p.x, p.y);
    // The points go in as a parameter, not as part of the format. Unlike in DebugList, the last ",
    // " stays.
    DebugLog(std::string(name) + ": %s", text);
}

}  // namespace zb
