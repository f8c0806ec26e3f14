// The blurred backdrop, second form: a full-screen sprite with one of two prepared blurred pictures ("background1",
// "background2"), widened on screens wider than 16:9. It answers "Show" (fade in) and "Hide" (fade out).
#pragma once

#include <string>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/Sprite.h"

namespace zb {

class BlurCamera2Script : public SafeEventListener {
  public:
    static constexpr float ANIM_TIME_IN_OUT = 0.7f;
    Handle<Sprite> sprite;
    // Sprites here draw through their atlas's material; the names are kept for the scenes, and `shader` tells which
    // one the backdrop would draw with now.
    std::string shaderTransparent = "Sprite";
    std::string shaderOpaque = "Unlit/Texture";
    std::string shader;
    bool isShown = false;

    void Awake() override;
    void Start() override { ensureSetUp(); }
    void HandleEvent(const IEvent& evt) override;

  private:
    void ensureSetUp();
    bool setUp_ = false;
};

}  // namespace zb
