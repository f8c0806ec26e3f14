// The game's store of values kept on the device between runs, over the engine's key-value settings: the player's
// registration with the server, the whole player record as JSON text, the actions not yet sent to the server,
// scheduled local notifications, pop-up counters and a few switches. One shared instance reads every key when it
// is first used; every setter writes every key back and saves at once (a CommitBatch joins several into one save).
//
// Nothing stored is ever dropped in silence: a stored JSON value that cannot be read is logged and kept aside
// under "<key>Unreadable" (numbered when that is taken), and a player record is adopted only when it reads back
// valid. The last record text that did stays beside the current one, and restoring falls back to it.
//
// The settings file is readable by its owner only. No log line carries the credential, the e-mail or a token.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/LevelUpdate.h"
#include "core/JSerializable.h"
#include "core/JsonValue.h"
#include "game/ActionData.h"

namespace zb {

class GameData;

class MobilePrefs {
  public:
    using LevelUpdates = std::vector<std::shared_ptr<Constants::LevelUpdate>>;
    using Actions = std::vector<std::shared_ptr<ActionData>>;

    // A scheduled local notification.
    class LocalNotificationInfo : public JSerializable {
      public:
        int32_t time = 0;  // Unix s
        std::string body;
        int32_t id = 0;

        std::string Serialize() const override;
        // Never fails: what could not be read keeps its default (a missing body is empty).
        static std::shared_ptr<LocalNotificationInfo> Deserialize(const JsonValue& obj);
    };
    using Notifications = std::vector<std::shared_ptr<LocalNotificationInfo>>;

    // Defers the saves of the setters called while it lives to one save when it ends, so that values changed
    // together reach the device together (an action and the record change it reports).
    class CommitBatch {
      public:
        explicit CommitBatch(MobilePrefs& prefs);
        ~CommitBatch();
        CommitBatch(const CommitBatch&) = delete;
        CommitBatch& operator=(const CommitBatch&) = delete;

      private:
        MobilePrefs& prefs_;
    };

    // Made on first use, reading the stored settings at that moment, and read again once another store was
    // opened. Never null.
    static MobilePrefs& Instance();
    // Forgets the shared instance, so that the next Instance() reads the stored settings again (tests, reloads).
    static void ForgetInstance();
    // Overwrites every key with the constructor's values (nothing read); the shared instance is not touched.
    static void Reset();

    bool IsUserRegistered() const { return _userRegistered; }
    void SetIsUserRegistered(bool value) { Store(_userRegistered, value); }
    int64_t UserId() const { return _userId; }
    void SetUserId(int64_t value) { Store(_userId, value); }
    int32_t HighestLevelId() const { return _highestLevelId; }
    void SetHighestLevelId(int32_t value) { Store(_highestLevelId, value); }
    int32_t LivesFromUserId() const { return _livesFromUserId; }
    void SetLivesFromUserId(int32_t value) { Store(_livesFromUserId, value); }
    const std::string& AuthHash() const { return _authHash; }
    void SetAuthHash(std::string value) { Store(_authHash, std::move(value)); }
    const std::string& DeviceHash() const { return _deviceHash; }
    void SetDeviceHash(std::string value) { Store(_deviceHash, std::move(value)); }
    int64_t LastLocalHistoryId() const { return _lastLocalHistoryId; }
    void SetLastLocalHistoryId(int64_t value) { Store(_lastLocalHistoryId, value); }
    const std::string& CurrentVersion() const { return _currentVersion; }
    void SetCurrentVersion(std::string value) { Store(_currentVersion, std::move(value)); }
    int32_t CurrentVersionCount() const { return _currentVersionCount; }
    void SetCurrentVersionCount(int32_t value) { Store(_currentVersionCount, value); }
    int32_t RatePopupIndex() const { return _ratePopupIndex; }
    void SetRatePopupIndex(int32_t value) { Store(_ratePopupIndex, value); }
    int32_t RatePopupLastTime() const { return _ratePopupLastTime; }
    void SetRatePopupLastTime(int32_t value) { Store(_ratePopupLastTime, value); }
    int32_t FacebookPopupIndex() const { return _facebookPopupIndex; }
    void SetFacebookPopupIndex(int32_t value) { Store(_facebookPopupIndex, value); }
    int32_t FacebookPopupLastTime() const { return _facebookPopupLastTime; }
    void SetFacebookPopupLastTime(int32_t value) { Store(_facebookPopupLastTime, value); }
    bool PushPopupEnabled() const { return _pushPopupEnabled; }
    void SetPushPopupEnabled(bool value) { Store(_pushPopupEnabled, value); }
    // True on a fresh install; stored as 1 or 0 under "shadowsEnabled".
    bool ShadowsEnabled() const { return _shadowsEnabled; }
    void SetShadowsEnabled(bool value) { Store(_shadowsEnabled, value); }
    bool GpsEnabled() const { return _gpsEnabled; }
    void SetGpsEnabled(bool value) { Store(_gpsEnabled, value); }
    bool HelpOpened() const { return _helpOpened; }
    void SetHelpOpened(bool value) { Store(_helpOpened, value); }
    int32_t LastPushPopup() const { return _lastPushPopup; }
    void SetLastPushPopup(int32_t value) { Store(_lastPushPopup, value); }
    int32_t LastWheelTime() const { return _lastWheelTime; }
    void SetLastWheelTime(int32_t value) { Store(_lastWheelTime, value); }

