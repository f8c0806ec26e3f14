// The advertising network's plug-in as AdsMgr sees it: preload, availability and show for rewarded videos and
// interstitials at the default placement, a custom id for the following impressions, and the events. The base is
// the null network: nothing is ever loaded and no event comes. LocalAdNetwork is the developer's stand-in: always
// loaded, it shows a placeholder advert (through `screen`) that is watched to the end or broken off as told.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zb {

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    static constexpr const char* kDefaultPlacement = "DefaultRewardedVideo";

    virtual void SetCustomId(const std::string& /*id*/) {}
    virtual void PreloadRewardedVideo() {}
    virtual bool IsRewardedVideoLoaded() const { return false; }
    virtual void ShowRewardedVideo() {}
    virtual void PreloadInterstitial() {}
    virtual bool IsInterstitialLoaded() const { return false; }
    virtual void ShowInterstitial() {}

    // The events, set by AdsMgr while it listens.
    std::function<void(int32_t amount)> rewardedVideoCompleted;
    // A rewarded video closed before its end, or one that could not be shown.
    std::function<void()> rewardedVideoClosed;
    std::function<void()> videoAboutToDisplay;
    std::function<void()> interstitialDismissed;
    std::function<void(const std::string& error)> interstitialFailedToLoad;
};

class LocalAdNetwork : public AdNetwork {
  public:
    enum class Ending { Watched, BrokenOff };
    // Shows a placeholder advert for `seconds`, then calls `finished` (false when the viewer closed it early);
    // without one the advert only takes the time.
    using Screen = std::function<void(float seconds, std::function<void(bool watchedToTheEnd)> finished)>;
    static constexpr float kSeconds = 2.0f;

    explicit LocalAdNetwork(Ending ending, Screen screen = nullptr) : ending_(ending), screen_(std::move(screen)) {}
    void SetCustomId(const std::string& id) override { customId = id; }
    bool IsRewardedVideoLoaded() const override { return !showing_; }
    void ShowRewardedVideo() override;
    bool IsInterstitialLoaded() const override { return !showing_; }
    void ShowInterstitial() override;

    std::string customId;

  private:
    void show(std::function<void(bool watchedToTheEnd)> finished);
    Ending ending_;
    Screen screen_;
    bool showing_ = false;
};

}  // namespace zb
