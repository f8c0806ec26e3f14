// JSON text to a tree of plain values (Json::Deserialize) and values to compact JSON text (Json::Serialize), plus
// the safe accessors through which records read their fields (Json::Deserializer).
//
// The reader is lenient: commas between members and elements are optional and may repeat or trail, unquoted
// numbers serve as keys, and malformed structures read as absent. It raises JsonException for a repeated key in one
// object, a key position where no key can be read, an invalid \U escape, and nesting deeper than MAX_DEPTH.
// Numbers come back as 32-bit integers, as 64-bit integers when outside the 32-bit range, or as 32-bit floats.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/JSerializable.h"
#include "core/JsonValue.h"
#include "core/NumberText.h"
#include "core/Utf16.h"

namespace zb {

// Raised by Json::Deserialize for the inputs that fail the whole read.
class JsonException : public std::runtime_error {
  public:
    JsonException(const std::string& message, size_t position) : std::runtime_error(message), position_(position) {}
    // Byte offset in the text where the reader stood.
    size_t position() const { return position_; }

  private:
    size_t position_;
};

class Json {
  public:
    // Arrays and objects nested deeper than this raise JsonException.
    static constexpr int MAX_DEPTH = 512;

    // The value at the start of the text (text after it is ignored); absent for an absent, empty or all-white text.
    static JsonValue Deserialize(std::string_view json);
    static JsonValue Deserialize(const char* json) { return json ? Deserialize(std::string_view(json)) : JsonValue(); }
    static JsonValue Deserialize(std::nullptr_t) { return JsonValue(); }

    // Compact JSON text of any value: the tree's kinds, other integers, doubles, characters, texts, maps, lists and
    // arrays, optional and pointed-to values, records that implement JSerializable, and objects with a ToString().
    template <class T>
    static std::string Serialize(const T& obj);
    static std::string Serialize(const char* obj);

    // Reading position over the text. Peek() and Read() answer the byte at `pos` (0..255) or -1 at the end.
    class JStringReader {
      public:
        explicit JStringReader(std::string_view text) : str(text), pos(0), len(text.size()) {}
        int Peek() const { return pos < len ? static_cast<unsigned char>(str[pos]) : -1; }
        int Read() { return pos < len ? static_cast<unsigned char>(str[pos++]) : -1; }

        std::string_view str;
        size_t pos;
        size_t len;
    };

    class Parser {
      public:
        enum class TOKEN {
            NONE = 0,
            CURLY_OPEN = 1,
            CURLY_CLOSE = 2,
            SQUARED_OPEN = 3,
            SQUARED_CLOSE = 4,
            COLON = 5,
            COMMA = 6,
            STRING = 7,
            NUMBER = 8,
            TRUE = 9,
            FALSE = 10,
            NULL_ = 11,  // the null word ("NULL" is a macro of the C library)
        };

        explicit Parser(std::string_view text);
        ~Parser();
        Parser(const Parser&) = delete;
        Parser& operator=(const Parser&) = delete;
        JsonValue ParseValue();

        JStringReader json;

      private:
        TOKEN NextToken();
        void EatWhitespace() {
            while (json.pos < json.len && IsWhite(json.str[json.pos])) ++json.pos;
        }
        static bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
        bool SkipSeparators();
        std::string_view NextWord();
        bool ParseAt(JsonValue& out, int depth);
        bool ParseWord(JsonValue& out);
        bool ParseObject(JsonValue& out, int depth);
        bool ParseArray(JsonValue& out, int depth);
        size_t TextStopFrom(size_t pos) const;
        void ParseStringValue(JsonValue& out);
        bool ParseString(std::string& out);
        // The phases of ParseString at `pos`: a non-ASCII character, an escape (false when the text ends inside
        // it), and the units of a \u or \U escape.
        void ParseNonAscii(std::string& out, size_t& pos);
        bool ParseEscape(std::string& out, size_t& pos);
        void ParseUnicodeEscape(std::string& out, size_t& pos, unsigned char kind);
        void ParseNumber(JsonValue& out);
        void ParseNumberWord(JsonValue& out);
        bool IsRepeatedKey(const JsonObject::Members& members, std::vector<uint32_t>& index) const;
        template <class Items>
        void ReserveFor(Items& items, uint32_t context) const;
        template <class Items>
        void Finished(Items& items, uint32_t context);
        [[noreturn]] void Fail(const std::string& message) const;

        // Containers are built in place, each reserved at the size that the last container read in the same place
        // had (the same member key and depth): arrays of records then fill every container without growing it.
        static constexpr size_t Contexts = 256;
        uint32_t lastSize_[Contexts] = {};
        uint32_t context_ = 0;  // where the container being read stands
    };

    class Serializer {
      public:
        template <class T>
        void SerializeValue(const T& value);
        void SerializeValue(const JsonValue& value);
        void SerializeValue(const JsonObject& value);
        void SerializeString(std::string_view str);

        std::string builder;
    };

