// Stand-in for the store's game services: achievement progress and leaderboard scores, logged.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/PlatformStandIn.h"

namespace zb {

class AchievementsMgr : public PlatformStandIn {
  public:
    static AchievementsMgr& Instance();
    void SetAchievementProgress(std::string_view id, int32_t value, int32_t target);
    void SetLeaderboardScore(std::string_view id, int32_t value);

  private:
    AchievementsMgr() : PlatformStandIn("AchievementsMgr") {}
};

}  // namespace zb
