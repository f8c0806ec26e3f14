/*
 * Fades a full-screen sprite in and out behind windows on "Show" and "Hide" events. Events can
 * come before Start, so both routes pass through ensureSetUp, which does its work once. isShown
 * drops a repeated command, and each accepted one stops the running fade before starting its own.
 */
#include "gui/BlurCamera2Script.h"

#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"
#include "gui/WindowCommand.h"

namespace zb {

void BlurCamera2Script::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void BlurCamera2Script::ensureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    Sprite* s = sprite.get();
    if (s) s->setEnabled(false);
    GUIManager* m = GUIManager::Instance();
    const float aspect = m->AspectRatio();
    Utils::DebugLog("aspect ratio: %f", aspect);
    // The picture is cut for 16:9, height over width. A virtual screen of 1200 by 1920 has a ratio
    // of 1.6, and the sprite grows by 1200 / 1080, about 1.11, to reach the sides.
    if (s && aspect < 1.7777778f) s->setScale(s->scale() * (m->VirtualWidth() / (m->VirtualHeight() / 1.7777778f)));
}

void BlurCamera2Script::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    ensureSetUp();
    Sprite* s = sprite.get();
    if (s == nullptr) return;
    GameObject* target = s->gameObject();
    if (e->action == "Show" && !isShown) {
        isShown = true;
        // A fade-out still running would otherwise end by switching off the sprite that is being
        // shown.
        qTween::Stop(target);
        s->visible = true;
        s->setEnabled(true);
        s->SetSprite(Random::Range(0, 2) == 0 ? "background1" : "background2");
        shader = shaderTransparent;
        if (!e->animate) {
            s->setAlpha(1.0f);
            shader = shaderOpaque;
            return;
        }
        s->setAlpha(0.0f);
        // The opaque name is set only when the fade has ended, as the sprite is see-through until
        // then.
        qTween::AddTween(target, qTweenParams::BuildFm(0.0f, 1.0f, ANIM_TIME_IN_OUT, EaseType::easeOutSine,
                                                       "qtuSpriteAlpha", [this] { shader = shaderOpaque; }));
    } else if (e->action == "Hide" && isShown) {
        isShown = false;
        qTween::Stop(target);
        shader = shaderTransparent;
        if (!e->animate) {
            s->setEnabled(false);
            return;
        }
        // The fade-out starts from the current alpha, so hiding halfway through a fade-in does not
        // jump to full. The end step holds a handle because the sprite may be gone by then.
        Handle<Sprite> h(s);
        qTween::AddTween(
            target, qTweenParams::BuildFm(s->alpha(), 0.0f, ANIM_TIME_IN_OUT, EaseType::linear, "qtuSpriteAlpha", [h] {
                if (Sprite* sp = h.get()) sp->setEnabled(false);
            }));
    }
}

}  // namespace zb
