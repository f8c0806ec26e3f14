// Stand-in for the analytics reports of a level and of the coin shops: each report is logged and kept, as the other
// platform stand-ins do, until the analytics service takes these operations over.
#pragma once

#include <cstdint>
#include <string>

#include "platform/PlatformStandIn.h"

namespace zb {

class GameAnalytics : public PlatformStandIn {
  public:
    static GameAnalytics& Instance();

    void PowerupUsed(int32_t powerupId, int32_t mapId, int32_t levelId);
    void LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNumber, bool cleared);
    void LevelFailed(int32_t mapId, int32_t levelId, const std::string& reason, int32_t param, int32_t version,
                     int32_t tries, bool cleared);
    void CoinsSpent(const std::string& item, int32_t amount);
    void PowerupBought(const std::string& internalName, int32_t mapId, int32_t gameId);
    void CrackersBought(const std::string& referrer);

  private:
    GameAnalytics() : PlatformStandIn("AnalyticsManager") {}
};

// Stand-in for the rewarded video of the advertising service: never ready here; asking to prepare one is recorded.
class AdsStandIn : public PlatformStandIn {
  public:
    static AdsStandIn& Instance();
    void InitRewardedVideo() { Record("InitRewardedVideo()"); }
    void ShowVideoAd() { Record("ShowVideoAd()"); }

  private:
    AdsStandIn() : PlatformStandIn("AdsMgr") {}
};

}  // namespace zb
