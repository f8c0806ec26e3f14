#include "config/TableCompiler.h"

#include <fstream>
#include <string>
#include <system_error>

#include "config/BJDeserializer.h"
#include "config/BJSerializer.h"
#include "config/TableRecordTypes.h"
#include "core/Json.h"
#include "core/NumberText.h"
#include "core/Utils.h"

namespace zb {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Compiling one table
// ---------------------------------------------------------------------------------------------------------------

template <class R>
void CompileRows(const JsonValue& rows, TableCompiler::Result& result) {
    TableJsonChecker check{result.errors};
    BJSerializer ser;
    if (const JsonObject* members = rows.GetObject()) {
        for (const auto& member : *members) {
            const std::string& key = member.first;
            const JsonValue& value = member.second;
            const std::string path = "rows." + key;
            if (!TableJsonChecker::IsPlainDecimal(key))
                check.Fail(path, "a row key must be a 32-bit integer in plain decimal");
            check.Record<R>(value, path);
            // Lookups go by the key and the sorted list by the record's own id: they must agree.
            ForEachField<R>([&](const auto& field) {
                using T = std::remove_cvref_t<decltype(std::declval<R&>().*(field.member))>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    if (std::string_view(field.name) == "id" && value.IsObject() &&
                        Json::Deserializer::SafeInt(value, "id", 0) != Utils::ParseInt(key)) {
                        check.Fail(path + ".id", "differs from the row's key");
                    }
                }
            });
        }
        if (!result.ok()) return;
        R::BinarySerializeDictionary(ser, R::DeserializeDictionary(rows, JsonDoubles::Decimal));
    } else if (const JsonArray* array = rows.GetArray()) {
        for (size_t i = 0; i < array->size(); ++i) check.Record<R>((*array)[i], "rows[" + std::to_string(i) + "]");
        if (!result.ok()) return;
        R::BinarySerializeList(ser, R::DeserializeList(rows, JsonDoubles::Decimal));
    } else {
        check.Fail("rows", "must be a JSON object (a dictionary table) or a JSON array (a list table)");
        return;
    }
    result.bytes = ser.TakeBytes();
}

}  // namespace

TableCompiler::Result TableCompiler::Compile(std::string_view jsonText) {
    Result result;
    JsonValue root;
    try {
        root = Json::Deserialize(jsonText);
    } catch (const JsonException& e) {
        result.errors.push_back("byte " + std::to_string(e.position()) + ": " + e.what());
        return result;
    }
    const JsonObject* table = root.GetObject();
    if (!table) {
        result.errors.push_back("the file is not a JSON object (malformed or cut short)");
        return result;
    }
    for (const auto& [key, value] : *table) {
        if (key != "recordType" && key != "rows") result.errors.push_back(key + ": no such table member");
    }
    const JsonValue* recordType = table->Find("recordType");
    const JsonValue* rows = table->Find("rows");
    if (!recordType || !recordType->IsString()) result.errors.push_back("recordType: must name a record class");
    if (!rows) result.errors.push_back("rows: missing");
    if (!result.ok()) return result;

    bool found = false;
    std::string known;
    ForEachTableRecordType([&]<class R>(std::string_view name) {
        known += (known.empty() ? "" : ", ") + std::string(name);
        if (found || name != recordType->AsString()) return;
        found = true;
        CompileRows<R>(*rows, result);
    });
    if (!found)
        result.errors.push_back("recordType: no record class \"" + recordType->AsString() + "\" (" + known + ")");
    if (!result.ok()) result.bytes.clear();
    return result;
}

bool TableCompiler::WriteResource(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) return false;
    }
    std::error_code renamed;
    std::filesystem::rename(temp, path, renamed);
    if (!renamed) return true;
    // Clearing the temporary file must not hide that the resource was not written.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
}

}  // namespace zb
