// The synchronisation reply on arbitrary bytes, as they come from the network: the JSON reader either parses them
// or raises JsonException, and the mapping to SyncResult takes any tree without failing. Every level update it
// keeps is whole and round-trips (see LevelUpdateCheck.h).
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "fuzz/LevelUpdateCheck.h"
#include "net/SyncResult.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zb::fuzz::QuietLog();
    const std::optional<zb::JsonValue> parsed = zb::fuzz::ParsedJson(data, size);
    if (!parsed) return 0;
    const zb::JsonValue& reply = *parsed;
    const zb::SyncResult result = zb::SyncResult::Deserialize(reply);
    const zb::JsonObject* obj = reply.GetObject();
    const zb::JsonValue* levels = obj ? obj->Find("levels") : nullptr;
    const size_t given = levels && levels->GetArray() ? levels->GetArray()->size() : 0;
    if (result.levels.size() > given) zb::fuzz::Fail("more level updates than the reply holds");
    for (const auto& update : result.levels) zb::fuzz::CheckLevelUpdate(update);
    return 0;
}
