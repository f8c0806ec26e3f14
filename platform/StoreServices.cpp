/*
 * Keeps achievements and scores in one record, loaded when the file object is made and saved after
 * each accepted change. Both local services work on that record through a shared pointer, so
 * services given the same file object see each other's changes. Each ignores unlocks and scores
 * until it is signed in, and progress and scores only ever rise.
 */
#include "platform/StoreServices.h"

#include <algorithm>

#include "core/Json.h"
#include "engine/base/Log.h"
#include "platform/LocalFile.h"

namespace zb {

// ---- the local stand-in's file

LocalGameServicesFile::LocalGameServicesFile(std::filesystem::path folder)
    : path_(std::move(folder) / kFileName), record_(Read(path_)) {}

LocalGameServicesRecord LocalGameServicesFile::Read(const std::filesystem::path& file) {
    LocalGameServicesRecord record;
    const std::optional<std::string> text = LocalFile::Read(file);
    if (!text) return record;
    JsonValue root;
    // A parse error ends in an empty record, so a damaged file cannot stop the constructor; the
    // next Save() replaces it.
    try {
        root = Json::Deserialize(*text);
    } catch (const std::exception& e) {
        std::string line = file.string();
        line += " does not read (";
        line += e.what();
        line += "); starting afresh";
        LogLine(LogLevel::Warning, line);
        return record;
    }
    const JsonObject* obj = root.GetObject();
    if (!obj) {
        std::string line = file.string();
        line += " is not an object; starting afresh";
        LogLine(LogLevel::Warning, line);
        return record;
    }
    // Entries are checked one by one: a value of another type is skipped and the rest are kept.
    // Integers are accepted too, since a whole percent such as 100 may be read as one.
    if (const JsonValue* a = obj->Find("achievements"); a && a->GetObject())
        for (const auto& [id, v] : *a->GetObject())
            if (v.IsFloat() || v.IsInt()) record.achievements[id] = v.IsFloat() ? v.AsFloat() : float(v.AsInt());
    if (const JsonValue* s = obj->Find("scores"); s && s->GetObject())
        for (const auto& [id, v] : *s->GetObject())
            if (v.IsInt() || v.IsLong()) record.scores[id] = v.AsLong();
    return record;
}

void LocalGameServicesFile::Save() const {
    std::string text = "{\"achievements\":";
    text += Json::Serialize(record_.achievements);
    text += ",\"scores\":";
    text += Json::Serialize(record_.scores);
    text += "}";
    LocalFile::Write(path_, text);
}

// ---- the phone's store

void LocalPhoneStoreServices::signIn() {
    // Set before the event, so that unlocks or scores sent from the handler are not dropped.
    signedIn_ = true;
    if (signInSucceeded) signInSucceeded("local");
}

void LocalPhoneStoreServices::SignOut() {
    // Only the flag changes; the record stays in memory and on disk for the next sign-in.
    signedIn_ = false;
}

void LocalPhoneStoreServices::UnlockAchievement(const std::string& id) {
    if (!signedIn_) return;
    file_->record().achievements[id] = 100.0f;
    file_->Save();
}

void LocalPhoneStoreServices::SubmitScore(const std::string& id, int64_t score, const std::string& /*tag*/) {
    if (!signedIn_) return;
    // A first score is stored as it is, even a negative one, which a default of 0 would hide.
    // Later ones count only if higher: 500 then 300 stays 500.
    auto [it, added] = file_->record().scores.emplace(id, score);
    if (!added) it->second = std::max(it->second, score);
    file_->Save();
}

// ---- the second store

void LocalSecondStoreServices::Init(bool /*leaderboards*/, bool /*achievements*/, bool /*cloudSaving*/) {
    // Each call reports the service ready, but only the first reports the sign-in, after the flag
    // is set.
    if (serviceReady) serviceReady();
    if (signedIn_) return;
    signedIn_ = true;
    if (signedInStateChanged) signedInStateChanged(true);
}

void LocalSecondStoreServices::UpdateAchievementProgress(const std::string& id, float percent, int32_t /*userData*/) {
    if (!signedIn_) return;
    // A new id starts at 0, so 40 is kept as 40 and a later 25 leaves it there.
    float& kept = file_->record().achievements[id];
    kept = std::max(kept, percent);
    file_->Save();
}

void LocalSecondStoreServices::SubmitScore(const std::string& id, int64_t score, int32_t /*userData*/) {
    if (!signedIn_) return;
    auto [it, added] = file_->record().scores.emplace(id, score);
    if (!added) it->second = std::max(it->second, score);
    file_->Save();
}

}  // namespace zb
