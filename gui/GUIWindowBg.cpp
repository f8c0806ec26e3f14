/*
 * Keeps the depths of the shadowed windows sorted and dims the screen behind the first entry.
 * Showing adds a depth and hiding drops the first; a lone window's show and the last one's hide
 * fade a single sprite, the changes in between cross-fade both. The tweens run on this component's
 * own object, so each change stops the running one first.
 */
#include "gui/GUIWindowBg.h"

#include <algorithm>

#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

// A dimming sprite that is switched off must not go on swallowing the touches meant for the window below it.
void show(BaseSprite* s, bool on) {
    s->setEnabled(on);
    if (Collider* c = s->gameObject()->GetComponent<Collider>()) c->setEnabled(on);
}

}  // namespace

// Called by the show, hide and forget methods as well as Start, so a window may ask for dimming
// before Start has run. It gives bgSprites the two entries that crossFade() rotates.
void GUIWindowBg::ensureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    bgSprites = {bgSprite1, bgSprite2};
    for (const Handle<BaseSprite>& h : bgSprites) {
        if (BaseSprite* s = h.get()) {
            show(s, false);
            s->setAlpha(0.0f);
        }
    }
}

// Needs a non-empty windowZs. With depths -800 and -500 the sprite goes to z -710, between the two
// windows.
void GUIWindowBg::placeFront() {
    if (BaseSprite* s = sprite(0)) {
        GameObject* go = s->gameObject();
        Vector3 p = go->position();
        p.z = windowZs.front() + windowZdiff;
        go->setPosition(p);
    }
}

// The sprite that was in front keeps its place and fades out as the back one, while the other
// moves to the new depth.
void GUIWindowBg::crossFade() {
    std::rotate(bgSprites.begin(), bgSprites.begin() + 1, bgSprites.end());
    placeFront();
    for (size_t i = 0; i < 2; ++i)
        if (BaseSprite* s = sprite(i)) show(s, true);
    qTween::AddTween(gameObject(), qTweenParams::BuildF(
                                       0.0f, enabledAlphaShadow, ANIM_TIME_IN, EaseType::easeOutSine,
                                       [this](float p) { qtuShadowAlpha(p); }, [this] { qtcShadowHideSecond(); }));
}

void GUIWindowBg::ShowShadow(const Component* window) {
    ensureSetUp();
    windowZs.push_back(window->gameObject()->position().z);
    std::sort(windowZs.begin(), windowZs.end());
    qTween::Stop(gameObject());
    if (windowZs.size() > 1) {
        crossFade();
        return;
    }
    placeFront();
    BaseSprite* front = sprite(0);
    // A cross-fade stopped midway can leave the back sprite on, since its switch-off waits for
    // that tween's end.
    if (BaseSprite* back = sprite(1)) show(back, false);
    if (front == nullptr) return;
    show(front, true);
    qTween::AddTween(gameObject(), qTweenParams::BuildF(0.0f, enabledAlphaShadow, ANIM_TIME_IN, EaseType::easeOutSine,
                                                        [front = Handle<BaseSprite>(front)](float a) {
                                                            if (BaseSprite* s = front.get()) s->setAlpha(a);
                                                        }));
}

void GUIWindowBg::HideShadow() {
    ensureSetUp();
    if (windowZs.empty()) return;
    windowZs.erase(windowZs.begin());
    qTween::Stop(gameObject());
    if (!windowZs.empty()) {
        crossFade();
        return;
    }
    BaseSprite* front = sprite(0);
    if (BaseSprite* back = sprite(1)) show(back, false);
    if (front == nullptr) return;
    show(front, true);
    Handle<BaseSprite> h(front);
    qTween::AddTween(gameObject(), qTweenParams::BuildF(
                                       front->alpha(), disabledAlphaShadow, ANIM_TIME_OUT, EaseType::easeOutSine,
                                       [h](float a) {
                                           if (BaseSprite* s = h.get()) s->setAlpha(a);
                                       },
                                       [h] {
                                           if (BaseSprite* s = h.get()) show(s, false);
                                       }));
}

// The entry is found by exact depth, so the window must still have the z it had at ShowShadow();
// without a match nothing changes.
void GUIWindowBg::ForgetShadow(const Component* window) {
    ensureSetUp();
    const float z = window->gameObject()->position().z;
    auto it = std::find(windowZs.begin(), windowZs.end(), z);
    if (it == windowZs.end()) return;
    // Put the window's entry first, so that the usual hide takes that one.
    std::rotate(windowZs.begin(), it, it + 1);
    HideShadow();
    std::sort(windowZs.begin(), windowZs.end());
}

// Two layers let through (1 - p) * (1 - back) of the light, and back is solved to hold that at
// 0.5. At p 0.25 it is 1 - 0.5 / 0.75, about 0.33; at p 0.5 it reaches 0.
void GUIWindowBg::qtuShadowAlpha(float p) {
    if (BaseSprite* front = sprite(0)) front->setAlpha(p);
    // p stays below 1 (it runs to 0.5), but a caller may push it there.
    const float back = p < 1.0f ? 1.0f - (1.0f - enabledAlphaShadow) / (1.0f - p) : 0.0f;
    if (BaseSprite* s = sprite(1)) s->setAlpha(std::max(0.0f, back));
}

void GUIWindowBg::qtcShadowHideSecond() {
    if (BaseSprite* s = sprite(1)) show(s, false);
}

}  // namespace zb