    // Field readers that never fail: a missing key, an absent value or an absent `des` answers the default; a
    // value of another kind converts through its text form (so 2.5 read as an integer gives 25).
    class Deserializer {
      public:
        // What the accessors read from: a parsed object, or anything else (which answers the defaults).
        class Source {
          public:
            Source(std::nullptr_t) {}
            Source(const JsonObject& o) : obj_(&o) {}
            Source(const JsonObject* o) : obj_(o) {}
            Source(const JsonValue& v) : obj_(v.GetObject()) {}
            Source(const JsonValue* v) : obj_(v ? v->GetObject() : nullptr) {}
            // The present, non-absent value under `param`, or null.
            const JsonValue* Lookup(std::string_view param) const;

          private:
            const JsonObject* obj_ = nullptr;
        };

        static int32_t SafeInt(Source des, std::string_view param, int32_t def);
        static int64_t SafeLong(Source des, std::string_view param, int64_t def);
        static float SafeFloat(Source des, std::string_view param, float def);
        static std::string SafeString(Source des, std::string_view param, std::string_view def = {});
        static bool SafeBool(Source des, std::string_view param, bool def);
        // The stored value unconverted; absent (a shared null value) when missing. Refers into `des`.
        static const JsonValue& SafeObject(Source des, std::string_view param);
        static std::vector<int32_t> SafeIntList(Source des, std::string_view param,
                                                const std::vector<int32_t>& def = {});
    };
};

// [SECTION] Writing values of any kind

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept StringLike = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;

template <class T>
concept MapLike = requires {
    typename T::key_type;
    typename T::mapped_type;
}
&&std::ranges::range<T>;

template <class T>
concept ListLike =
    std::ranges::range<T> && !StringLike<T> && !MapLike<T> && !std::is_convertible_v<const T&, std::u16string_view>;

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasFreeToString = requires(const T& t) {
    { ToString(t) } -> std::convertible_to<std::string>;
};

// The text form of a map key.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (StringLike<K>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        return BoolToText(key);
    } else if constexpr (std::is_same_v<K, char>) {
        return std::string(1, key);
    } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
        return IntToText(static_cast<int64_t>(key));
    } else if constexpr (std::is_integral_v<K>) {
        return UIntToText(static_cast<uint64_t>(key));
    } else if constexpr (std::is_same_v<K, float>) {
        return FloatToText(key);
    } else if constexpr (std::is_floating_point_v<K>) {
        return DoubleToText(static_cast<double>(key));
    } else if constexpr (std::is_enum_v<K> && HasFreeToString<K>) {
        return std::string(ToString(key));
    } else if constexpr (std::is_enum_v<K>) {
        return IntToText(static_cast<int64_t>(key));
    } else if constexpr (std::is_same_v<K, JsonValue>) {
        return key.ToString();
    } else {
        static_assert(HasToString<K>, "a map key needs a text form");
        return std::string(key.ToString());
    }
}

void AppendUnitText(std::string& builder, char16_t unit);

}  // namespace json_detail

template <class T>
void Json::Serializer::SerializeValue(const T& value) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::monostate>) {
        builder += "null";
    } else if constexpr (std::is_base_of_v<JSerializable, T>) {
        builder += value.Serialize();
    } else if constexpr (std::is_pointer_v<T> && !StringLike<T>) {
        if (value) {
            SerializeValue(*value);
        } else {
            builder += "null";
        }
    } else if constexpr (IsSmartPointer<T>::value || IsOptional<T>::value) {
        if (value) {
            SerializeValue(*value);
        } else {
            builder += "null";
        }
    } else if constexpr (StringLike<T>) {
        if constexpr (std::is_pointer_v<T>) {
            if (!value) {
                builder += "null";
                return;
            }
        }
        SerializeString(std::string_view(value));
    } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
        SerializeString(Utf16::FromUnits(std::u16string_view(value)));
    } else if constexpr (MapLike<T>) {
        builder += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) builder += ',';
            first = false;
            SerializeString(KeyText(key));
            builder += ':';
            SerializeValue(item);
        }
        builder += '}';
    } else if constexpr (ListLike<T>) {
        builder += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) builder += ',';
            first = false;
            SerializeValue(item);
        }
        builder += ']';
    } else if constexpr (std::is_same_v<T, bool>) {
        builder += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char16_t>) {
        builder += '"';
        AppendUnitText(builder, static_cast<char16_t>(static_cast<std::make_unsigned_t<T>>(value)));
        builder += '"';
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendIntText(builder, static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        AppendUIntText(builder, static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        // Not-a-number and the infinities have no JSON form; they are written as absent.
        if (std::isfinite(value)) {
            AppendFloatText(builder, value);
        } else {
            builder += "null";
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(value)) {
            AppendDoubleText(builder, static_cast<double>(value));
        } else {
            builder += "null";
        }
    } else if constexpr (std::is_enum_v<T>) {
        SerializeString(KeyText(value));
    } else {
        static_assert(HasToString<T>, "Json::Serialize: no JSON form for this type");
        SerializeString(std::string(value.ToString()));
    }
}

template <class T>
std::string Json::Serialize(const T& obj) {
    Serializer serializer;
    serializer.SerializeValue(obj);
    return std::move(serializer.builder);
}

inline std::string Json::Serialize(const char* obj) {
    Serializer serializer;
    if (obj) {
        serializer.SerializeString(obj);
    } else {
        serializer.builder = "null";
    }
    return std::move(serializer.builder);
}

}  // namespace zb
