// The JSON reader, the writer and the safe accessors. The reader works on the UTF-8 bytes of the text: every
// structural character is ASCII, and texts are checked as they are copied (a byte that starts no valid sequence
// becomes U+FFFD), so what it answers is always valid for the writer.
#include "core/Json.h"

#include <cstring>

#include "core/Utf16.h"
#include "core/Utils.h"

namespace zb {

namespace {

using TOKEN = Json::Parser::TOKEN;

// Per byte: white space, word break, and bytes that a text's fast copy must stop at.
enum : uint8_t { White = 1, Break = 2, TextStop = 4 };

struct ByteClasses {
    uint8_t table[256] = {};
    constexpr ByteClasses() {
        for (char c : std::string_view(" \t\n\r")) table[static_cast<unsigned char>(c)] |= White | Break;
        for (char c : std::string_view("\"{}[],:")) table[static_cast<unsigned char>(c)] |= Break;
        table[static_cast<unsigned char>('"')] |= TextStop;
        table[static_cast<unsigned char>('\\')] |= TextStop;
        for (int b = 0x80; b < 0x100; ++b) table[b] |= TextStop;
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

}  // namespace

// [SECTION] Reading

JsonValue Json::Deserialize(std::string_view json) {
    Parser parser(json);
    return parser.ParseValue();
}

void Json::Parser::Fail(const std::string& message) const {
    throw JsonException("JSON: " + message + " at position " + std::to_string(json.pos), json.pos);
}

void Json::Parser::EatWhitespace() {
    while (json.pos < json.len && Is(static_cast<unsigned char>(json.str[json.pos]), White)) ++json.pos;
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
    ParseByToken(NextToken(), value, 0);
    return value;
}

// Reads the value that starts at `token` into `out`; false when it reads as absent because it was abandoned or
// no value starts there.
bool Json::Parser::ParseByToken(TOKEN token, JsonValue& out, int depth) {
    switch (token) {
        case TOKEN::CURLY_OPEN:
            return ParseObject(out, depth);
        case TOKEN::SQUARED_OPEN:
            return ParseArray(out, depth);
        case TOKEN::STRING: {
            std::string text;
            if (!ParseString(text)) return false;
            out = JsonValue(std::move(text));
            return true;
        }
        case TOKEN::NUMBER:
            out = ParseNumber();
            return true;
        case TOKEN::TRUE:
            out = JsonValue(true);
            return true;
        case TOKEN::FALSE:
            out = JsonValue(false);
            return true;
        case TOKEN::NULL_:
            return true;
        default:
            return false;
    }
}

bool Json::Parser::ParseObject(JsonValue& out, int depth) {
    if (depth >= MAX_DEPTH) Fail("nesting deeper than " + std::to_string(MAX_DEPTH));
    ++json.pos;  // the {
    JsonObject object;
    std::string key;
    for (;;) {
        TOKEN token;
        do {
            token = NextToken();
        } while (token == TOKEN::COMMA);

        switch (token) {
            case TOKEN::NONE:
                return false;
            case TOKEN::CURLY_CLOSE:
                out = JsonValue(std::move(object));
                return true;
            case TOKEN::STRING:
                key.clear();
                if (!ParseString(key)) return false;
                break;
            case TOKEN::NUMBER:
                key = ParseNumber().ToString();
                break;
            case TOKEN::CURLY_OPEN:
            case TOKEN::SQUARED_OPEN: {
                // A structure cut short reads as absent like any other; a whole one is no key.
                JsonValue ignored;
                if (!ParseByToken(token, ignored, depth + 1)) return false;
                Fail("an object or array where a key should stand");
            }
            default:
                Fail("no key can be read");
        }

        if (NextToken() != TOKEN::COLON) return false;
        ++json.pos;  // the :
        JsonValue value;
        ParseByToken(NextToken(), value, depth + 1);
        if (!object.Add(key, std::move(value))) Fail("the key \"" + key + "\" occurs twice");
    }
}

bool Json::Parser::ParseArray(JsonValue& out, int depth) {
    if (depth >= MAX_DEPTH) Fail("nesting deeper than " + std::to_string(MAX_DEPTH));
    ++json.pos;  // the [
    JsonArray array;
    for (;;) {
        TOKEN token;
        do {
            token = NextToken();
        } while (token == TOKEN::COMMA);

        switch (token) {
            case TOKEN::NONE:
            case TOKEN::COLON:
            case TOKEN::CURLY_CLOSE:  // a } where an element should start: the array is malformed
                return false;
            case TOKEN::SQUARED_CLOSE:
                out = JsonValue(std::move(array));
                return true;
            default: {
                JsonValue element;
                ParseByToken(token, element, depth + 1);
                array.push_back(std::move(element));
                break;
            }
        }
    }
}

bool Json::Parser::ParseString(std::string& out) {
    const char* const s = json.str.data();
    const size_t len = json.len;
    size_t pos = json.pos + 1;  // the opening quote
    for (;;) {
        const size_t run = pos;
        while (pos < len && !Is(static_cast<unsigned char>(s[pos]), TextStop)) ++pos;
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
            const size_t start = pos;
            const char32_t cp = Utf16::DecodeNext(json.str, pos);
            if (IsSurrogate(cp)) {
                Utf16::AppendUnit(out, static_cast<char16_t>(cp));
            } else if (cp == 0xFFFD && pos - start == 1) {
                Utf16::AppendCodePoint(out, 0xFFFD);
            } else {
                out.append(s + start, pos - start);
            }
            continue;
        }
        // A backslash.
        ++pos;
        if (pos >= len) {
            json.pos = pos;
            return false;
        }
        const auto e = static_cast<unsigned char>(s[pos]);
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
            case 'U': {
                ++pos;
                // The next 4 (or 8) UTF-16 code units, fewer at the end of the text; a unit that is no hex digit
                // counts as 0. A four-byte sequence is two units: when only its first fits, the second one
                // stands for itself after the escape.
                const int want = e == 'u' ? 4 : 8;
                uint32_t value = 0;
                int taken = 0;
                int leftover = -1;
                while (taken < want && pos < len) {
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
                if (e == 'u') {
                    Utf16::AppendUnit(out, static_cast<char16_t>(value & 0xFFFF));
                } else {
                    if (value > 0x10FFFF || IsSurrogate(value)) {
                        json.pos = pos;
                        Fail("\\U escape of an invalid code point");
                    }
                    Utf16::AppendCodePoint(out, value);
                }
                if (leftover >= 0) Utf16::AppendUnit(out, static_cast<char16_t>(leftover));
                break;
            }
            default: {
                // Any other escaped unit is dropped with its backslash (the second half of a four-byte sequence
                // is a unit of its own and stays).
                const char32_t cp = e < 0x80 ? (++pos, e) : Utf16::DecodeNext(json.str, pos);
                if (cp >= 0x10000) Utf16::AppendUnit(out, static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
                break;
            }
        }
    }
}

JsonValue Json::Parser::ParseNumber() {
    const std::string_view word = NextWord();
    if (word.find_first_of(".eE") != std::string_view::npos) return JsonValue(Utils::ParseFloat(word));
    // Integers outside the 32-bit range stay 64-bit, so a long written by the writer reads back unchanged.
    const int64_t value = Utils::ParseLong(word);
    if (value >= INT32_MIN && value <= INT32_MAX) return JsonValue(static_cast<int32_t>(value));
    return JsonValue(value);
}

// [SECTION] Writing

namespace json_detail {

void AppendUnitText(std::string& builder, char16_t unit) {
    static constexpr char Hex[] = "0123456789abcdef";
    switch (unit) {
        case '"':
            builder += "\\\"";
            return;
        case '\\':
            builder += "\\\\";
            return;
        case 0x08:
            builder += "\\b";
            return;
        case 0x09:
            builder += "\\t";
            return;
        case 0x0A:
            builder += "\\n";
            return;
        case 0x0C:
            builder += "\\f";
            return;
        case 0x0D:
            builder += "\\r";
            return;
        default:
            break;
    }
    if (unit >= 0x20 && unit <= 0x7E) {
        builder += static_cast<char>(unit);
        return;
    }
    // The same text as "%04x" gives.
    const char escape[6] = {
        '\\', 'u', Hex[(unit >> 12) & 0xF], Hex[(unit >> 8) & 0xF], Hex[(unit >> 4) & 0xF], Hex[unit & 0xF]};
    builder.append(escape, sizeof escape);
}

}  // namespace json_detail

void Json::Serializer::SerializeString(std::string_view str) {
    builder += '"';
    const char* const s = str.data();
    const size_t len = str.size();
    size_t pos = 0;
    while (pos < len) {
        const size_t run = pos;
        while (pos < len) {
            const auto b = static_cast<unsigned char>(s[pos]);
            if (b < 0x20 || b > 0x7E || b == '"' || b == '\\') break;
            ++pos;
        }
        builder.append(s + run, pos - run);
        if (pos >= len) break;
        const char32_t cp = Utf16::DecodeNext(str, pos);
        if (cp >= 0x10000) {
            json_detail::AppendUnitText(builder, static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            json_detail::AppendUnitText(builder, static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            json_detail::AppendUnitText(builder, static_cast<char16_t>(cp));
        }
    }
    builder += '"';
}

void Json::Serializer::SerializeValue(const JsonObject& value) {
    builder += '{';
    bool first = true;
    for (const auto& [key, item] : value) {
        if (!first) builder += ',';
        first = false;
        SerializeString(key);
        builder += ':';
        SerializeValue(item);
    }
    builder += '}';
}

void Json::Serializer::SerializeValue(const JsonValue& value) {
    switch (value.kind()) {
        case JsonValue::Kind::Null:
            builder += "null";
            return;
        case JsonValue::Kind::Bool:
            builder += value.AsBool() ? "true" : "false";
            return;
        case JsonValue::Kind::Int:
            AppendIntText(builder, value.AsInt());
            return;
        case JsonValue::Kind::Long:
            AppendIntText(builder, value.AsLong());
            return;
        case JsonValue::Kind::Float:
            SerializeValue(value.AsFloat());
            return;
        case JsonValue::Kind::String:
            SerializeString(value.AsString());
            return;
        case JsonValue::Kind::Array: {
            builder += '[';
            bool first = true;
            for (const JsonValue& item : value.AsArray()) {
                if (!first) builder += ',';
                first = false;
                SerializeValue(item);
            }
            builder += ']';
            return;
        }
        case JsonValue::Kind::Object:
            SerializeValue(value.AsObject());
            return;
    }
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
