// The printf-style formatter: Sprintf::s(format, values...) fills a format with loosely typed values.
//
//   Sprintf::s("%d coins", 5)              -> "5 coins"
//   Sprintf::s("%02d:%02d", min, sec)      -> "04:07"
//   Sprintf::s(format, parameters)         // a span or vector of SprintfArg, for callers that pass arrays on
//
// Numbers are rendered in the platform's numeric forms (see core/NumberText.h), not by C printf.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zb {

class JsonValue;

// One loosely typed value: the kind it was given as decides how a conversion treats it (an 8-bit value is written
// in two hex digits, a text is not a number, a character is not numeric).
class SprintfArg {
  public:
    enum class Kind : uint8_t {
        None,  // absent
        Bool,
        Char,  // one UTF-16 code unit
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        Pointer,  // a pointer-sized integer
        String,
        Object,  // any other value, held as its text form
    };

    SprintfArg() = default;
    SprintfArg(std::nullptr_t) {}
    SprintfArg(bool v) : kind_(Kind::Bool) { u_ = v ? 1 : 0; }
    SprintfArg(char v) : kind_(Kind::Char) { u_ = static_cast<unsigned char>(v); }
    SprintfArg(char16_t v) : kind_(Kind::Char) { u_ = v; }
    SprintfArg(float v) : kind_(Kind::Float), f_(v) {}
    SprintfArg(double v) : kind_(Kind::Double), d_(v) {}
    SprintfArg(long double v) : kind_(Kind::Double), d_(static_cast<double>(v)) {}
    SprintfArg(std::string v) : kind_(Kind::String), text_(std::move(v)) {}
    SprintfArg(std::string_view v) : kind_(Kind::String), text_(v) {}
    SprintfArg(const char* v) {
        if (v) {
            kind_ = Kind::String;
            text_ = v;
        }
    }
    SprintfArg(char* v) : SprintfArg(static_cast<const char*>(v)) {}
    // A value of the JSON tree: its own kind (integer, float, text, boolean), or its text form.
    SprintfArg(const JsonValue& v);

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>) SprintfArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = sizeof(T) == 1   ? Kind::Int8
                    : sizeof(T) == 2 ? Kind::Int16
                    : sizeof(T) == 4 ? Kind::Int32
                                     : Kind::Int64;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = sizeof(T) == 1   ? Kind::UInt8
                    : sizeof(T) == 2 ? Kind::UInt16
                    : sizeof(T) == 4 ? Kind::UInt32
                                     : Kind::UInt64;
            u_ = static_cast<uint64_t>(v);
        }
    }

    // Enumeration values are not numbers here; they are written as their number's text.
    template <class T>
    requires std::is_enum_v<T> SprintfArg(T v)
        : kind_(Kind::Object), text_(std::to_string(static_cast<std::underlying_type_t<T>>(v))) {}

    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) SprintfArg(T* p)
        : kind_(Kind::Pointer), u_(reinterpret_cast<uintptr_t>(p)) {}

    // Any other object with a text form.
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    } &&(!std::is_same_v<T, JsonValue>)SprintfArg(const T& v) : kind_(Kind::Object), text_(v.ToString()) {
    }

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool boolValue() const { return u_ != 0; }
    // The stored integer: sign-extended for the signed kinds, zero-extended for the unsigned ones and characters.
    int64_t intValue() const { return i_; }
    uint64_t uintValue() const { return u_; }
    float floatValue() const { return f_; }
    double doubleValue() const { return d_; }
    const std::string& text() const { return text_; }

    // The value's text form: integers in decimal, "True"/"False", floats and doubles in the general form, a
    // character as itself, a pointer as its decimal value, a text as itself; absent gives "".
    std::string ToString() const;

    // Narrows or widens by a size letter of the format ('h' or 'l'); other kinds stay as they are.
    SprintfArg WithSize(char size) const;

  private:
    Kind kind_ = Kind::None;
    union {
        int64_t i_ = 0;
        uint64_t u_;
        float f_;
        double d_;
    };
    std::string text_;
};

class Sprintf {
  public:
    // Fills `Format` with `Parameters`; a missing parameter or one of the wrong kind gives an empty replacement.
    static std::string s(std::string_view Format, std::span<const SprintfArg> Parameters);
    static std::string s(std::string_view Format, std::initializer_list<SprintfArg> Parameters) {
        return s(Format, std::span<const SprintfArg>(Parameters.begin(), Parameters.size()));
    }
    static std::string s(std::string_view Format) { return s(Format, std::span<const SprintfArg>()); }

    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<SprintfArg, const A&> && ...)) static std::string
        s(std::string_view Format, const A&... Parameters) {
        const SprintfArg args[] = {SprintfArg(Parameters)...};
        return s(Format, std::span<const SprintfArg>(args, sizeof...(A)));
    }

  private:
    struct Spec;
    // Each appends its text to `out`.
    static void AppendNumber(std::string& out, char NativeFormat, bool Alternate, int FieldLength, int FieldPrecision,
                             bool Left2Right, bool PositiveSign, bool PositiveSpace, char Padding,
                             const SprintfArg& Value);
    static void AppendHex(std::string& out, char NativeFormat, bool Alternate, int FieldLength, int FieldPrecision,
                          bool Left2Right, char Padding, const SprintfArg& Value);
    static void AppendOct(std::string& out, char NativeFormat, bool Alternate, int FieldLength, int FieldPrecision,
                          bool Left2Right, char Padding, const SprintfArg& Value);
    static void AppendCharacter(std::string& out, const SprintfArg& value);
    static bool IsNumericType(const SprintfArg& Value);
    static bool IsPositive(const SprintfArg& Value, bool ZeroIsPositive);
    static SprintfArg ToUnsigned(const SprintfArg& Value);
    static int64_t UnboxToLong(const SprintfArg& Value);
    // The phases of s: the argument a conversion takes, and the text it appends.
    static const SprintfArg& ArgumentFor(const Spec& spec, std::span<const SprintfArg> Parameters, size_t count);
    static void Convert(const Spec& spec, const SprintfArg& value, std::string& out);
};

}  // namespace zb
