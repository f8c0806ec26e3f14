// Reads a table file and hands its rows to the compiler of the record class it names.
#include "tools/TableCompiler.h"

#include <string>

#include "config/TableRecordTypes.h"
#include "core/Json.h"
#include "engine/io/Resources.h"

namespace zb {

// Gathers errors instead of stopping at the first, except where nothing further can be read: text
// that does not parse, or a root that is no object, returns at once.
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
    // Both pointers are dereferenced below, so a missing member has to end the work here.
    if (!result.ok()) return result;

    bool found = false;
    std::string known;
    // The class is known only by its name at run time, so each record class is offered in turn and
    // the matching one picks the CompileRows instance. `known` collects the names for the message
    // below.
    ForEachTableRecordType([&]<class R>(std::string_view name) {
        known += (known.empty() ? "" : ", ") + std::string(name);
        if (found || name != recordType->AsString()) return;
        found = true;
        TableCompiler::CompileRows<R>(*rows, result);
    });
    if (!found)
        result.errors.push_back("recordType: no record class \"" + recordType->AsString() + "\" (" + known + ")");
    // CompileRows may have written some bytes before it met a bad row; a result with errors must
    // carry none.
    if (!result.ok()) result.bytes.clear();
    return result;
}

bool TableCompiler::WriteResource(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                                  std::string* error) {
    std::string problem;
    // A shipped resource is read by every user of the machine: owner-writable, readable by all.
    const bool written = WriteFileDurably(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problem, 0644);
    // `problem` is copied out whatever the outcome, so the caller should judge by the returned
    // value.
    if (error) *error = problem;
    return written;
}

}  // namespace zb
