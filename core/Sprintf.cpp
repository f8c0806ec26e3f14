// The printf-style formatter. A conversion is
//   % [digits $] [flags ' # - + space] [width] [. precision] [h | l] conversion
// with the conversion one of d i o x X u c s f e E g G p n b %; anything else after a percent sign stays as text.
#include "core/Sprintf.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/JsonValue.h"
#include "core/NumberText.h"
#include "core/Utf16.h"

namespace zb {

namespace {

// Widths and precisions beyond this are taken as this: a stray huge number in a format must not ask for gigabytes.
constexpr int MaxField = 65536;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// MatchSpec accepts exactly these letters. A letter added here also needs a case in Convert, whose
// default writes nothing, and it must not be a digit, a flag, 'h' or 'l', or the shortcut for bare
// conversions would take it too early.
bool IsConversion(char c) {
    switch (c) {
        case 'd':
        case 'i':
        case 'o':
        case 'x':
        case 'X':
        case 'u':
        case 'c':
        case 's':
        case 'f':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'p':
        case 'n':
        case 'b':
        case '%':
            return true;
        default:
            return false;
    }
}

// Conversions whose precision stays unset when the format gives none; the others take 6.
bool TakesNoDefaultPrecision(char c) {
    // A default of 6 would cut every %s to six units and fill every %x with zeros up to six
    // digits.
    return c == 'c' || c == 's' || c == 'o' || c == 'x' || c == 'X';
}

// Expects digits only, as the callers have checked; an empty run gives 0. The cap is tested after
// each digit, so value never exceeds 655369 on the way and the int cannot overflow.
int ParseField(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > MaxField) return MaxField;
    }
    return value;
}

// Each conversion appends its replacement to the text built so far; `at` is where the replacement starts. Widths
// count UTF-16 units of the replacement alone.
size_t LengthFrom(const std::string& text, size_t at) {
    return Utf16::Length(std::string_view(text).substr(at));
}

// Zero-fills digits for a precision: "ff" with width 4 becomes "00ff". Only the part from `at` on
// is measured, so earlier text does not count.
void PadLeftAscii(std::string& text, size_t at, size_t width, char padding) {
    const size_t length = text.size() - at;
    if (length < width) text.insert(at, width - length, padding);
}

// `length` is measured by the caller in the unit that suits the text, since bytes and UTF-16 units
// differ outside ASCII. With left2Right the text stays at the left and the padding follows it.
void PadTo(std::string& text, size_t at, size_t length, int width, bool left2Right, char padding) {
    // The sign test has to come first: a width of -1 (none given) cast to size_t would be
    // enormous.
    if (width <= 0 || length >= static_cast<size_t>(width)) return;
    if (left2Right) {
        text.append(static_cast<size_t>(width) - length, padding);
    } else {
        text.insert(at, static_cast<size_t>(width) - length, padding);
    }
}

// Counts the units only when there is a width, so a plain %s skips the scan.
void Pad(std::string& text, size_t at, int width, bool left2Right, char padding) {
    if (width > 0) PadTo(text, at, LengthFrom(text, at), width, left2Right, padding);
}

// For the replacements of numbers, which are ASCII: one byte, one unit.
void PadAscii(std::string& text, size_t at, int width, bool left2Right, char padding) {
    PadTo(text, at, text.size() - at, width, left2Right, padding);
}

