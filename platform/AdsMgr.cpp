/*
 * Decides when adverts are shown and relays the network's events back to the game. The manager
 * owns the network, hooks its handlers into it on construction and takes them out on destruction.
 * A rewarded video holds its callback until the network reports an ending. An interstitial has to
 * pass the coin, level, time and gap tests, and showing one sets the time and gap marks for the
 * next request.
 */
#include "platform/AdsMgr.h"

#include "core/Sprintf.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"

namespace zb {
namespace {

std::unique_ptr<AdsMgr>& shared() {
    static std::unique_ptr<AdsMgr> mgr;
    return mgr;
}

}  // namespace

AdsMgr& AdsMgr::Instance() {
    if (!shared()) Install(nullptr);
    return *shared();
}

void AdsMgr::Install(std::unique_ptr<AdNetwork> network, Player player) {
    // The old manager goes first, so it clears its handlers before the new one is built.
    // References from an earlier Instance() end here.
    shared().reset();
    shared() = std::make_unique<AdsMgr>(std::move(network), std::move(player));
}

AdsMgr::AdsMgr(std::unique_ptr<AdNetwork> network, Player player)
    : network_(network ? std::move(network) : std::make_unique<AdNetwork>()), player_(std::move(player)) {
    network_->rewardedVideoCompleted = [this](int32_t /*amount*/) { answerRewarded(true); };
    network_->rewardedVideoClosed = [this] { answerRewarded(false); };
    network_->videoAboutToDisplay = [] { Utils::DebugLog("stopMusic"); };
    network_->interstitialDismissed = [] { Utils::DebugLog("playMusic"); };
    network_->interstitialFailedToLoad = [](const std::string& error) { Utils::DebugLog("Ad load error: " + error); };
    Utils::DebugLog("AdsMgr Start");
    // Calls player_.userId already, so that reader has to work at the time of Install.
    setCustomId(false);
}

AdsMgr::~AdsMgr() {
    *alive_ = false;
    network_->rewardedVideoCompleted = nullptr;
    network_->rewardedVideoClosed = nullptr;
    network_->videoAboutToDisplay = nullptr;
    network_->interstitialDismissed = nullptr;
    network_->interstitialFailedToLoad = nullptr;
}

void AdsMgr::answerRewarded(bool wasSuccessful) {
    // Taken before the call: a second report of the same video, or a show from inside the callback, finds none.
    RewardedVideoCallback callback = std::move(rewardedCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied by hand.
    rewardedCallback = nullptr;
    if (callback) callback(wasSuccessful);
}

// Edition 3 and user 42 give "3_42_F", or "3_42_T" with isGameEnd.
void AdsMgr::setCustomId(bool isGameEnd) {
    const int64_t user = player_.userId ? player_.userId() : 0;
    // "<edition>_<user>_<T|F>", built by appending (a formatted "%d_%d_%s" trips a false compiler warning).
    std::string id = std::to_string(player_.gameId);
    id += '_';
    id += std::to_string(user);
    id += isGameEnd ? "_T" : "_F";
    Utils::DebugLog("Custom ID: %s", id);
    network_->SetCustomId(id);
}

void AdsMgr::InitRewardedVideo() {
    Utils::DebugLog("InitRewardedVideo");
    network_->PreloadRewardedVideo();
}

bool AdsMgr::IsRewardedVideoAvailable() const {
    return network_->IsRewardedVideoLoaded();
}

bool AdsMgr::ShowRewardedVideo(RewardedVideoCallback callback, bool isGameEnd) {
    setCustomId(isGameEnd);
    // Runs before the loaded test, so a callback still held is answered false even when no new
    // video starts.
    answerRewarded(false);
    if (!network_->IsRewardedVideoLoaded()) {
        Utils::DebugLog("Preloading rewarded video");
        InitRewardedVideo();
        return false;
    }
    // Stored before the show, because a network may report the ending from inside
    // ShowRewardedVideo, as LocalAdNetwork does without screen and timer.
    rewardedCallback = std::move(callback);
    Utils::DebugLog("Showing rewarded video");
    network_->ShowRewardedVideo();
    return true;
}

void AdsMgr::InitVideoAd() {
    Utils::DebugLog("InitVideoAd");
    network_->PreloadInterstitial();
}

bool AdsMgr::adsEnabled() const {
    // Any bought coins turn interstitials off; rewarded videos do not ask this.
    return !player_.coinsBought || player_.coinsBought() <= 0;
}

void AdsMgr::ShowVideoAd() {
    // Lowered before its test, on purpose: the first request after a showing passes the gap, and the time test
    // spaces the adverts.
    --levelsSinceLastAd;
    if (!adsEnabled()) return;
    const int32_t level = player_.highestUnlockedMainLevel ? player_.highestUnlockedMainLevel() : 0;
    if (level < SHOW_ADS_FROM_LEVEL) return;
    // Widened to 64 bits before subtracting. With a delay of 480, 480 seconds still refuse and 481
    // pass; lastAdTime starts at 0, so time does not hold up the first advert.
    const int64_t since = static_cast<int64_t>(Utils::GetUnixTimestamp()) - lastAdTime;
    if (since <= minAdDelay || levelsSinceLastAd > 0) return;
    if (network_->IsInterstitialLoaded()) {
        Utils::DebugLog("AdsMgr: showing the network's interstitial");
        setCustomId(false);
        network_->ShowInterstitial();
        adWasShown();
    } else {
        Utils::DebugLog("AdsMgr: preloading the network's interstitial");
        InitVideoAd();
    }
}

void AdsMgr::adWasShown() {
    levelsSinceLastAd = 1;
    lastAdTime = Utils::GetUnixTimestamp();
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance()) {
        std::weak_ptr<bool> alive = alive_;
        timer->Later(kPreloadAfterShow, Callback(std::function<void()>([this, alive] {
                         if (!alive.expired() && *alive.lock()) InitVideoAd();
                     })));
    }
}

}  // namespace zb
