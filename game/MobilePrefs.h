// The game's store of values kept on the device between runs, over the engine's key-value settings. One shared
// instance reads every key when it is first used; every setter writes every key back and saves at once.
// (This holds the registration, the device hash, the shadows switch and the stored level updates; the player
// record, the action queue and the other values join with their users.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"

namespace zb {

class MobilePrefs {
  public:
    using LevelUpdates = std::vector<std::shared_ptr<Constants::LevelUpdate>>;

    // Made on first use, reading the stored settings at that moment. Never null.
    static MobilePrefs& Instance();
    // Forgets the shared instance, so that the next Instance() reads the stored settings again (tests, reloads).
    static void ForgetInstance();

    bool IsUserRegistered() const { return _userRegistered; }
    void SetIsUserRegistered(bool value);
    int64_t UserId() const { return _userId; }
    void SetUserId(int64_t value);
    const std::string& DeviceHash() const { return _deviceHash; }
    void SetDeviceHash(std::string value);
    // True on a fresh install; stored as 1 or 0 under "shadowsEnabled".
    bool ShadowsEnabled() const { return _shadowsEnabled; }
    void SetShadowsEnabled(bool value);
    // The live list: a caller that changes it in place stores it through SetUpdatedLevels.
    LevelUpdates& UpdatedLevels() { return _updatedLevels; }
    void SetUpdatedLevels(LevelUpdates value);

    // Writes every key, then saves the device's settings.
    void commit();

    // Where an "updatedLevels" text that could not be read is kept, so that it is not lost with the next save.
    static constexpr const char* UNREADABLE_UPDATED_LEVELS_KEY = "updatedLevelsUnreadable";

  private:
    MobilePrefs();
    void init();

    bool _userRegistered = false;
    int64_t _userId = 0;
    std::string _deviceHash;
    bool _shadowsEnabled = true;
    LevelUpdates _updatedLevels;
};

}  // namespace zb
