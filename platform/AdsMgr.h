// The game's single point of contact with the advertising network: interstitials between levels under a level
// gate, a time gate and a one-level gap, and rewarded videos whose ending is reported through a callback. A service
// object (never null) over a network that is null until one is installed; what it reads of the player comes
// through Player, which the game fills.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/BuildInfo.h"
#include "platform/AdNetwork.h"

namespace zb {

// What the adverts read of the player; a missing reader counts as 0.
struct AdsPlayer {
    std::function<int32_t()> coinsBought;
    std::function<int32_t()> highestUnlockedMainLevel;
    std::function<int64_t()> userId;
    int32_t gameId = 3;
};

class AdsMgr {
  public:
    using RewardedVideoCallback = std::function<void(bool wasSuccessful)>;

    using Player = AdsPlayer;

    static constexpr int32_t SHOW_ADS_FROM_LEVEL = 9;
    // The least seconds between two interstitials: 480 in the phone's own store's build, 600 in the other.
    static constexpr int32_t MinAdDelay(int32_t androidVersion) { return androidVersion == 0 ? 480 : 600; }
    static constexpr float kPreloadAfterShow = 5.0f;

    static AdsMgr& Instance();
    // A fresh manager over `network` (null: the null network), started as at launch.
    static void Install(std::unique_ptr<AdNetwork> network, Player player = {});

    void InitRewardedVideo();
    bool IsRewardedVideoAvailable() const;
    // Shows a rewarded video and returns true, or preloads one and returns false. A shown video calls `callback`
    // exactly once, true when watched to the end and false otherwise, and then drops it; a video that is not shown
    // never calls it. A held callback that a new show replaces is answered false first.
    bool ShowRewardedVideo(RewardedVideoCallback callback, bool isGameEnd);
    void InitVideoAd();
    void ShowVideoAd();
    bool adsEnabled() const;
    void setCustomId(bool isGameEnd);

    AdNetwork& network() { return *network_; }
    int32_t lastAdTime = 0;
    int32_t levelsSinceLastAd = 0;
    int32_t minAdDelay = MinAdDelay(BuildInfo::ANDROID_VERSION);

    AdsMgr(std::unique_ptr<AdNetwork> network, Player player);
    ~AdsMgr();
    AdsMgr(const AdsMgr&) = delete;
    AdsMgr& operator=(const AdsMgr&) = delete;

  private:
    void adWasShown();
    void answerRewarded(bool wasSuccessful);

    std::unique_ptr<AdNetwork> network_;
    Player player_;
    RewardedVideoCallback rewardedCallback;
    // Goes dead with the manager, so that a preload due after a replaced manager does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zb