template <class U>
void AppendBase(std::string& out, U value, int base, bool upper) {
    // Room for 64 binary digits, the longest a 64-bit value can get in any base, so to_chars
    // cannot run out of space and its error code needs no test.
    char digits[72];
    auto res = std::to_chars(digits, digits + sizeof digits, value, base);
    if (upper) {
        // to_chars writes lower-case letters, so the upper-case form is made afterwards.
        for (char* c = digits; c < res.ptr; ++c) {
            if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
    out.append(digits, res.ptr);
}

// Below zero; not-a-number is neither negative nor positive.
bool IsNegative(const SprintfArg& value) {
    switch (value.kind()) {
        case SprintfArg::Kind::Int8:
        case SprintfArg::Kind::Int16:
        case SprintfArg::Kind::Int32:
        case SprintfArg::Kind::Int64:
            return value.intValue() < 0;
        case SprintfArg::Kind::Float:
            return value.floatValue() < 0.0f;
        case SprintfArg::Kind::Double:
            return value.doubleValue() < 0.0;
        default:
            return false;
    }
}

// Truncates toward zero into the 64-bit range (not-a-number gives 0).
int64_t TruncateToLong(double v) {
    if (std::isnan(v)) return 0;
    // As a double this literal is 2^63, one more than the largest int64_t, so >= catches each
    // value that does not fit. Casting such a value would be undefined behaviour.
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Negative values take the signed route and keep their two's complement bits: -1.0 gives 2^64 - 1.
// From 2^63 up the value is cast directly, because the signed route would stop at the int64_t
// maximum.
uint64_t TruncateToULong(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
    if (v >= 9223372036854775808.0) return static_cast<uint64_t>(v);
    return static_cast<uint64_t>(TruncateToLong(v));
}

}  // namespace

// [SECTION] Values

SprintfArg::SprintfArg(const JsonValue& v) {
    switch (v.kind()) {
        case JsonValue::Kind::Null:
            // The kind stays None, so a JSON null is treated like a missing argument and leaves an
            // empty replacement.
            break;
        case JsonValue::Kind::Bool:
            kind_ = Kind::Bool;
            u_ = v.AsBool() ? 1 : 0;
            break;
        case JsonValue::Kind::Int:
            kind_ = Kind::Int32;
            i_ = v.AsInt();
            break;
        case JsonValue::Kind::Long:
            kind_ = Kind::Int64;
            i_ = v.AsLong();
            break;
        case JsonValue::Kind::Float:
            kind_ = Kind::Float;
            f_ = v.AsFloat();
            break;
        case JsonValue::Kind::String:
            kind_ = Kind::String;
            text_ = v.AsString();
            break;
        // Kinds without a case of their own become text: %s prints them, while the number
        // conversions skip them.
        default:
            kind_ = Kind::Object;
            text_ = v.ToString();
            break;
    }
}

std::string SprintfArg::ToString() const {
    switch (kind_) {
        case Kind::None:
            return {};
        case Kind::Bool:
            return BoolToText(boolValue());
        case Kind::Char: {
            std::string out;
            Utf16::AppendUnit(out, static_cast<char16_t>(u_));
            return out;
        }
        case Kind::Int8:
        case Kind::Int16:
        case Kind::Int32:
        case Kind::Int64:
            return IntToText(i_);
        case Kind::UInt8:
        case Kind::UInt16:
        case Kind::UInt32:
        case Kind::UInt64:
        case Kind::Pointer:
            // A pointer comes out in decimal here, so %s and %p of the same pointer differ: only
            // %p writes hexadecimal.
            return UIntToText(u_);
        case Kind::Float:
            return FloatToText(f_);
        case Kind::Double:
            return DoubleToText(d_);
        case Kind::String:
        case Kind::Object:
            return text_;
    }
    return {};
}

// Works on a copy, so the caller's argument keeps its kind. Neither letter touches 8-bit integers,
// floats or texts.
SprintfArg SprintfArg::WithSize(char size) const {
    SprintfArg out = *this;
    if (size == 'l') {
        // Changing the kind is enough, as the stored value already fills 64 bits. It shows with
        // negative numbers: Int32 -1 is ffffffff under %x and sixteen f's under %lx.
        if (kind_ == Kind::Int16 || kind_ == Kind::Int32) out.kind_ = Kind::Int64;
        if (kind_ == Kind::UInt16 || kind_ == Kind::UInt32) out.kind_ = Kind::UInt64;
    } else if (size == 'h') {
        if (kind_ == Kind::Int32 || kind_ == Kind::Int64) {
            out.kind_ = Kind::Int16;
            // Keeps the low 16 bits and reads them as signed again: 70000 becomes 4464 and 40000
            // becomes -25536.
            out.i_ = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(i_) & 0xFFFF));
        }
        if (kind_ == Kind::UInt32 || kind_ == Kind::UInt64) {
            out.kind_ = Kind::UInt16;
            out.u_ = u_ & 0xFFFF;
        }
    }
    return out;
}

// [SECTION] Helpers of the conversions

bool Sprintf::IsNumericType(const SprintfArg& Value) {
    // Bool, Char and Pointer also store integers but are not numbers here, so %d of true or of a
    // character leaves nothing.
    switch (Value.kind()) {
        case SprintfArg::Kind::Int8:
        case SprintfArg::Kind::UInt8:
        case SprintfArg::Kind::Int16:
        case SprintfArg::Kind::UInt16:
        case SprintfArg::Kind::Int32:
        case SprintfArg::Kind::UInt32:
        case SprintfArg::Kind::Int64:
        case SprintfArg::Kind::UInt64:
        case SprintfArg::Kind::Float:
        case SprintfArg::Kind::Double:
            return true;
        default:
            return false;
    }
}

