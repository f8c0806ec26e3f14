// Sign-in to the phone's own store game services and the reports that wait for it. A service object (never null),
// over a plug-in that is null until one is installed. A report made while signed out waits in onAuthMethods, one
// entry per achievement or leaderboard (the latest replaces an earlier one), until a sign-in succeeds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/StoreServices.h"

namespace zb {

class GPSMgr {
  public:
    // Whether the player wants the service signed in; kept in the device settings by the game (an in-memory value
    // until it installs its own).
    struct EnabledSetting {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };

    static GPSMgr& Instance();
    // A fresh manager over `plugin` (null: the null services), made as at start: it listens to the plug-in and, when
    // the setting is on, tries a quiet sign-in.
    static void Install(std::unique_ptr<PhoneStoreServices> plugin, EnabledSetting setting = {});

    bool IsLoggedIn() const { return plugin_->IsSignedIn(); }
    void LogIn();
    void LogOut();
    void ShowAchievements();
    void ShowLeaderboards();
    void SetAchievement(const std::string& id);
    void SetLeaderboardScore(const std::string& id, int32_t score);

    PhoneStoreServices& plugin() { return *plugin_; }
    size_t waitingCount() const { return onAuthMethods.size(); }
    bool trySilent = true;
    bool tryLogon = false;

    GPSMgr(std::unique_ptr<PhoneStoreServices> plugin, EnabledSetting setting);
    ~GPSMgr();
    GPSMgr(const GPSMgr&) = delete;
    GPSMgr& operator=(const GPSMgr&) = delete;

  private:
    bool enabled() const { return setting_.get(); }
    void setEnabled(bool on) { setting_.set(on); }
    // `key` names what the action reports; a waiting one with the same key is replaced.
    void authenticate(std::string key, std::function<void()> action);
    void authenticationSucceeded(const std::string& text);
    void authenticationFailed(const std::string& error);
    void userSignedOut();

    std::unique_ptr<PhoneStoreServices> plugin_;
    EnabledSetting setting_;
    std::vector<std::pair<std::string, std::function<void()>>> onAuthMethods;
};

}  // namespace zb
