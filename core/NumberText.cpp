// Number-to-text forms. A value is first turned into a short decimal digit buffer (sign, digits, scale), exactly
// rounded to 7 or 15 significant digits for floats and doubles (in 128-bit integers for values of everyday size,
// from the decimal expansion for the rest); every format then works on that buffer.
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zb {

namespace {

// value = 0.d1 d2 d3 ... x 10^scale; no trailing zeros; no digits for zero.
struct NumberBuffer {
    bool negative = false;
    int scale = 0;
    int len = 0;
    char digits[24] = {};
    int defaultPrecision = 0;  // what 'G' with precision 0 uses
};

void StripTrailingZeros(NumberBuffer& n) {
    while (n.len > 0 && n.digits[n.len - 1] == '0') --n.len;
    if (n.len == 0) n.scale = 0;
}

// Keeps `count` significant digits of `digits`, rounding half away from zero on the digit after them; `roundUp`
// tells whether the dropped part is at least one half.
void KeepDigits(NumberBuffer& n, const char* digits, int count, bool roundUp, int exponent) {
    std::memcpy(n.digits, digits, static_cast<size_t>(count));
    n.len = count;
    n.scale = exponent + 1;
    if (roundUp) {
        int i = count;
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++n.digits[i - 1];
            n.len = i;
        } else {
            n.digits[0] = '1';
            n.len = 1;
            ++n.scale;
        }
    }
    StripTrailingZeros(n);
}

// Splits the output of std::to_chars in scientific form ("d.ddde+XX", "de-XX") into its digits; answers the
// exponent.
int SplitScientific(const char* text, const char* end, char* digits) {
    int count = 0;
    const char* p = text;
    digits[count++] = *p++;
    if (p < end && *p == '.') {
        for (++p; p < end && *p != 'e'; ++p) digits[count++] = *p;
    }
    int exponent = 0;
    if (p < end) {
        const bool negative = p[1] == '-';
        for (p += 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    return exponent;
}

constexpr char Pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 128-bit integers hold the scaled values exactly (a GCC and Clang extension).
__extension__ typedef unsigned __int128 u128;

// The powers of five that the exact path below multiplies or divides by.
constexpr int MostScaleUp = 32;    // 2^53 x 5^32 < 2^128
constexpr int MostScaleDown = 27;  // 5^27 < 2^63
struct Powers {
    u128 five[MostScaleUp + 1] = {};
    uint64_t ten[17] = {};
    constexpr Powers() {
        five[0] = 1;
        for (int i = 1; i <= MostScaleUp; ++i) five[i] = five[i - 1] * 5;
        ten[0] = 1;
        for (int i = 1; i <= 16; ++i) ten[i] = ten[i - 1] * 10;
    }
};
constexpr Powers Pow;

// floor(m x 2^e x 10^k) and whether the part cut off is at least one half, in exact integer arithmetic; false
// when the numbers would not fit in 128 bits.
bool ScaledExactly(uint64_t m, int e, int k, uint64_t& whole, bool& half) {
    u128 q = 0;
    if (k >= 0) {
        if (k > MostScaleUp) return false;
        const u128 scaled = m * Pow.five[k];  // m x 5^k, then times 2^(e + k)
        const int shift = e + k;
        if (shift >= 0) {
            if (shift > 8 || (scaled >> (127 - shift)) != 0) return false;
            q = scaled << shift;
            half = false;
        } else {
            const int drop = -shift;
            if (drop >= 128) return false;
            q = scaled >> drop;
            const u128 rest = scaled - (q << drop);
            half = rest >= (u128{1} << (drop - 1));
        }
    } else {
        const int down = -k;  // m x 2^(e - down) / 5^down
        if (down > MostScaleDown) return false;
        u128 num = m;
        u128 den = Pow.five[down];
        const int shift = e - down;
        if (shift >= 0) {
            if (shift > 64) return false;
            num <<= shift;
        } else {
            if (-shift > 64) return false;
            den <<= -shift;
        }
        q = num / den;
        half = (num - q * den) * 2 >= den;
    }
    if ((q >> 64) != 0) return false;
    whole = static_cast<uint64_t>(q);
    return true;
}

// The same digits as FromDouble below for the values of everyday size, without going through the decimal
// expansion: |value| scaled by a power of ten to `precision` digits in integers, rounded half up.
bool ExactDigits(double value, int precision, NumberBuffer& n) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    int e;
    if (biased == 0) {
        e = -1074;
    } else {
        m |= uint64_t{1} << 52;
        e = biased - 1075;
    }
    // 2^top <= value < 2^(top + 1); floor(top x log10 2) is the decimal exponent or one below it.
    const int top = e + 63 - __builtin_clzll(m);
    int exponent = (top * 78913) >> 18;
    uint64_t whole = 0;
    bool half = false;
    if (!ScaledExactly(m, e, precision - 1 - exponent, whole, half)) return false;
    if (whole >= Pow.ten[precision]) {
        ++exponent;
        if (!ScaledExactly(m, e, precision - 1 - exponent, whole, half)) return false;
    }
    if (half) ++whole;
    if (whole == Pow.ten[precision]) {
        whole = Pow.ten[precision - 1];
        ++exponent;
    }
    // `whole` has exactly `precision` digits; those left after its trailing zeros are written two at a time from
    // the last.
    int len = precision;
    while (whole % 100 == 0) {
        whole /= 100;
        len -= 2;
    }
    if (whole % 10 == 0) {
        whole /= 10;
        --len;
    }
    char* d = n.digits + len;
    while (whole >= 100) {
        d -= 2;
        std::memcpy(d, Pairs + whole % 100 * 2, 2);
        whole /= 100;
    }
    if (whole >= 10) {
        d -= 2;
        std::memcpy(d, Pairs + whole * 2, 2);
    } else {
        *--d = static_cast<char>('0' + whole);
    }
    n.len = len;
    n.scale = exponent + 1;
    return true;
}

// Takes |value| to `precision` significant digits, halves away from zero on the exact binary value.
NumberBuffer FromDouble(double value, int precision) {
    NumberBuffer n;
    n.defaultPrecision = precision;
    n.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0) return n;
    if (ExactDigits(value, precision, n)) return n;

    // One digit more than needed, correctly rounded: unless that digit is a 5, it decides the rounding alone.
    char text[64];
    auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
    char digits[64];
    int exponent = SplitScientific(text, res.ptr, digits);
    const char last = digits[precision];
    if (last != '5') {
        KeepDigits(n, digits, precision, last > '5', exponent);
        return n;
    }
    // The extra digit is a 5: look twenty digits further; only an exact tie needs the full expansion.
    char wide[96];
    res = std::to_chars(wide, wide + sizeof wide, value, std::chars_format::scientific, precision + 20);
    char wideDigits[96];
    exponent = SplitScientific(wide, res.ptr, wideDigits);
    bool tail = false;
    for (int i = precision + 1; i <= precision + 20; ++i) tail = tail || wideDigits[i] != '0';
    if (tail || wideDigits[precision] != '5') {
        KeepDigits(n, wideDigits, precision, wideDigits[precision] >= '5', exponent);
        return n;
    }
    // A double's exact decimal expansion has at most 767 significant digits.
    char exact[800];
    char exactDigits[800];
    res = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 770);
    exponent = SplitScientific(exact, res.ptr, exactDigits);
    KeepDigits(n, exactDigits, precision, exactDigits[precision] >= '5', exponent);
    return n;
}