    // The lists are live: a caller that changes one in place stores it through its setter (entries added, removed
    // or replaced in place are seen by any commit; an entry changed in place only by its list's setter).
    Actions& LocalHistory() { return _localHistory; }
    void SetLocalHistory(Actions value) {
        historyText_.valid = false;
        Store(_localHistory, std::move(value));
    }
    Notifications& LocalNotifications() { return _localNotifications; }
    void SetLocalNotifications(Notifications value) {
        notificationsText_.valid = false;
        Store(_localNotifications, std::move(value));
    }
    LevelUpdates& UpdatedLevels() { return _updatedLevels; }
    void SetUpdatedLevels(LevelUpdates value) {
        updatedLevelsText_.valid = false;
        Store(_updatedLevels, std::move(value));
    }
    std::vector<int32_t>& RandomFactIds() { return _randomFactIds; }
    void SetRandomFactIds(std::vector<int32_t> value) { Store(_randomFactIds, std::move(value)); }
    // Read and written directly by its users.
    std::vector<int32_t> _lastSelectedPowerups;

    // The player record's text. The setter adopts only a text that reads back as a valid record (it then also
    // becomes the last good text) and answers true; any other text is logged and kept aside, the stored record
    // stays as it was, and the answer is false.
    const std::string& GameDataString() const { return _gameData; }
    bool SetGameDataString(std::string value);
    const std::string& LastGoodGameDataString() const { return _gameDataLastGood; }
    // The player record to play with: the stored one when it reads back valid; otherwise (the bad text kept aside)
    // the last good one, which becomes the stored one again; with neither, a new player's record. Start-up and
    // the map restore the record through this, never by reading the text themselves.
    GameData RestoreGameData();

    void ClearLocalNotifications();
    // A fresh device hash (GameUtils::GenerateHash), stored.
    void GenerateDeviceHash();

    // Writes every key, then saves the device's settings (at the end of a CommitBatch when one is open).
    void commit();
    // The writes made by this instance so far (the cost of the settings is counted in writes).
    int64_t commitCount() const { return commitCount_; }

    // Where a stored value that could not be read is kept, so that the next save does not lose it.
    static std::string UnreadableKey(const std::string& key) { return key + "Unreadable"; }
    static constexpr const char* UNREADABLE_UPDATED_LEVELS_KEY = "updatedLevelsUnreadable";
    static constexpr const char* LAST_GOOD_GAME_DATA_KEY = "gameDataLastGood";

  private:
    MobilePrefs();
    void init();
    void readLists();
    template <class T, class V>
    void Store(T& field, V&& value) {
        field = std::forward<V>(value);
        commit();
    }

    bool _userRegistered = false;
    int64_t _userId = 0;
    int32_t _highestLevelId = 0;
    int32_t _livesFromUserId = 0;
    std::string _authHash;
    std::string _deviceHash;
    std::string _gameData;
    std::string _gameDataLastGood;
    int64_t _lastLocalHistoryId = 0;
    std::string _currentVersion;
    int32_t _currentVersionCount = 0;
    int32_t _ratePopupIndex = 0;
    int32_t _ratePopupLastTime = 0;
    int32_t _facebookPopupIndex = 0;
    int32_t _facebookPopupLastTime = 0;
    bool _pushPopupEnabled = true;
    bool _shadowsEnabled = true;
    bool _gpsEnabled = false;
    bool _helpOpened = false;
    int32_t _lastPushPopup = 0;
    int32_t _lastWheelTime = 0;
    Actions _localHistory;
    Notifications _localNotifications;
    LevelUpdates _updatedLevels;
    std::vector<int32_t> _randomFactIds;

    // A list's JSON as last written, and the entries it was made from: a commit that finds the same entries writes
    // the text again without making it again (every setter commits, and a player long offline has thousands of
    // unsent actions, whose JSON would cost the frame a millisecond).
    struct ListText {
        std::vector<const void*> entries;
        std::string text;
        bool valid = false;
    };
    template <class T>
    static const std::string& ListJson(const std::vector<std::shared_ptr<T>>& list, ListText& cache);
    ListText historyText_;
    ListText notificationsText_;
    ListText updatedLevelsText_;

    uint64_t prefsGeneration_ = 0;
    int64_t commitCount_ = 0;
    int batchDepth_ = 0;
    bool batchCommitPending_ = false;
};

}  // namespace zb
