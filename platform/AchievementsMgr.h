// The game's achievement progress and leaderboard scores, under the game's own keys: a key is turned into the
// store service's id (AchievementsMapping) and handed to the store's sign-in manager (GPSMgr on the phone's own
// store, GameCircleMgr on the second). A developer build reports nothing. Every call is also logged and kept in
// calls() (PlatformStandIn), reported or not, so the game's calls stay visible.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/BuildInfo.h"
#include "platform/AchievementsMapping.h"
#include "platform/PlatformStandIn.h"

namespace zb {

class AchievementsMgr : public PlatformStandIn {
  public:
    // A service object, never null; its tables are read on first use (init).
    static AchievementsMgr& Instance();

    // Progress `current` of `max`: the phone's store unlocks the achievement once current reaches max; the second
    // store takes the progress as a percent.
    void SetAchievementProgress(std::string_view ident, int32_t current, int32_t max);
    void SetLeaderboardScore(std::string_view leaderboardId, int32_t score);

    // Takes the edition's tables and prefix (AchievementsMapping).
    void init(int32_t gameId);
    // Puts these tables in place of the edition's (the local stand-in's, tests).
    void SetMappings(AchievementsMapping::Tables tables);

    AchievementsMapping::Table achievementMapping;
    AchievementsMapping::Table leaderboardMapping;
    std::string iosPrefix;
    // The build's switches, as fields so that the other builds' behaviour can be run in this one.
    bool isDebug = BuildInfo::IS_DEBUG;
    int32_t androidVersion = BuildInfo::ANDROID_VERSION;
    // The edition whose tables init() reads on first use; the start-up sets the game's.
    static inline int32_t gameId = 3;

  private:
    AchievementsMgr() : PlatformStandIn("AchievementsMgr") {}
    void ensureInit();
    bool initialized_ = false;
};

}  // namespace zb
