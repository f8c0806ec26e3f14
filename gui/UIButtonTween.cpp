/*
 * Scales a button's object when it is pressed, when it is let go and, if asked, in a steady idle
 * pulse. OnEnable hooks handlers to the item's events, the handlers start a tween, and Update
 * moves that tween on one step a frame. The pulse plays only while no tween runs and the button is
 * not held. Awake has to run before OnEnable, which restores the rest scale that Awake recorded.
 */
#include "gui/UIButtonTween.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

float easeValue(EaseType type, float from, float to, float p) {
    return qEasing::GetEasingMethod(type, false)->GetValue(from, to, p);
}

}  // namespace

void UIButtonTween::Awake() {
    UIItemControl::Awake();
    onUpScale = gameObject()->localScale();
}

// Folds time into a wave that runs from 0 to 1 and back within one idleDuration: with 1 s, t =
// 2.75 leaves 0.75, doubled to 1.5 and folded to 0.5. A duration of zero or less holds p at 0.
Vector3 UIButtonTween::IdleScale(float t) const {
    float p = idleDuration > 0.0f ? t / idleDuration : 0.0f;
    p = (p - std::floor(p)) * 2.0f;
    if (p > 1.0f) p = 2.0f - p;
    return {easeValue(easeIdle, easeIdleMin, easeIdleMax, p), easeValue(easeIdle, easeIdleMax, easeIdleMin, p), 1.0f};
}

void UIButtonTween::SetIdleEffect(bool on) {
    idleEffect = on;
    if (on && !isDown) gameObject()->setLocalScale(IdleScale(Time::realtimeSinceStartup()));
}

void UIButtonTween::OnEnable() {
    if (UIItem* it = item()) {
        unsubscribe();
        subscribed_ = it;
        // Kept so that unsubscribe takes the handler off the same event even if the public flag
        // changes meanwhile.
        upOnRelease_ = useOnReleaseInsteadOfOnUp;
        downId_ = it->OnDown.Add([this] { ButtonDown(); });
        upId_ = (upOnRelease_ ? it->OnRelease : it->OnUp).Add([this] { ButtonUp(); });
        clickId_ = it->OnClick.Add([] {});
    }
    internalTweenInProgress = false;
    tweenTimeElapsed = 0.0f;
    gameObject()->setLocalScale(onUpScale);
}

void UIButtonTween::OnDisable() {
    isDown = false;
    unsubscribe();
}

void UIButtonTween::unsubscribe() {
    // The raw pointer is used only while the handle still yields the same item, since the item may
    // be gone by now.
    UIItem* it = subscribed_ != nullptr && uiItem.get() == subscribed_ ? subscribed_ : nullptr;
    if (it) {
        it->OnDown.Remove(downId_);
        (upOnRelease_ ? it->OnRelease : it->OnUp).Remove(upId_);
        it->OnClick.Remove(clickId_);
    }
    subscribed_ = nullptr;
}

void UIButtonTween::ButtonDown() {
    isDown = true;
    if (tweenDuration <= 0.0f) {
        gameObject()->setLocalScale(onDownScale);
        return;
    }
    // Each press starts from the rest scale, even in the middle of a pulse or of a release tween.
    gameObject()->setLocalScale(onUpScale);
    startTween([this] { return onDownScale; });
}

void UIButtonTween::ButtonUp() {
    isDown = false;
    if (tweenDuration <= 0.0f) {
        gameObject()->setLocalScale(onUpScale);
        return;
    }
    // The idle target is worked out at every step, so the tween ends on the moving pulse and
    // Update carries on without a jump.
    if (idleEffect)
        startTween([this] { return IdleScale(Time::realtimeSinceStartup()); });
    else
        startTween([this] { return onUpScale; });
}

void UIButtonTween::startTween(std::function<Vector3()> target) {
    tweenTargetScale = std::move(target);
    tweenStartingScale = gameObject()->localScale();
    tweenTimeElapsed = 0.0f;
    internalTweenInProgress = true;
}

void UIButtonTween::stepTween() {
    const Vector3 target = tweenTargetScale ? tweenTargetScale() : onUpScale;
    // Time is added after the scale is set, so the first step draws the starting scale; 0.2 s into
    // a 0.4 s tween the progress is 0.5.
    if (tweenTimeElapsed < tweenDuration) {
        const float e = easeValue(ease, 0.0f, 1.0f, tweenTimeElapsed / tweenDuration);
        gameObject()->setLocalScale(tweenStartingScale + (target - tweenStartingScale) * e);
        tweenTimeElapsed += Time::unscaledDeltaTime();
        return;
    }
    gameObject()->setLocalScale(target);
    internalTweenInProgress = false;
}

void UIButtonTween::Update() {
    if (internalTweenInProgress) {
        stepTween();
        return;
    }
    if (idleEffect && !isDown) gameObject()->setLocalScale(IdleScale(Time::realtimeSinceStartup()));
}

}  // namespace zb
