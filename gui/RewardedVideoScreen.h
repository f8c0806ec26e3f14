// The stand-in's rewarded video: a dark screen over everything that says a video plays and counts down, takes every
// other tap meanwhile, and calls back once: watched to the end when its time is up or "Watch to the end" is pressed,
// not watched when "Close" is pressed. One removed before its end (a scene change) calls nothing: a video not
// watched to the end earns nothing.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Message.h"
#include "engine/scene/Object.h"

namespace zb {

class TextMesh;

class RewardedVideoScreen : public Component {
  public:
    static constexpr const char* kName = "RewardedVideoScreen";

    Handle<TextMesh> countText;
    float timeLeft = 0.0f;
    std::function<void(bool watchedToTheEnd)> finished;

    // A screen for `seconds` under the interface root "/GUI" (else at the top), then `finished`.
    static void Play(float seconds, std::function<void(bool watchedToTheEnd)> finished);

    void Update() override;
    // The two buttons of the placeholder advert.
    void Close();
    void WatchToTheEnd();

    ZB_MESSAGES(RewardedVideoScreen, Component, ZB_MESSAGE(RewardedVideoScreen, Close),
                ZB_MESSAGE(RewardedVideoScreen, WatchToTheEnd))

  private:
    void refresh();
    void end(bool watched);
    bool done_ = false;
};

}  // namespace zb
