#include "platform/AdNetwork.h"

#include "core/ThreadsafeTimer.h"

namespace zb {

void LocalAdNetwork::show(std::function<void()> finished) {
    showing_ = true;
    if (videoAboutToDisplay) videoAboutToDisplay();
    std::function<void()> end = [this, finished = std::move(finished)] {
        showing_ = false;
        finished();
    };
    if (screen_) {
        screen_(kSeconds, std::move(end));
    } else if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance()) {
        timer->Later(kSeconds, Callback(std::move(end)));
    } else {
        end();
    }
}

void LocalAdNetwork::ShowRewardedVideo() {
    show([this] {
        if (ending_ == Ending::Watched) {
            if (rewardedVideoCompleted) rewardedVideoCompleted(1);
        } else if (rewardedVideoClosed) {
            rewardedVideoClosed();
        }
    });
}

void LocalAdNetwork::ShowInterstitial() {
    show([this] {
        if (interstitialDismissed) interstitialDismissed();
    });
}

}  // namespace zb
