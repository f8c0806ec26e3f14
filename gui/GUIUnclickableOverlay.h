// A full-screen collider that swallows every touch while it is shown; "Show" brings it back to where the scene put
// it, "Hide" sends it far off screen.
#pragma once

#include "core/SafeEventListener.h"
#include "engine/base/Math.h"

namespace zb {

class GUIUnclickableOverlay : public SafeEventListener {
  public:
    Vector3 initPos, hidePos;

    void Awake() override;
    void Start() override { ensureSetUp(); }
    void HandleEvent(const IEvent& evt) override;

  private:
    void ensureSetUp();
    bool setUp_ = false;
};

}  // namespace zb
