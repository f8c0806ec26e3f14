// Destroys its object once a delay, counted down frame by frame, runs out, then calls an optional callback while the
// object still exists (it goes at the end of that frame).
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace zb {

class GameObject;

class DelayedDestroyScript : public Component {
  public:
    std::function<void()> callback;
    float delay = 0.0f;

    // Adds a new component to `target` and arms it.
    static void AddDestroy(GameObject* target, float delay, std::function<void()> callback = {});
    // Stores both; a delay of 0 or less asks for the destruction at once, and the callback is then never called.
    void AddDestroy(float delay, std::function<void()> callback = {});

    void Update() override;

  private:
    // Set once the destruction is asked for: nothing more happens until it takes effect.
    bool requested_ = false;
};

}  // namespace zb
