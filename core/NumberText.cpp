// Number-to-text forms. A value is first turned into a short decimal digit buffer (sign, digits, scale), exactly
// rounded to 7 or 15 significant digits for floats and doubles; every format then works on that buffer.
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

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

// Takes |value| to `precision` significant digits, halves away from zero on the exact binary value.
NumberBuffer FromDouble(double value, int precision) {
    NumberBuffer n;
    n.defaultPrecision = precision;
    n.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0) return n;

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
    int i = 0;
    while (i < pos && i < n.len) ++i;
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

void AppendFixed(std::string& out, const NumberBuffer& n, int decimals, bool grouped) {
    if (n.negative) out += '-';
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            if (grouped && i > 0 && (n.scale - i) % 3 == 0) out += ',';
            out += DigitAt(n, i);
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            const int index = n.scale + i;
            out += index < 0 ? '0' : DigitAt(n, index);
        }
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    char digits[16];
    auto res = std::to_chars(digits, digits + sizeof digits, exponent < 0 ? -exponent : exponent);
    for (int i = static_cast<int>(res.ptr - digits); i < minDigits; ++i) out += '0';
    out.append(digits, res.ptr);
}

void AppendScientific(std::string& out, NumberBuffer& n, int precision, char letter) {
    RoundNumber(n, precision + 1);
    if (n.negative) out += '-';
    out += DigitAt(n, 0);
    if (precision > 0) {
        out += '.';
        for (int i = 1; i <= precision; ++i) out += DigitAt(n, i);
    }
    AppendExponent(out, n.len == 0 ? 0 : n.scale - 1, letter, 3);
}

void AppendGeneral(std::string& out, NumberBuffer& n, int precision, char letter) {
    if (precision < 1) precision = n.defaultPrecision;
    RoundNumber(n, precision);
    if (n.negative) out += '-';
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > precision || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int d = 0;
    if (digPos > 0) {
        do {
            out += DigitAt(n, d++);
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (d < n.len || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        for (; d < n.len; ++d) out += n.digits[d];
    }
    if (scientific) AppendExponent(out, n.scale - 1, letter == 'g' ? 'e' : 'E', 2);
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

void AppendFloatText(std::string& out, float value) {
    if (AppendNotFinite(out, value)) return;
    NumberBuffer n = FromDouble(value, 7);
    AppendGeneral(out, n, 0, 'G');
}

void AppendDoubleText(std::string& out, double value) {
    if (AppendNotFinite(out, value)) return;
    NumberBuffer n = FromDouble(value, 15);
    AppendGeneral(out, n, 0, 'G');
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

std::string FormatFloat(float value, char format, int precision) {
    std::string out;
    if (AppendNotFinite(out, value)) return out;
    NumberBuffer n = FromDouble(value, 7);
    AppendFormatted(out, n, format, precision, false);
    return out;
}

std::string FormatDouble(double value, char format, int precision) {
    std::string out;
    if (AppendNotFinite(out, value)) return out;
    NumberBuffer n = FromDouble(value, 15);
    AppendFormatted(out, n, format, precision, false);
    return out;
}

std::string FormatInt(int64_t value, char format, int precision) {
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    NumberBuffer n = FromUnsigned(magnitude, value < 0, 20);
    std::string out;
    AppendFormatted(out, n, format, precision, true);
    return out;
}

std::string FormatUInt(uint64_t value, char format, int precision) {
    NumberBuffer n = FromUnsigned(value, false, 20);
    std::string out;
    AppendFormatted(out, n, format, precision, true);
    return out;
}

}  // namespace zb
