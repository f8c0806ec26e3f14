// The stand-in's rewarded video: a dark screen over everything that says a video plays and counts down, takes every
// tap meanwhile, and calls back once when its time is up. One removed before its end (a scene change) calls nothing:
// a video not watched to the end earns nothing.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class TextMesh;

class RewardedVideoScreen : public Component {
  public:
    static constexpr const char* kName = "RewardedVideoScreen";

    Handle<TextMesh> countText;
    float timeLeft = 0.0f;
    std::function<void()> finished;

    // A screen for `seconds` under the interface root "/GUI" (else at the top), then `finished`.
    static void Play(float seconds, std::function<void()> finished);

    void Update() override;

  private:
    void refresh();
    bool done_ = false;
};

}  // namespace zb
