// The dimming behind open windows, one per scene and shared by every window: it sits 90 units behind the nearest
// shadowed window and, when a second window opens or the nearer one closes, moves there by cross-fading two sprites
// so that the screen stays dimmed at 0.5 throughout.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/BaseSprite.h"

namespace zb {

class GUIWindowBg : public Component {
  public:
    Handle<BaseSprite> bgSprite1, bgSprite2;
    float disabledAlpha = 0.0f;
    float enabledAlpha = 1.0f;
    float disabledAlphaShadow = 0.0f;
    float enabledAlphaShadow = 0.5f;
    static constexpr float ANIM_TIME_IN = 0.7f;
    static constexpr float ANIM_TIME_OUT = 0.7f;
    int32_t counter = 0;
    float windowZdiff = 90.0f;
    // World z of each shadowed open window, nearest (smallest) first.
    std::vector<float> windowZs;
    // The two sprites; index 0 is the one in front of the stack.
    std::vector<Handle<BaseSprite>> bgSprites;

    void Start() override { ensureSetUp(); }

    void ShowShadow(const Component* window);
    void HideShadow();
    // A shadowed window destroyed while open: its own entry goes (not the nearest one), and the dimming follows.
    void ForgetShadow(const Component* window);
    // The cross-fade: the front sprite at p, the back one such that the two together stay at 0.5.
    void qtuShadowAlpha(float p);
    void qtcShadowHideSecond();
    void Show() { ++counter; }
    void Hide() { --counter; }

  private:
    void ensureSetUp();
    BaseSprite* sprite(size_t i) const { return i < bgSprites.size() ? bgSprites[i].get() : nullptr; }
    void placeFront();
    void crossFade();
    bool setUp_ = false;
};

}  // namespace zb
