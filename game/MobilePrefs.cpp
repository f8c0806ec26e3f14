/*
 * Keeps a memory copy of the device's stored values and writes it back as a whole. Instance()
 * fills the copy through init() on first use, and again when Prefs::Generation() shows that
 * another store is open; after that, setters change a field and end in commit(). A CommitBatch
 * counts itself in batchDepth_, and commit() writes nothing until that count is back to zero. The
 * player record takes a stricter path: SetGameDataString and RestoreGameData check a text before
 * it becomes current, and SetAside keeps the rejected ones.
 */
#include "game/MobilePrefs.h"

#include <exception>
#include <functional>

#include "config/LevelUpdate.h"
#include "core/Json.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/io/Prefs.h"
#include "game/GameData.h"
#include "game/GameUtils.h"

namespace zb {

namespace {

std::unique_ptr<MobilePrefs>& SharedInstance() {
    static std::unique_ptr<MobilePrefs> instance;
    return instance;
}

// Keeps `text` under the key's aside key, or the first free numbered one when that holds another text, so that a
// second bad value never replaces the first.
void SetAside(const std::string& key, const std::string& text) {
    const std::string base = MobilePrefs::UnreadableKey(key);
    std::string aside = base;
    // For "gameData" the names tried are gameDataUnreadable, gameDataUnreadable2,
    // gameDataUnreadable3 and so on. Meeting the same text again ends the search, so one bad value
    // found at several starts takes one slot. Nothing is saved here; that waits for the next
    // Prefs::Save().
    for (int n = 2; Prefs::HasKey(aside) && Prefs::GetString(aside) != text; ++n) aside = base + std::to_string(n);
    Prefs::SetString(aside, text);
}

// A stored JSON list: its elements read by `read`, in order. An absent or empty text is an empty list; a text that
// does not read as a JSON array is logged and kept aside (the list starts empty); an element that fails ends the
// list there, the elements before it stay.
template <class E>
std::vector<E> ReadList(const char* key, const std::function<E(const JsonValue&)>& read) {
    std::vector<E> list;
    const std::string text = Prefs::GetString(key, "");
    if (text.empty()) return list;
    std::string problem;
    JsonValue parsed;
    try {
        parsed = Json::Deserialize(text);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // After a failed parse `parsed` is still the default value, which holds no array, so broken
    // text and valid JSON of another kind share the branch below.
    const JsonArray* elements = parsed.GetArray();
    if (!elements) {
        if (problem.empty()) problem = "not a JSON array";
        LogWarning(std::string("Stored \"") + key + "\" could not be read (" + problem + "); kept aside as \"" +
                   MobilePrefs::UnreadableKey(key) + "\", starting without it");
        SetAside(key, text);
        return list;
    }
    list.reserve(elements->size());
    try {
        for (const JsonValue& element : *elements) list.push_back(read(element));
    } catch (const std::exception& e) {
        LogWarning(std::string("Stored \"") + key + "\" was read up to a bad element (" + e.what() + ")");
    }
    return list;
}

int32_t IntElement(const JsonValue& e) {
    return e.IsInt() ? e.AsInt() : Utils::ParseInt(e.ToString());
}

}  // namespace

// ---- notifications

std::string MobilePrefs::LocalNotificationInfo::Serialize() const {
    // The body goes through Json::Serialize, which quotes it and escapes what is inside, giving
    // for example {"time":60,"body":"Hi","id":2}.
    return "{\"time\":" + std::to_string(time) + ",\"body\":" + Json::Serialize(body) +
           ",\"id\":" + std::to_string(id) + "}";
}

std::shared_ptr<MobilePrefs::LocalNotificationInfo> MobilePrefs::LocalNotificationInfo::Deserialize(
    const JsonValue& obj) {
    auto info = std::make_shared<LocalNotificationInfo>();
    info->time = Json::Deserializer::SafeInt(obj, "time", info->time);
    info->body = Json::Deserializer::SafeString(obj, "body", info->body);
    info->id = Json::Deserializer::SafeInt(obj, "id", info->id);
    return info;
}

// ---- the batch

MobilePrefs::CommitBatch::CommitBatch(MobilePrefs& prefs) : prefs_(prefs) {
    ++prefs_.batchDepth_;
}

MobilePrefs::CommitBatch::~CommitBatch() {
    // With two nested batches, the inner one's end takes the depth from 2 to 1 and writes nothing;
    // the outer one's takes it to 0 and writes once, if a commit was asked for. `prefs_` is a
    // reference, so the instance must outlive the batch.
    if (--prefs_.batchDepth_ == 0 && prefs_.batchCommitPending_) {
        prefs_.batchCommitPending_ = false;
        prefs_.commit();
    }
}

// ---- the instance

MobilePrefs& MobilePrefs::Instance() {
    auto& instance = SharedInstance();
    if (!instance) {
        // Stored before init() runs, and init() notes the generation first, so a nested Instance()
        // call would get this object and not start over.
        instance.reset(new MobilePrefs());
        instance->init();
    } else if (instance->prefsGeneration_ != Prefs::Generation()) {
        // Values read from another store (the stand-in before the open, say) must never be written into this one.
        // The instance stays where it is, for whoever holds it.
        *instance = MobilePrefs();
        instance->init();
    }
    return *instance;
}

// References got from Instance() earlier are no longer valid after this.
void MobilePrefs::ForgetInstance() {
    SharedInstance().reset();
}

void MobilePrefs::Reset() {
    // Does not pass through init(), so it holds the defaults, with both record texts empty. The
    // shared instance still has its old values, and its next commit() would write them back unless
    // ForgetInstance() is called first.
    MobilePrefs fresh;
    fresh.commit();
}

MobilePrefs::MobilePrefs() = default;

void MobilePrefs::init() {
    prefsGeneration_ = Prefs::Generation();
    // Switches are stored as numbers, with 1 or more read as true. The second argument is the
    // value for a missing key.
    _userRegistered = Prefs::GetInt("userRegistered", 0) >= 1;
    _userId = Utils::ParseLong(Prefs::GetString("userId", "0"));
    _highestLevelId = Prefs::GetInt("highestLevelId", 0);
    _livesFromUserId = Prefs::GetInt("livesFromUserId", 0);
    _authHash = Prefs::GetString("authHash", "");
    _deviceHash = Prefs::GetString("deviceHash", "");
    _gameData = Prefs::GetString("gameData", "");
    _gameDataLastGood = Prefs::GetString(LAST_GOOD_GAME_DATA_KEY, "");
    _lastLocalHistoryId = Utils::ParseLong(Prefs::GetString("lastLocalHistoryId", "1"));
    _currentVersion = Prefs::GetString("currentVersion", "");
    _currentVersionCount = Prefs::GetInt("currentVersionCount", 0);
    _ratePopupIndex = Prefs::GetInt("ratePopupIndex", 0);
    _ratePopupLastTime = Prefs::GetInt("ratePopupLastTime", 0);
    _facebookPopupIndex = Prefs::GetInt("facebookPopupIndex", 0);
    _facebookPopupLastTime = Prefs::GetInt("facebookPopupLastTime", 0);
    _pushPopupEnabled = Prefs::GetInt("pushPopupEnabled", 1) >= 1;
    _shadowsEnabled = Prefs::GetInt("shadowsEnabled", 1) >= 1;
    _gpsEnabled = Prefs::GetInt("gpsEnabled", 0) >= 1;
    _helpOpened = Prefs::GetInt("helpOpened", 0) >= 1;
    _lastPushPopup = Prefs::GetInt("lastPushPopup", 0);
    _lastWheelTime = Prefs::GetInt("lastWheelTime", 0);
    // Must come before the commits below: commit() writes the lists too, so any not yet read would
    // be stored as empty.
    readLists();
    if (BuildInfo::IS_DEBUG) Utils::DebugLog("_gameData: %s", GameData::LogText(_gameData));
    // A record that is there but unreadable is the restore's business: replacing it here would lose it.
    if (_gameData.empty() && _gameDataLastGood.empty()) {
        _gameData = GameData::Default().Serialize();
        _gameDataLastGood = _gameData;
        commit();
        if (BuildInfo::IS_DEBUG) Utils::DebugLog("Initializing gamedatastring: %s", GameData::LogText(_gameData));
    }
    // Covers a first run, where the hash is empty, as well as a stored one that is too short. It
    // commits, so it stays after all the reads.
    if (_deviceHash.size() < 32) GenerateDeviceHash();
}

void MobilePrefs::readLists() {
    _localHistory = ReadList<std::shared_ptr<ActionData>>("localHistory", &ActionData::Deserialize);
    _localNotifications =
        ReadList<std::shared_ptr<LocalNotificationInfo>>("localNotifications", &LocalNotificationInfo::Deserialize);
    _lastSelectedPowerups = ReadList<int32_t>("lastSelectedPowerups", &IntElement);
    _updatedLevels = ReadList<std::shared_ptr<Constants::LevelUpdate>>(
        "updatedLevels", [](const JsonValue& e) { return Constants::LevelUpdate::Deserialize(e); });
    _randomFactIds = ReadList<int32_t>("randomFactIds", &IntElement);
}

template <class T>
const std::string& MobilePrefs::ListJson(const std::vector<std::shared_ptr<T>>& list, ListText& cache) {
    // Entries are compared by address and position, so appending, removing or swapping makes new
    // JSON, while an entry edited in place looks unchanged; that is why the list setters clear
    // `valid` first.
    bool same = cache.valid && cache.entries.size() == list.size();
    for (size_t i = 0; same && i < list.size(); ++i) same = cache.entries[i] == list[i].get();
    if (same) return cache.text;
    cache.text = Json::Serialize(list);
    cache.entries.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) cache.entries[i] = list[i].get();
    cache.valid = true;
    return cache.text;
}

// The keys must stay in step with those read at the start: a field read there but missing here is
// not stored, and one written here but not read there is overwritten with its default.
void MobilePrefs::commit() {
    if (batchDepth_ > 0) {
        batchCommitPending_ = true;
        return;
    }
    Prefs::SetInt("userRegistered", _userRegistered ? 1 : 0);
    Prefs::SetString("userId", std::to_string(_userId));
    Prefs::SetInt("highestLevelId", _highestLevelId);
    Prefs::SetInt("livesFromUserId", _livesFromUserId);
    Prefs::SetString("authHash", _authHash);
    Prefs::SetString("gameData", _gameData);
    Prefs::SetString("lastLocalHistoryId", std::to_string(_lastLocalHistoryId));
    Prefs::SetString("deviceHash", _deviceHash);
    Prefs::SetString("currentVersion", _currentVersion);
    Prefs::SetInt("currentVersionCount", _currentVersionCount);
    Prefs::SetInt("pushPopupEnabled", _pushPopupEnabled ? 1 : 0);
    Prefs::SetInt("shadowsEnabled", _shadowsEnabled ? 1 : 0);
    Prefs::SetInt("ratePopupLastTime", _ratePopupLastTime);
    Prefs::SetInt("ratePopupIndex", _ratePopupIndex);
    Prefs::SetInt("facebookPopupLastTime", _facebookPopupLastTime);
    Prefs::SetInt("facebookPopupIndex", _facebookPopupIndex);
    Prefs::SetInt("gpsEnabled", _gpsEnabled ? 1 : 0);
    Prefs::SetInt("helpOpened", _helpOpened ? 1 : 0);
    Prefs::SetInt("lastPushPopup", _lastPushPopup);
    Prefs::SetInt("lastWheelTime", _lastWheelTime);
    Prefs::SetString("lastSelectedPowerups", Json::Serialize(_lastSelectedPowerups));
    Prefs::SetString("localHistory", ListJson(_localHistory, historyText_));
    Prefs::SetString("localNotifications", ListJson(_localNotifications, notificationsText_));
    Prefs::SetString("updatedLevels", ListJson(_updatedLevels, updatedLevelsText_));
    Prefs::SetString("randomFactIds", Json::Serialize(_randomFactIds));
    Prefs::SetString(LAST_GOOD_GAME_DATA_KEY, _gameDataLastGood);
    Prefs::Save();
    // Counts real writes; calls held back by a batch have returned earlier.
    ++commitCount_;
}

bool MobilePrefs::SetGameDataString(std::string value) {
    if (!GameData::FromText(value).isValid) {
        LogWarning("A player record that does not read back valid was not stored; kept aside as \"" +
                   UnreadableKey("gameData") + "\"");
        SetAside("gameData", value);
        // The record's fields are unchanged; this saves the text just set aside.
        commit();
        return false;
    }
    _gameData = std::move(value);
    // Copied from the field, as `value` has already been moved from.
    _gameDataLastGood = _gameData;
    commit();
    return true;
}

GameData MobilePrefs::RestoreGameData() {
    GameData current = GameData::FromText(_gameData);
    if (current.isValid) return current;
    if (!_gameData.empty()) {
        LogWarning("The stored player record does not read back valid; kept aside as \"" + UnreadableKey("gameData") +
                   "\"");
        SetAside("gameData", _gameData);
    }
    // When both texts are equal, the last good one has just failed the same check, so a second try
    // is skipped.
    if (!_gameDataLastGood.empty() && _gameDataLastGood != _gameData) {
        GameData lastGood = GameData::FromText(_gameDataLastGood);
        if (lastGood.isValid) {
            LogWarning("Restored the player record from the last good text");
            _gameData = _gameDataLastGood;
            // Also saves the text set aside above.
            commit();
            return lastGood;
        }
        LogWarning("The last good player record does not read back valid either; kept aside");
        SetAside("gameData", _gameDataLastGood);
    }
    LogError("No readable player record is stored; starting from a new player's record");
    GameData fresh = GameData::Default();
    _gameData = fresh.Serialize();
    // Both texts are replaced, so a later restore does not meet the rejected ones again.
    _gameDataLastGood = _gameData;
    commit();
    return fresh;
}

void MobilePrefs::ClearLocalNotifications() {
    // Goes through the setter, so that the cached JSON is dropped and the empty list is saved.
    SetLocalNotifications(Notifications());
}

void MobilePrefs::GenerateDeviceHash() {
    Store(_deviceHash, GameUtils::GenerateHash());
}

}  // namespace zb