// With ZeroIsPositive a zero gets the plus sign, so "%+d" of 0 gives "+0". Not-a-number fails both
// comparisons and gets no sign from here.
bool Sprintf::IsPositive(const SprintfArg& Value, bool ZeroIsPositive) {
    switch (Value.kind()) {
        case SprintfArg::Kind::Int8:
        case SprintfArg::Kind::Int16:
        case SprintfArg::Kind::Int32:
        case SprintfArg::Kind::Int64:
            return ZeroIsPositive ? Value.intValue() >= 0 : Value.intValue() > 0;
        case SprintfArg::Kind::Float:
            return ZeroIsPositive ? Value.floatValue() >= 0.0f : Value.floatValue() > 0.0f;
        case SprintfArg::Kind::Double:
            return ZeroIsPositive ? Value.doubleValue() >= 0.0 : Value.doubleValue() > 0.0;
        case SprintfArg::Kind::UInt8:
        case SprintfArg::Kind::UInt16:
        case SprintfArg::Kind::UInt32:
        case SprintfArg::Kind::UInt64:
        case SprintfArg::Kind::Char:
            return ZeroIsPositive || Value.uintValue() != 0;
        default:
            return false;
    }
}

// Reinterprets a signed integer at its own width: -1 becomes 255 as Int8 and 4294967295 as Int32.
// A Float is cut to 32 bits, while a Double may use all 64. A value that is not a number becomes
// None, which AppendNumber then skips.
SprintfArg Sprintf::ToUnsigned(const SprintfArg& Value) {
    const auto bits = static_cast<uint64_t>(Value.intValue());
    switch (Value.kind()) {
        case SprintfArg::Kind::Int8:
            return SprintfArg(static_cast<uint8_t>(bits));
        case SprintfArg::Kind::Int16:
            return SprintfArg(static_cast<uint16_t>(bits));
        case SprintfArg::Kind::Int32:
            return SprintfArg(static_cast<uint32_t>(bits));
        case SprintfArg::Kind::Int64:
            return SprintfArg(bits);
        case SprintfArg::Kind::Float:
            return SprintfArg(static_cast<uint32_t>(TruncateToULong(Value.floatValue())));
        case SprintfArg::Kind::Double:
            return SprintfArg(TruncateToULong(Value.doubleValue()));
        case SprintfArg::Kind::UInt8:
        case SprintfArg::Kind::UInt16:
        case SprintfArg::Kind::UInt32:
        case SprintfArg::Kind::UInt64:
            return Value;
        default:
            return SprintfArg();
    }
}

// Rounds floating-point values to a whole number, where ToUnsigned truncates them. In the default
// rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int64_t Sprintf::UnboxToLong(const SprintfArg& Value) {
    switch (Value.kind()) {
        case SprintfArg::Kind::Int8:
        case SprintfArg::Kind::Int16:
        case SprintfArg::Kind::Int32:
        case SprintfArg::Kind::Int64:
            return Value.intValue();
        case SprintfArg::Kind::UInt8:
        case SprintfArg::Kind::UInt16:
        case SprintfArg::Kind::UInt32:
        case SprintfArg::Kind::UInt64:
            return static_cast<int64_t>(Value.uintValue());
        case SprintfArg::Kind::Float:
            return TruncateToLong(std::nearbyint(static_cast<double>(Value.floatValue())));
        case SprintfArg::Kind::Double:
            return TruncateToLong(std::nearbyint(Value.doubleValue()));
        default:
            return 0;
    }
}

