// The compiler of one record class's rows, included only by the record families' files (tools/TableCompiler*.cpp),
// each of which builds it for its own record classes.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "config/BJSerializer.h"
#include "core/Json.h"
#include "core/Utils.h"
#include "tools/TableCompiler.h"

namespace zb {

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Compiling one table
// ---------------------------------------------------------------------------------------------------------------

template <class R>
void TableCompiler::CompileRows(const JsonValue& rows, Result& result) {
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

// Builds CompileRows for each record class named, in the file that includes this.
#define ZB_COMPILE_TABLE_ROWS(R) template void TableCompiler::CompileRows<R>(const JsonValue&, TableCompiler::Result&);

}  // namespace zb
