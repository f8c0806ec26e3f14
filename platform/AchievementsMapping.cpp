/*
 * Builds the key-to-id tables for one edition from a JSON text, keeping only known keys with
 * usable ids. GetMappings picks the edition's object, and readTable filters each of its two tables
 * and logs the entries it drops. A bad text or table leaves the result short or empty instead of
 * stopping the caller, so callers have to expect a key to be missing.
 */
#include "platform/AchievementsMapping.h"

#include <algorithm>
#include <exception>

#include "core/Json.h"
#include "core/Utils.h"
#include "engine/base/Log.h"

namespace zb {
namespace {

template <size_t N>
bool IsKey(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void warn(std::string_view what, std::string_view name) {
    std::string line = "store ids: ";
    line += what;
    line += name;
    LogLine(LogLevel::Warning, line);
}

// Expects a non-null edition, which the caller has checked. A missing table is left empty without
// a log line, while one of the wrong kind is logged.
template <size_t N>
void readTable(const JsonObject* edition, std::string_view member, const std::array<std::string_view, N>& keys,
               AchievementsMapping::Table& out) {
    const JsonValue* table = edition->Find(member);
    if (!table) return;
    if (!table->GetObject()) {
        warn("not an object: ", member);
        return;
    }
    for (const auto& [key, id] : *table->GetObject()) {
        if (!IsKey(keys, key)) {
            warn("no such key, left out: ", key);
        } else if (!id.GetString() || id.GetString()->empty()) {
            warn("the id is not a text, left out: ", key);
        } else {
            out[key] = *id.GetString();
        }
    }
}

}  // namespace

AchievementsMapping::Tables AchievementsMapping::GetMappings(int32_t gameId, std::string_view idsText) {
    Tables tables;
    // An empty text returns here without a warning, unlike one that does not parse.
    if (gameId < 1 || gameId > 3 || idsText.empty()) return tables;
    JsonValue root;
    try {
        root = Json::Deserialize(idsText);
    } catch (const std::exception& e) {
        warn("the text does not read: ", e.what());
        return tables;
    }
    const JsonObject* editions = root.GetObject();
    // Editions are looked up by their decimal text, so gameId 2 finds the member "2".
    const JsonValue* edition = editions ? editions->Find(std::to_string(gameId)) : nullptr;
    if (!edition || !edition->GetObject()) {
        warn("no ids for edition ", std::to_string(gameId));
        return tables;
    }
    readTable(edition->GetObject(), "achievements", kAchievementKeys, tables.first);
    readTable(edition->GetObject(), "leaderboards", kLeaderboardKeys, tables.second);
    return tables;
}

AchievementsMapping::Tables AchievementsMapping::GetMappings(int32_t gameId) {
    return GetMappings(gameId, Utils::GetTextAsset("store_ids"));
}

std::string AchievementsMapping::GetIosPrefix(int32_t gameId) {
    switch (gameId) {
        case 1:
            return "varro_";
        case 2:
            return "mindel_";
        case 3:
            return "tollik_";
        default:
            return "";
    }
}

AchievementsMapping::Tables AchievementsMapping::LocalMappings() {
    Tables tables;
    // emplace builds both strings from the view; std::string does not convert from a string_view
    // implicitly.
    for (std::string_view k : kAchievementKeys) tables.first.emplace(k, k);
    for (std::string_view k : kLeaderboardKeys) tables.second.emplace(k, k);
    return tables;
}

}  // namespace zb