// Appends the digits to `out` first and then inserts sign and padding at `at`, which needs no
// temporary string. The order of the two depends on the padding: sign before spaces, but zeros
// before the sign. A value that is not a number leaves `out` unchanged.
void Sprintf::AppendNumber(std::string& out, char NativeFormat, bool Alternate, int FieldLength, int FieldPrecision,
                           bool Left2Right, bool PositiveSign, bool PositiveSpace, char Padding,
                           const SprintfArg& Value) {
    (void)Alternate;
    if (!IsNumericType(Value)) return;
    const int precision = FieldPrecision < 0 ? 0 : FieldPrecision;
    const size_t at = out.size();
    // Only integers take this direct path; a float or double given to %d keeps its kind and goes
    // to the floating-point formatter with precision 0.
    if (NativeFormat == 'D' && Value.kind() != SprintfArg::Kind::Float && Value.kind() != SprintfArg::Kind::Double) {
        // Signed and unsigned values share their storage, so an unsigned value of 2^63 or more
        // would read as negative through intValue.
        const bool isUnsigned = Value.kind() == SprintfArg::Kind::UInt8 || Value.kind() == SprintfArg::Kind::UInt16 ||
                                Value.kind() == SprintfArg::Kind::UInt32 || Value.kind() == SprintfArg::Kind::UInt64;
        if (isUnsigned) {
            AppendUIntText(out, Value.uintValue());
        } else {
            AppendIntText(out, Value.intValue());
        }
    } else {
        switch (Value.kind()) {
            case SprintfArg::Kind::Float:
                AppendFloatFormat(out, Value.floatValue(), NativeFormat, precision);
                break;
            case SprintfArg::Kind::Double:
                AppendDoubleFormat(out, Value.doubleValue(), NativeFormat, precision);
                break;
            case SprintfArg::Kind::UInt8:
            case SprintfArg::Kind::UInt16:
            case SprintfArg::Kind::UInt32:
            case SprintfArg::Kind::UInt64:
                AppendUIntFormat(out, Value.uintValue(), NativeFormat, precision);
                break;
            default:
                AppendIntFormat(out, Value.intValue(), NativeFormat, precision);
                break;
        }
    }
    const bool positive = IsPositive(Value, true);
    // Left alignment comes here whatever the padding is, since zeros behind the digits would
    // change the number. The sign is inserted before padding and so counts in the width: "%+5d" of
    // 42 gives two spaces and "+42".
    if (Padding == ' ' || Left2Right) {
        if (positive) {
            if (PositiveSign) {
                out.insert(at, 1, '+');
            } else if (PositiveSpace) {
                out.insert(at, 1, ' ');
            }
        }
        PadAscii(out, at, FieldLength, Left2Right, ' ');
        return;
    }
    // Zero padding: the sign goes in front of the padded digits and is not counted in the width. It follows the
    // value, not the text: a negative value that rounds to zero ("0.00") still gets its minus sign.
    if (out.size() > at && out[at] == '-') out.erase(at, 1);
    // Traced for "%05d" of -42: the minus is taken off, "42" is filled to "00042", and the sign
    // makes it "-00042", six characters.
    PadAscii(out, at, FieldLength, false, '0');
    if (IsNegative(Value)) {
        out.insert(at, 1, '-');
    } else if (positive && PositiveSign) {
        out.insert(at, 1, '+');
    } else if (positive && PositiveSpace) {
        out.insert(at, 1, ' ');
    }
}

// Shows the bits of a value at its own width, which is why the kind matters: -1 is "ff" as Int8
// and "ffffffff" as Int32. Floating-point values are first rounded to a 64-bit integer.
void Sprintf::AppendHex(std::string& out, char NativeFormat, bool Alternate, int FieldLength, int FieldPrecision,
                        bool Left2Right, char Padding, const SprintfArg& Value) {
    if (!IsNumericType(Value)) return;
    const bool upper = NativeFormat == 'X';
    const auto bits = static_cast<uint64_t>(Value.intValue());
    const size_t at = out.size();
    switch (Value.kind()) {
        case SprintfArg::Kind::Int8:
            AppendBase(out, static_cast<uint8_t>(bits), 16, upper);
            break;
        case SprintfArg::Kind::Int16:
            AppendBase(out, static_cast<uint16_t>(bits), 16, upper);
            break;
        case SprintfArg::Kind::Int32:
            AppendBase(out, static_cast<uint32_t>(bits), 16, upper);
            break;
        case SprintfArg::Kind::Float:
        case SprintfArg::Kind::Double:
            AppendBase(out, static_cast<uint64_t>(UnboxToLong(Value)), 16, upper);
            break;
        // Int64 uses all its bits, and the unsigned kinds are stored zero-extended, so neither
        // needs narrowing.
        default:
            AppendBase(out, bits, 16, upper);
            break;
    }
    // Comes before the prefix, so the precision counts digits alone: "%#.4x" of 255 gives
    // "0x00ff".
    if (FieldPrecision >= 0) PadLeftAscii(out, at, static_cast<size_t>(FieldPrecision), '0');
    const char* prefix = upper ? "0X" : "0x";
    if (Padding == ' ' || Left2Right) {
        if (Alternate) out.insert(at, prefix);
        PadAscii(out, at, FieldLength, Left2Right, ' ');
        return;
    }
    // The prefix counts in the width, unlike the sign in AppendNumber: "%#06x" of 255 fills "ff"
    // to four digits and ends as "0x00ff". A difference below zero simply adds no padding.
    PadAscii(out, at, FieldLength - (Alternate ? 2 : 0), false, '0');
    if (Alternate) out.insert(at, prefix);
}

