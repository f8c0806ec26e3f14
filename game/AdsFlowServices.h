// The level flow's services with the adverts served by AdsMgr: the wheel's rewarded video and the interstitial
// after a level go to the advertising network (null unless the developer's local one is installed), and the
// placeholder advert is drawn by the screen the interface hands in (videoScreen). Everything else is the default's.
#pragma once

#include <functional>
#include <memory>

#include "game/GameFlowServices.h"
#include "platform/AdNetwork.h"

namespace zb {

class AdsFlowServices : public GameFlowServices {
  public:
    // Installs AdsMgr over `network` (null: the null network) with the player's values from the game manager.
    explicit AdsFlowServices(std::unique_ptr<AdNetwork> network);
    // The local network whose placeholder advert is drawn by videoScreen (installed later by the interface).
    static std::unique_ptr<AdNetwork> LocalNetwork(LocalAdNetwork::Ending ending);

    void InitRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override;
    bool ShowRewardedVideo(std::function<void(bool)> done, bool isGameEnd) override;
    void ShowVideoAd() override;

    // The screen of the services installed at the moment, for the local network.
    static void PlayOnCurrentScreen(float seconds, std::function<void(bool watchedToTheEnd)> finished);
};

}  // namespace zb
