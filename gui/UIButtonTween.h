// The press-and-pulse of buttons: pressed, the button shrinks to 0.9 with a bounce; released, it grows back (to its
// idle pulse when that is on). The idle pulse widens the button while flattening it and back, once a second.
#pragma once

#include <cstdint>
#include <functional>

#include "core/qEasing.h"
#include "engine/base/Math.h"
#include "engine/ui/UIItemControl.h"

namespace zb {

class UIButtonTween : public UIItemControl {
  public:
    Vector3 onUpScale = Vector3::one();  // the rest scale, taken at creation
    float idleDuration = 1.0f;
    float easeIdleMin = 0.95f;
    float easeIdleMax = 1.05f;
    Vector3 onDownScale{0.9f, 0.9f, 0.9f};
    float tweenDuration = 0.4f;
    bool useOnReleaseInsteadOfOnUp = false;
    bool isDown = false;
    bool internalTweenInProgress = false;
    // Evaluated anew every frame of the press tween.
    std::function<Vector3()> tweenTargetScale;
    Vector3 tweenStartingScale = Vector3::one();
    float tweenTimeElapsed = 0.0f;
    EaseType ease = EaseType::easeOutBounce5;
    EaseType easeIdle = EaseType::easeInOutSine;
    bool isVisible = true;

    bool IdleEffect() const { return idleEffect; }
    void SetIdleEffect(bool on);
    // The idle pulse's scale at `t` seconds.
    Vector3 IdleScale(float t) const;

    void ButtonDown();
    void ButtonUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void startTween(std::function<Vector3()> target);
    void stepTween();
    void unsubscribe();

    bool idleEffect = false;
    UIItem* subscribed_ = nullptr;
    int32_t downId_ = 0, upId_ = 0, clickId_ = 0;
    bool upOnRelease_ = false;
};

}  // namespace zb