NumberBuffer FromUnsigned(uint64_t magnitude, bool negative, int defaultPrecision) {
    NumberBuffer n;
    n.negative = negative;
    n.defaultPrecision = defaultPrecision;
    if (magnitude == 0) {
        n.negative = false;
        return n;
    }
    auto res = std::to_chars(n.digits, n.digits + sizeof n.digits, magnitude);
    n.len = static_cast<int>(res.ptr - n.digits);
    n.scale = n.len;
    while (n.digits[n.len - 1] == '0') --n.len;
    return n;
}

// Keeps the digits before position `pos`, rounding half up on the digit at `pos`; a result of zero loses its sign.
void RoundNumber(NumberBuffer& n, int pos) {
    int i = pos < n.len ? pos : n.len;
    if (i < 0) i = 0;
    if (i == pos && i < n.len && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0') --i;
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    n.len = i;
}

char DigitAt(const NumberBuffer& n, int i) {
    return i < n.len ? n.digits[i] : '0';
}

// The texts are written through a pointer into room made for them at once, not a character at a time.
void AppendFixed(std::string& out, const NumberBuffer& n, int decimals, bool grouped) {
    const int commas = grouped && n.scale > 0 ? (n.scale - 1) / 3 : 0;
    const size_t at = out.size();
    out.resize(at + (n.negative ? 1 : 0) + static_cast<size_t>(n.scale > 0 ? n.scale : 1) +
               static_cast<size_t>(commas) + (decimals > 0 ? 1 + static_cast<size_t>(decimals) : 0));
    char* p = out.data() + at;
    if (n.negative) *p++ = '-';
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            if (grouped && i > 0 && (n.scale - i) % 3 == 0) *p++ = ',';
            *p++ = DigitAt(n, i);
        }
    } else {
        *p++ = '0';
    }
    if (decimals > 0) {
        *p++ = '.';
        for (int i = 0; i < decimals; ++i) {
            const int index = n.scale + i;
            *p++ = index < 0 ? '0' : DigitAt(n, index);
        }
    }
}

