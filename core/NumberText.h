// The platform's number-to-text forms, shared by the formatter, the JSON writer and the utilities.
//
// Floats are written with at most 7 significant digits and doubles with at most 15 (the general form "G"); the
// standard numeric formats (D, N, F, E, G) first take a float to 7 and a double to 15 significant digits and then
// round to the digits they need, halves away from zero. The decimal separator is always a point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

// The general form of a float: 7 significant digits at most, no trailing zeros, no point for whole values, and the
// exponent form ("1E-05", "1.234568E+07") when the decimal exponent is -5 or less, or 7 or more.
// Not-a-number and the infinities give "NaN", "Infinity" and "-Infinity".
std::string FloatToText(float value);
// The same with 15 significant digits (exponent form from an exponent of 15 up).
std::string DoubleToText(double value);
// Appending forms for writers that build one text.
void AppendFloatText(std::string& out, float value);
void AppendDoubleText(std::string& out, double value);
// The same texts written at `out`, which has room for 32 bytes (the longest is 22); answers the end of the text.
char* WriteFloatText(char* out, float value);
char* WriteDoubleText(char* out, double value);
// "True" or "False".
inline std::string BoolToText(bool value) {
    return value ? "True" : "False";
}
// Plain decimal digits, "-" before a negative value.
std::string IntToText(int64_t value);
std::string UIntToText(uint64_t value);
void AppendIntText(std::string& out, int64_t value);
void AppendUIntText(std::string& out, uint64_t value);

// The standard numeric formats of the platform, as the formatter uses them. `format` is one of
//   'D' decimal digits (precision = minimum digits, 0 for none; a float or double is written as 'F' with 0 decimals)
//   'N' digits grouped by threes with "," and `precision` decimals after "."
//   'F' `precision` decimals after "."
//   'E' or 'e' one digit, ".", `precision` digits, "E"/"e", a sign and at least three exponent digits
//   'G' or 'g' `precision` significant digits (0 for the type's default: 7 for a float, 15 for a double, every digit
//       of an integer), fixed point unless the exponent is -5 or less or not below the precision, then "E"/"e", a
//       sign and at least two exponent digits; no trailing zeros
// Any other letter answers the empty text. A negative precision counts as 0.
std::string FormatFloat(float value, char format, int precision);
std::string FormatDouble(double value, char format, int precision);
std::string FormatInt(int64_t value, char format, int precision);
std::string FormatUInt(uint64_t value, char format, int precision);
// The same texts appended to `out`.
void AppendFloatFormat(std::string& out, float value, char format, int precision);
void AppendDoubleFormat(std::string& out, double value, char format, int precision);
void AppendIntFormat(std::string& out, int64_t value, char format, int precision);
void AppendUIntFormat(std::string& out, uint64_t value, char format, int precision);

}  // namespace zb
