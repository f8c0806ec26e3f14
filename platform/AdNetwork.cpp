#include "platform/AdNetwork.h"

#include "core/ThreadsafeTimer.h"

namespace zb {

void LocalAdNetwork::show(std::function<void(bool)> finished) {
    showing_ = true;
    if (videoAboutToDisplay) videoAboutToDisplay();
    std::function<void(bool)> end = [this, finished = std::move(finished)](bool toTheEnd) {
        // Lowered before finished runs, so an event handler that asks again finds an advert
        // loaded.
        showing_ = false;
        finished(toTheEnd);
    };
    if (screen_) {
        screen_(kSeconds, std::move(end));
    } else if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance()) {
        timer->Later(kSeconds, Callback([end = std::move(end)] { end(true); }));
    } else {
        end(true);
    }
}

void LocalAdNetwork::ShowRewardedVideo() {
    show([this](bool toTheEnd) {
        // BrokenOff reports closed even when the screen ran to the end.
        if (ending_ == Ending::Watched && toTheEnd) {
            if (rewardedVideoCompleted) rewardedVideoCompleted(1);
        } else if (rewardedVideoClosed) {
            rewardedVideoClosed();
        }
    });
}

void LocalAdNetwork::ShowInterstitial() {
    show([this](bool) {
        if (interstitialDismissed) interstitialDismissed();
    });
}

}  // namespace zb