// At most 16 bytes.
char* WriteExponent(char* p, int exponent, char letter, int minDigits) {
    *p++ = letter;
    *p++ = exponent < 0 ? '-' : '+';
    char digits[12];
    auto res = std::to_chars(digits, digits + sizeof digits, exponent < 0 ? -exponent : exponent);
    for (int i = static_cast<int>(res.ptr - digits); i < minDigits; ++i) *p++ = '0';
    std::memcpy(p, digits, static_cast<size_t>(res.ptr - digits));
    return p + (res.ptr - digits);
}

void AppendScientific(std::string& out, NumberBuffer& n, int precision, char letter) {
    RoundNumber(n, precision + 1);
    const size_t at = out.size();
    out.resize(at + 3 + static_cast<size_t>(precision) + 16);
    char* p = out.data() + at;
    if (n.negative) *p++ = '-';
    *p++ = DigitAt(n, 0);
    if (precision > 0) {
        *p++ = '.';
        for (int i = 1; i <= precision; ++i) *p++ = DigitAt(n, i);
    }
    p = WriteExponent(p, n.len == 0 ? 0 : n.scale - 1, letter, 3);
    out.resize(static_cast<size_t>(p - out.data()));
}

// The general form at `p`: at most 22 bytes for the default precisions, and for any precision no more than a sign,
// 309 digits (fixed point goes only up to the decimal exponent of the largest double), the point, 3 zeros, the kept
// digits and an exponent.
constexpr size_t MostGeneralBytes = 1 + 309 + 1 + 3 + sizeof(NumberBuffer::digits) + 16;

char* WriteGeneral(char* p, NumberBuffer& n, int precision, char letter) {
    if (precision < 1) precision = n.defaultPrecision;
    RoundNumber(n, precision);
    if (n.negative) *p++ = '-';
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > precision || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int d = 0;
    if (digPos > 0) {
        do {
            *p++ = DigitAt(n, d++);
        } while (--digPos > 0);
    } else {
        *p++ = '0';
    }
    if (d < n.len || digPos < 0) {
        *p++ = '.';
        for (; digPos < 0; ++digPos) *p++ = '0';
        for (; d < n.len; ++d) *p++ = n.digits[d];
    }
    if (scientific) p = WriteExponent(p, n.scale - 1, letter == 'g' ? 'e' : 'E', 2);
    return p;
}

void AppendGeneral(std::string& out, NumberBuffer& n, int precision, char letter) {
    char text[MostGeneralBytes];
    out.append(text, static_cast<size_t>(WriteGeneral(text, n, precision, letter) - text));
}

