/*
 * Connects the level flow's advert calls to AdsMgr. The constructor installs AdsMgr with the
 * network and with functions that ask the game manager for the player's values when they are
 * called. The overrides then record the call and pass it on, except the availability query, which
 * is not recorded. The local network is given PlayOnCurrentScreen(), which looks up the screen at
 * the time of playing.
 */
#include "game/AdsFlowServices.h"

#include "config/Config.h"
#include "config/Constants.h"
#include "game/GameManager.h"
#include "platform/AdsMgr.h"

namespace zb {

AdsFlowServices::AdsFlowServices(std::unique_ptr<AdNetwork> network) {
    AdsPlayer player;
    // The record keeps no count of coins bought yet: every player counts as one who bought none.
    player.coinsBought = [] { return 0; };
    player.highestUnlockedMainLevel = [] {
        return GameManager::Instance()->GetHighestUnlockedLevelId(Constants::MAP_MAIN);
    };
    player.userId = [] { return GameManager::Instance()->UserId(); };
    player.gameId = Config::GAME_ID;
    AdsMgr::Install(std::move(network), std::move(player));
}

std::unique_ptr<AdNetwork> AdsFlowServices::LocalNetwork(LocalAdNetwork::Ending ending) {
    return std::make_unique<LocalAdNetwork>(ending, &AdsFlowServices::PlayOnCurrentScreen);
}

void AdsFlowServices::PlayOnCurrentScreen(float seconds, std::function<void(bool)> finished) {
    const auto& screen = GameFlowServices::Instance().videoScreen;
    if (screen) {
        screen(seconds, std::move(finished));
    } else {
        // With no screen set, the advert counts as watched at once, so a caller waiting for its
        // end still hears of it; finished must not be empty.
        finished(true);
    }
}

void AdsFlowServices::InitRewardedVideo() {
    Record("InitRewardedVideo()");
    AdsMgr::Instance().InitRewardedVideo();
}

bool AdsFlowServices::IsRewardedVideoAvailable() const {
    return AdsMgr::Instance().IsRewardedVideoAvailable();
}

bool AdsFlowServices::ShowRewardedVideo(std::function<void(bool)> done, bool isGameEnd) {
    Record(isGameEnd ? "ShowRewardedVideo(true)" : "ShowRewardedVideo(false)");
    return AdsMgr::Instance().ShowRewardedVideo(std::move(done), isGameEnd);
}

void AdsFlowServices::ShowVideoAd() {
    Record("ShowVideoAd()");
    AdsMgr::Instance().ShowVideoAd();
}

}  // namespace zb
