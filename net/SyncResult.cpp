/*
 * Fills a SyncResult from the reply's JSON in a single pass: the plain members first, then the
 * player's record, then the two lists.
 */
#include "net/SyncResult.h"

#include "core/Json.h"
#include "core/Sprintf.h"
#include "core/Utils.h"

namespace zb {

SyncResult SyncResult::Deserialize(const JsonValue& reply) {
    SyncResult r;
    const JsonObject* obj = reply.GetObject();
    if (!obj) return r;
    using D = Json::Deserializer;
    // The field's own default is the fallback, so a reply without "result" keeps -1.
    r.result = D::SafeInt(obj, "result", r.result);
    r.sessionId = D::SafeString(obj, "sessionId", r.sessionId);
    r.gameSessionId = D::SafeInt(obj, "gameSessionId", r.gameSessionId);
    r.highestLevelId = D::SafeInt(obj, "highestLevelId", r.highestLevelId);
    r.livesFromUserId = D::SafeInt(obj, "livesFromUserId", r.livesFromUserId);
    if (const JsonValue* data = obj->Find("data")) r.data = std::make_shared<GameData>(GameData::Deserialize(*data));
    if (const JsonValue* history = obj->Find("localHistory")) {
        const JsonArray* ids = history->GetArray();
        // Returns before levels is looked at, so levels stays empty even if the reply holds some;
        // the plain members and data are already filled.
        if (!ids) return r;
        for (const JsonValue& id : *ids) r.localHistory.push_back(Utils::ParseLong(SprintfArg(id)));
    }
    if (const JsonValue* levels = obj->Find("levels")) {
        const JsonArray* updates = levels->GetArray();
        if (!updates) return r;
        r.levels.reserve(updates->size());
        for (const JsonValue& update : *updates) r.levels.push_back(Constants::LevelUpdate::Deserialize(update));
    }
    return r;
}

}  // namespace zb