void AppendFormatted(std::string& out, NumberBuffer& n, char format, int precision, bool integral) {
    if (precision < 0) precision = 0;
    switch (format) {
        case 'D':
            if (integral) {
                if (n.negative) out += '-';
                for (int i = n.scale; i < precision; ++i) out += '0';
                for (int i = 0; i < n.scale; ++i) out += DigitAt(n, i);
                if (n.scale == 0 && precision == 0) out += '0';
                return;
            }
            RoundNumber(n, n.scale);
            AppendFixed(out, n, 0, false);
            return;
        case 'F':
        case 'N':
            RoundNumber(n, n.scale + precision);
            AppendFixed(out, n, precision, format == 'N');
            return;
        case 'E':
        case 'e':
            AppendScientific(out, n, precision, format);
            return;
        case 'G':
        case 'g':
            AppendGeneral(out, n, precision, format);
            return;
        default:
            return;
    }
}

bool AppendNotFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

}  // namespace

namespace {

char* WriteNotFinite(char* out, double value) {
    const std::string_view text = std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

char* WriteFloatText(char* out, float value) {
    if (!std::isfinite(value)) return WriteNotFinite(out, value);
    NumberBuffer n = FromDouble(value, 7);
    return WriteGeneral(out, n, 0, 'G');
}

char* WriteDoubleText(char* out, double value) {
    if (!std::isfinite(value)) return WriteNotFinite(out, value);
    NumberBuffer n = FromDouble(value, 15);
    return WriteGeneral(out, n, 0, 'G');
}

void AppendFloatText(std::string& out, float value) {
    char text[32];
    out.append(text, static_cast<size_t>(WriteFloatText(text, value) - text));
}

void AppendDoubleText(std::string& out, double value) {
    char text[32];
    out.append(text, static_cast<size_t>(WriteDoubleText(text, value) - text));
}

std::string FloatToText(float value) {
    std::string out;
    AppendFloatText(out, value);
    return out;
}

std::string DoubleToText(double value) {
    std::string out;
    AppendDoubleText(out, value);
    return out;
}

void AppendIntText(std::string& out, int64_t value) {
    char digits[24];
    auto res = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, res.ptr);
}

void AppendUIntText(std::string& out, uint64_t value) {
    char digits[24];
    auto res = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, res.ptr);
}

std::string IntToText(int64_t value) {
    std::string out;
    AppendIntText(out, value);
    return out;
}

std::string UIntToText(uint64_t value) {
    std::string out;
    AppendUIntText(out, value);
    return out;
}

void AppendFloatFormat(std::string& out, float value, char format, int precision) {
    if (AppendNotFinite(out, value)) return;
    NumberBuffer n = FromDouble(value, 7);
    AppendFormatted(out, n, format, precision, false);
}

void AppendDoubleFormat(std::string& out, double value, char format, int precision) {
    if (AppendNotFinite(out, value)) return;
    NumberBuffer n = FromDouble(value, 15);
    AppendFormatted(out, n, format, precision, false);
}

void AppendIntFormat(std::string& out, int64_t value, char format, int precision) {
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    NumberBuffer n = FromUnsigned(magnitude, value < 0, 20);
    AppendFormatted(out, n, format, precision, true);
}

void AppendUIntFormat(std::string& out, uint64_t value, char format, int precision) {
    NumberBuffer n = FromUnsigned(value, false, 20);
    AppendFormatted(out, n, format, precision, true);
}

std::string FormatFloat(float value, char format, int precision) {
    std::string out;
    AppendFloatFormat(out, value, format, precision);
    return out;
}

std::string FormatDouble(double value, char format, int precision) {
    std::string out;
    AppendDoubleFormat(out, value, format, precision);
    return out;
}

std::string FormatInt(int64_t value, char format, int precision) {
    std::string out;
    AppendIntFormat(out, value, format, precision);
    return out;
}

std::string FormatUInt(uint64_t value, char format, int precision) {
    std::string out;
    AppendUIntFormat(out, value, format, precision);
    return out;
}

}  // namespace zb
