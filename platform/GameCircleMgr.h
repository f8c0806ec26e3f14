// Sign-in to the second store's game services and the reports that wait for it. A service object (never null) over
// a plug-in that is null until one is installed. While the service is not ready a report is dropped; while it is
// ready but signed out the report waits, one entry per achievement or leaderboard (the latest), until sign-in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/StoreServices.h"

namespace zb {

class GameCircleMgr {
  public:
    static GameCircleMgr& Instance();
    // A fresh manager over `plugin` (null: the null services), initialising the service as at start.
    static void Install(std::unique_ptr<SecondStoreServices> plugin);

    bool IsLoggedIn() const;
    void LogIn();
    void LogOut() {}
    void ShowAchievements();
    void ShowLeaderboards();
    void SetAchievementProgress(const std::string& ident, int32_t current, int32_t max);
    void SetLeaderboardScore(const std::string& id, int32_t score);

    // current / max as a percent, clamped to 0..100 (a max of 0 or less counts as done when current reaches it).
    static float Percent(int32_t current, int32_t max);

    SecondStoreServices& plugin() { return *plugin_; }
    size_t waitingCount() const { return onAuthMethods.size(); }
    bool isReady = true;

    explicit GameCircleMgr(std::unique_ptr<SecondStoreServices> plugin);
    ~GameCircleMgr();
    GameCircleMgr(const GameCircleMgr&) = delete;
    GameCircleMgr& operator=(const GameCircleMgr&) = delete;

  private:
    void initService();
    void authenticate(std::string key, std::function<void()> action);
    void onSignedInStateChanged(bool signedIn);

    std::unique_ptr<SecondStoreServices> plugin_;
    std::vector<std::pair<std::string, std::function<void()>>> onAuthMethods;
};

}  // namespace zb