void Sprintf::AppendOct(std::string& out, char NativeFormat, bool Alternate, int FieldLength, int FieldPrecision,
                        bool Left2Right, char Padding, const SprintfArg& Value) {
    (void)NativeFormat;
    (void)FieldPrecision;
    if (!IsNumericType(Value)) return;
    // A negative value comes out as the 22 octal digits of its 64-bit two's complement.
    const size_t at = out.size();
    // Widening to 64 bits first means that, unlike in AppendHex, the kind of a negative integer
    // does not change its digits.
    AppendBase(out, static_cast<uint64_t>(UnboxToLong(Value)), 8, false);
    // A lone zero already starts with 0 and needs no mark: "%#o" gives "010" for 8 and "0" for 0.
    const bool marked = Alternate && std::string_view(out).substr(at) != "0";
    if (Padding == ' ' || Left2Right) {
        if (marked) out.insert(at, 1, '0');
        PadAscii(out, at, FieldLength, Left2Right, ' ');
        return;
    }
    // Leaves one place for the mark: "%#05o" of 8 fills "10" to "0010", and the mark makes it
    // "00010".
    PadAscii(out, at, FieldLength - (marked ? 1 : 0), false, '0');
    if (Alternate && std::string_view(out).substr(at) != "0") out.insert(at, 1, '0');
}

// [SECTION] The formatter

struct Sprintf::Spec {
    size_t length = 0;  // characters of the conversion, percent sign included
    bool positioned = false;
    // Counted from 1, as in "%2$s".
    int position = 0;
    bool alternate = false, left2Right = false, positiveSign = false, positiveSpace = false, group = false;
    // -1 stands for no width; 0 has the same effect, as PadTo ignores both.
    int width = -1;
    char padding = ' ';
    // -1 stands for no precision. It must stay distinct from 0, because "%.0s" cuts the text to
    // nothing.
    int precision = -1;
    char size = 0;
    char conversion = 0;
};

namespace {

// Matches one conversion at text[start] (a percent sign); false when none starts there.
template <class Spec>
bool MatchSpec(std::string_view text, size_t start, Spec& spec) {
    // Spec is a template parameter because Sprintf::Spec is private and cannot be named out here.
    // The parts are optional but their order is fixed, and i moves past a part only once it has
    // matched.
    size_t i = start + 1;
    const size_t n = text.size();
    // The common bare conversion ("%d", "%s"): no conversion letter is a digit, a flag or a size.
    if (i < n && IsConversion(text[i])) {
        spec.conversion = text[i];
        spec.length = 2;
        return true;
    }
    // Digits are a position only when '$' follows. Otherwise i stays where it is and the same
    // digits are read again as the width: "%2$d" takes the second argument, "%2d" pads to two.
    size_t j = i;
    while (j < n && IsDigit(text[j])) ++j;
    if (j < n && text[j] == '$') {
        spec.positioned = true;
        // "%$d" has no digits and gives position 0, for which ArgumentFor finds no argument.
        spec.position = ParseField(text.substr(i, j - i));
        i = j + 1;
    }
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '\'') {
            spec.group = true;
        } else if (c == '#') {
            spec.alternate = true;
        } else if (c == '-') {
            spec.left2Right = true;
        } else if (c == '+') {
            spec.positiveSign = true;
        } else if (c == ' ') {
            // Because a space is a flag, "5% done" contains the conversion "% d"; a literal
            // percent sign in such a text has to be written "%%".
            spec.positiveSpace = true;
        } else {
            break;
        }
    }
    // Plus wins over space in whichever order the two were written.
    if (spec.positiveSign) spec.positiveSpace = false;
    j = i;
    while (j < n && IsDigit(text[j])) ++j;
    if (j > i) {
        spec.width = ParseField(text.substr(i, j - i));
        // The zero is part of the width, not a flag: "%05d" means width 5 filled with zeros. After
        // '-' it is ignored, so "%-05d" fills with spaces on the right. A flag behind the zero, as
        // in "%0+5d", does not match.
        if (text[i] == '0' && !spec.left2Right) spec.padding = '0';
        i = j;
    }
    // A dot needs a digit after it; "%.f" is no conversion and stays in the text.
    if (i + 1 < n && text[i] == '.' && IsDigit(text[i + 1])) {
        j = i + 1;
        while (j < n && IsDigit(text[j])) ++j;
        spec.precision = ParseField(text.substr(i + 1, j - i - 1));
        i = j;
    }
    if (i < n && (text[i] == 'h' || text[i] == 'l')) {
        // The size letter is taken only if a conversion follows directly, so "%lld" does not match
        // and stays as text.
        if (i + 1 < n && IsConversion(text[i + 1])) spec.size = text[i++];
    }
    // By now parts of spec may be filled in, so after a false result the caller must not reuse it;
    // s makes a new one for each percent sign.
    if (i >= n || !IsConversion(text[i])) return false;
    spec.conversion = text[i];
    spec.length = i + 1 - start;
    return true;
}

}  // namespace

