#include "game/MobilePrefs.h"

#include <exception>

#include "config/LevelUpdate.h"
#include "core/Json.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/io/Prefs.h"

namespace zb {

namespace {

std::unique_ptr<MobilePrefs>& SharedInstance() {
    static std::unique_ptr<MobilePrefs> instance;
    return instance;
}

// The stored list of level updates. Text that does not parse to an array gives an empty list; text that cannot be
// read at all is logged and kept aside, so that one bad value neither fails every start nor is silently lost.
MobilePrefs::LevelUpdates ReadUpdatedLevels(const std::string& text) {
    MobilePrefs::LevelUpdates list;
    JsonValue parsed;
    try {
        parsed = Json::Deserialize(text);
    } catch (const std::exception& e) {
        LogWarning(std::string("Stored level updates could not be read (") + e.what() + "); starting without them");
        Prefs::SetString(MobilePrefs::UNREADABLE_UPDATED_LEVELS_KEY, text);
        return list;
    }
    const JsonArray* elements = parsed.GetArray();
    if (!elements) return list;
    list.reserve(elements->size());
    for (const JsonValue& element : *elements) list.push_back(Constants::LevelUpdate::Deserialize(element));
    return list;
}

}  // namespace

MobilePrefs& MobilePrefs::Instance() {
    auto& instance = SharedInstance();
    if (!instance) {
        instance.reset(new MobilePrefs());
        instance->init();
    }
    return *instance;
}

void MobilePrefs::ForgetInstance() {
    SharedInstance().reset();
}

MobilePrefs::MobilePrefs() = default;

void MobilePrefs::init() {
    _userRegistered = Prefs::GetInt("userRegistered", 0) >= 1;
    _userId = Utils::ParseLong(Prefs::GetString("userId", "0"));
    _deviceHash = Prefs::GetString("deviceHash", "");
    _shadowsEnabled = Prefs::GetInt("shadowsEnabled", 1) >= 1;
    _updatedLevels = ReadUpdatedLevels(Prefs::GetString("updatedLevels", ""));
}

void MobilePrefs::commit() {
    Prefs::SetInt("userRegistered", _userRegistered ? 1 : 0);
    Prefs::SetString("userId", std::to_string(_userId));
    Prefs::SetString("deviceHash", _deviceHash);
    Prefs::SetInt("shadowsEnabled", _shadowsEnabled ? 1 : 0);
    Prefs::SetString("updatedLevels", Json::Serialize(_updatedLevels));
    Prefs::Save();
}

void MobilePrefs::SetIsUserRegistered(bool value) {
    _userRegistered = value;
    commit();
}

void MobilePrefs::SetUserId(int64_t value) {
    _userId = value;
    commit();
}

void MobilePrefs::SetDeviceHash(std::string value) {
    _deviceHash = std::move(value);
    commit();
}

void MobilePrefs::SetShadowsEnabled(bool value) {
    _shadowsEnabled = value;
    commit();
}

void MobilePrefs::SetUpdatedLevels(LevelUpdates value) {
    _updatedLevels = std::move(value);
    commit();
}

}  // namespace zb
