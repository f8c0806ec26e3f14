// The "Loading..." line shown while a scene loads; "Show" and "Hide" switch it on and off.
#pragma once

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/TextMesh.h"

namespace zb {

class LoadingTextScript : public SafeEventListener {
  public:
    Handle<TextMesh> loadingText;

    void Awake() override;
    void Start() override;
    void HandleEvent(const IEvent& evt) override;

  private:
    bool setUp_ = false;
};

}  // namespace zb
