// The table compiler behind tools/tablec (the tool's own library; the game does not carry it): a table authored as
// JSON, in its records' own JSON form, becomes the tagged binary resource that the game reads. A table file is
//     {"recordType": "<record class>", "rows": {"<id>": <record>, ...}}   a dictionary table, or
//     {"recordType": "<record class>", "rows": [<record>, ...]}           a list table.
// The game's JSON reading is lenient (a typo reads as a default); the compiler is not: it refuses unknown keys,
// values of the wrong kind, ids that are not plain decimals and rows whose key differs from their "id".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/BJDeserializer.h"
#include "config/TableRecord.h"
#include "core/Json.h"
#include "core/NumberText.h"
#include "core/Utils.h"

namespace zb {

class TableCompiler {
  public:
    struct Result {
        std::vector<uint8_t> bytes;       // the resource; empty when there are errors
        std::vector<std::string> errors;  // one line each, with the JSON path of the offending value
        bool ok() const { return errors.empty(); }
    };

    static Result Compile(std::string_view jsonText);

    // Writes a compiled resource durably (see WriteFileDurably), so that a failed or interrupted write never
    // leaves a partial table behind; false, with `error` saying why, when the resource could not be written.
    static bool WriteResource(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                              std::string* error = nullptr);

    // Checks and compiles the rows of one record class into `result`. Built once per record class, in the
    // record family's file (tools/TableCompilerLevels.cpp, ...Board, ...Items, ...Pets), so that the families
    // compile in parallel; a record class missing there fails the link.
    template <class R>
    static void CompileRows(const JsonValue& rows, Result& result);
};

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Strict check of a record's JSON form against its field list (any record class, tests included)
// ---------------------------------------------------------------------------------------------------------------

struct TableJsonChecker {
    std::vector<std::string>& errors;

    static bool IsPlainDecimal(const std::string& text) { return IntToText(Utils::ParseInt(text)) == text; }

    // True when reading the class from an absent value is a logged failure (it tests a list or dictionary key).
    template <class R>
    static bool FailsOnAbsent() {
        bool fails = false;
        ForEachField<R>([&](const auto& field) {
            using T = std::remove_cvref_t<decltype(std::declval<R&>().*(field.member))>;
            if constexpr (IsTableList<T>::value || IsTableDict<T>::value) {
                fails = true;
            } else if constexpr (IsRecordPtr<T>::value) {
                fails = fails || FailsOnAbsent<typename T::element_type>();
            }
        });
        return fails;
    }

    void Fail(const std::string& path, const std::string& what) { errors.push_back(path + ": " + what); }

    template <class R>
    void Record(const JsonValue& value, const std::string& path) {
        const JsonObject* obj = value.GetObject();
        if (!obj) {
            Fail(path, "a record must be a JSON object");
            return;
        }
        for (const auto& member : *obj) {
            const std::string& key = member.first;
            bool known = false;
            ForEachField<R>([&](const auto& field) { known = known || key == field.name; });
            if (!known) Fail(path + "." + key, "no such field");
        }
        ForEachField<R>([&](const auto& field) {
            using T = std::remove_cvref_t<decltype(std::declval<R&>().*(field.member))>;
            FieldValue<T>(obj->Find(field.name), path + "." + field.name);
        });
    }

    // `value` is null when the key is missing.
    template <class T>
    void FieldValue(const JsonValue* value, const std::string& path) {
        const bool given = value && !value->IsNull();
        if constexpr (IsRecordPtr<T>::value) {
            using E = typename T::element_type;
            if (given) {
                Record<E>(*value, path);
            } else if (FailsOnAbsent<E>()) {
                Fail(path, "this record must be given");
            }
        } else if constexpr (IsTableList<T>::value) {
            if (!given) return;
            const JsonArray* array = value->GetArray();
            if (!array) {
                Fail(path, "must be a JSON array");
                return;
            }
            for (size_t i = 0; i < array->size(); ++i) {
                Element<typename IsTableList<T>::Element>((*array)[i], path + "[" + std::to_string(i) + "]");
            }
        } else if constexpr (IsTableDict<T>::value) {
            if (!given) return;
            const JsonObject* members = value->GetObject();
            if (!members) {
                Fail(path, "must be a JSON object");
                return;
            }
            for (const auto& [key, member] : *members) {
                if (!IsPlainDecimal(key)) Fail(path + "." + key, "a key must be a 32-bit integer in plain decimal");
                Element<typename IsTableDict<T>::Element>(member, path + "." + key);
            }
        } else if (value) {
            Scalar<T>(*value, path);
        }
    }

    template <class E>
    void Element(const JsonValue& value, const std::string& path) {
        if constexpr (IsRecordPtr<E>::value) {
            Record<typename E::element_type>(value, path);
        } else {
            Scalar<E>(value, path);
        }
    }

    template <class T>
    void Scalar(const JsonValue& value, const std::string& path) {
        if constexpr (std::is_same_v<T, int32_t>) {
            if (value.IsLong()) {
                Fail(path, "outside the 32-bit range");
            } else if (!value.IsInt()) {
                Fail(path, "must be an integer");
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.IsBool()) Fail(path, "must be true or false");
        } else if constexpr (std::is_same_v<T, double>) {
            if (!value.IsInt() && !value.IsLong() && !value.IsFloat()) Fail(path, "must be a number");
        } else {
            static_assert(std::is_same_v<T, TableText>);
            if (value.IsNull()) return;
            const std::string* text = value.GetString();
            if (!text) {
                Fail(path, "must be a text");
            } else if (DecodeUtf8(reinterpret_cast<const uint8_t*>(text->data()), text->size()) != *text) {
                Fail(path, "a text must be valid UTF-8 (no lone surrogate escapes)");
            }
        }
    }
};

}  // namespace zb