// A %c: the UTF-16 unit of a number's low 16 bits, of a character, or the first unit of a text. The unit stands
// alone: a low surrogate is not joined to a high one that ends the text before it.
void Sprintf::AppendCharacter(std::string& out, const SprintfArg& value) {
    // Other kinds, such as Bool, Pointer or a missing value, write nothing. Convert passes no
    // width, so "%5c" is not padded.
    if (IsNumericType(value)) {
        const bool integral = value.kind() != SprintfArg::Kind::Float && value.kind() != SprintfArg::Kind::Double;
        // Signed kinds can be read through uintValue too, since only the low 16 bits are used: 65
        // and 65601 both give "A".
        const uint64_t code =
            integral ? value.uintValue()
                     : static_cast<uint64_t>(TruncateToLong(
                           value.kind() == SprintfArg::Kind::Float ? value.floatValue() : value.doubleValue()));
        Utf16::AppendCodePoint(out, static_cast<char16_t>(code & 0xFFFF));
    } else if (value.kind() == SprintfArg::Kind::Char) {
        Utf16::AppendCodePoint(out, static_cast<char16_t>(value.uintValue()));
    } else if (value.kind() == SprintfArg::Kind::String) {
        const int unit = Utf16::FirstUnit(value.text());
        if (unit >= 0) Utf16::AppendCodePoint(out, static_cast<char16_t>(unit));
    }
}

// The argument of one conversion: the positioned one or the next in turn; none when there is no such argument or
// the conversion takes none.
const SprintfArg& Sprintf::ArgumentFor(const Spec& spec, std::span<const SprintfArg> Parameters, size_t count) {
    // Static because a reference to it is returned and has to outlive the call.
    static const SprintfArg none{};
    if (spec.conversion == '%' || spec.conversion == 'n') return none;
    // A signed index lets position 0 turn into -1, which the range test below rejects, instead of
    // wrapping to a huge number.
    const long index = spec.positioned ? static_cast<long>(spec.position) - 1 : static_cast<long>(count);
    if (index < 0 || static_cast<size_t>(index) >= Parameters.size()) return none;
    return Parameters[static_cast<size_t>(index)];
}

// Appends the text of one conversion of `value` to `out`, the text built so far (which %n counts).
void Sprintf::Convert(const Spec& spec, const SprintfArg& value, std::string& out) {
    switch (spec.conversion) {
        case '%':
            out += '%';
            break;
        case 'd':
        case 'i':
            // The precision is 0 whatever the format says, so "%.3d" of 5 gives "5".
            AppendNumber(out, spec.group ? 'N' : 'D', spec.alternate, spec.width, 0, spec.left2Right, spec.positiveSign,
                         spec.positiveSpace, spec.padding, value);
            break;
        case 'u':
            // Passes false for both sign flags, so "%+u" shows no plus. Int32 -1 comes out as
            // 4294967295.
            AppendNumber(out, spec.group ? 'N' : 'D', spec.alternate, spec.width, 0, spec.left2Right, false, false,
                         spec.padding, ToUnsigned(value));
            break;
        case 'f':
            AppendNumber(out, spec.group ? 'N' : 'F', spec.alternate, spec.width, spec.precision, spec.left2Right,
                         spec.positiveSign, spec.positiveSpace, spec.padding, value);
            break;
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            AppendNumber(out, spec.conversion, spec.alternate, spec.width, spec.precision, spec.left2Right,
                         spec.positiveSign, spec.positiveSpace, spec.padding, value);
            break;
        case 'x':
        case 'X':
            AppendHex(out, spec.conversion, spec.alternate, spec.width, spec.precision, spec.left2Right, spec.padding,
                      value);
            break;
        case 'o':
            AppendOct(out, spec.conversion, spec.alternate, spec.width, spec.precision, spec.left2Right, spec.padding,
                      value);
            break;
        case 'b':
            // Lower case here, while %s of the same value goes through ToString. Width and flags
            // have no effect, and other kinds write nothing.
            if (value.kind() == SprintfArg::Kind::Bool) out += value.boolValue() ? "true" : "false";
            break;
        case 'c':
            AppendCharacter(out, value);
            break;
        case 's':
            // A missing value is not padded either: "%5s" without an argument adds nothing, not
            // five spaces.
            if (!value.isNone()) {
                const size_t at = out.size();
                // These two kinds hold their text ready; for the others text() is empty and
                // ToString has to build it.
                const bool isText =
                    value.kind() == SprintfArg::Kind::String || value.kind() == SprintfArg::Kind::Object;
                if (spec.precision >= 0) {
                    out += Utf16::Prefix(isText ? value.text() : value.ToString(), static_cast<size_t>(spec.precision));
                } else if (isText) {
                    out += value.text();
                } else {
                    out += value.ToString();
                }
                // Runs after the cut, so the width applies to the shortened text. Zero padding
                // works for texts too: "%05s" of "ab" gives "000ab".
                Pad(out, at, spec.width, spec.left2Right, spec.left2Right ? ' ' : spec.padding);
            }
            break;
        case 'p':
            // Accepts only Pointer, so an integer given to %p leaves nothing. Width and flags are
            // not applied.
            if (value.kind() == SprintfArg::Kind::Pointer) {
                out += "0x";
                AppendBase(out, value.uintValue(), 16, false);
            }
            break;
        case 'n': {
            // Unlike in C, %n writes the count into the text and takes no argument: "%s%n" with
            // "abc" gives "abc3". The length has to be taken before AppendNumber adds to `out`.
            const auto at = static_cast<int32_t>(Utf16::Length(out));
            AppendNumber(out, spec.group ? 'N' : 'D', spec.alternate, spec.width, 0, spec.left2Right, spec.positiveSign,
                         spec.positiveSpace, spec.padding, SprintfArg(at));
            break;
        }
        default:
            break;
    }
}

// Copies plain text up to each percent sign, matches a conversion there, picks its argument and
// lets Convert append the replacement.
std::string Sprintf::s(std::string_view Format, std::span<const SprintfArg> Parameters) {
    // The text is built as the format is scanned: searching on after each replacement, as the formatter does, is
    // the same as never looking at a replacement again.
    std::string builder;
    if (Format.size() > 24) builder.reserve(Format.size() + 16);
    size_t from = 0;  // in Format
    size_t count = 0;
    while (from < Format.size()) {
        const size_t start = Format.find('%', from);
        if (start == std::string_view::npos) break;
        Spec spec;
        if (!MatchSpec(Format, start, spec)) {
            // Copies only up to the percent sign and goes on right behind it, so a later
            // conversion is still found: "100%, %d" with 5 gives "100%, 5".
            builder.append(Format.substr(from, start + 1 - from));
            from = start + 1;
            continue;
        }
        builder.append(Format.substr(from, start - from));
        if (spec.precision < 0 && !TakesNoDefaultPrecision(spec.conversion)) spec.precision = 6;
        const SprintfArg& value = ArgumentFor(spec, Parameters, count);
        // The argument is copied only when a size letter asks for another kind.
        if (spec.size != 0 && !value.isNone()) {
            Convert(spec, value.WithSize(spec.size), builder);
        } else {
            Convert(spec, value, builder);
        }
        from = start + spec.length;
        // Positioned conversions advance the count as well: "%2$s %s" with a, b and c gives "b b",
        // because the second conversion takes the second argument.
        if (spec.conversion != '%' && spec.conversion != 'n') ++count;
    }
    if (from < Format.size()) builder.append(Format.substr(from));
    return builder;
}

}  // namespace zb
