/*
 * Plays short visual effects over the board: particle bursts, text that pops in and out, and a
 * line that stretches and fades. Each one is started by a single call or event and then runs by
 * itself on timers and tween queues. Delayed callbacks hold handles and check them before use,
 * since the object may be gone by then.
 */
#include "tiles/MatchEffectScript.h"

#include "core/Callback.h"
#include "core/EventManager.h"
#include "core/ObjectPool.h"
#include "core/ThreadsafeTimer.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"

namespace zb {

void MatchEffectScript::Init(Color color) {
    // The colour is set before Play so that the first particles already carry it. A system listed
    // only in colorParticleSystems is tinted but not started here.
    for (const Handle<ParticleSystem>& p : colorParticleSystems)
        if (ParticleSystem* ps = p.get()) ps->startColor = color;
    for (const Handle<ParticleSystem>& p : particleSystems)
        if (ParticleSystem* ps = p.get()) ps->Play();
    // The burst is a pool copy: it goes back to the pool (an object from elsewhere is destroyed there).
    GameObject* go = gameObject();
    Handle<GameObject> self(go);
    ThreadsafeTimer::Add(go)->Later(kLifetime, Callback(go, [self] {
                                        if (ObjectPool* pool = ObjectPool::Instance()) pool->Reclaim(self.get());
                                    }));
}

float MatchTextScript::HoldTime(const std::string& effectName) {
    if (effectName == "nomoves") return 2.0f;
    if (effectName == "shuffling") return 1.5f;
    return 0.4f;
}

void MatchTextScript::Awake() {
    if (Sprite* s = matchTextSprite.get()) s->visible = false;
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void MatchTextScript::HandleEvent(const IEvent& evt) {
    const auto* e = dynamic_cast<const WindowEvent*>(&evt);
    // The event bus is shared, so events meant for other objects are dropped by name. The category
    // carries the name of the text to show.
    if (!e || e->name != gameObject()->name() || e->action != "Show") return;
    initEffect(e->category);
}

void MatchTextScript::initEffect(const std::string& effectName) {
    Sprite* s = matchTextSprite.get();
    if (!s) return;
    GameObject* o = s->gameObject();
    s->visible = true;
    s->SetSprite("text_" + effectName);
    o->setLocalScale({0, 0, 0});
    const float hold = HoldTime(effectName);
    const std::string scale = "qtuLocalScale";
    // The text pops in for 0.3 s, grows slowly from 1 to 1.1 during the hold, and shrinks away in
    // 0.2 s. For "nomoves" that makes 0.3 + 2.0 + 0.2 = 2.5 s.
    qQueue* q = qQueue::AddQueue(o);
    q->AddTween(o, qTweenParams::BuildF(0, 1, 0.3f, EaseType::easeOutSine, scale), 0.3f);
    q->AddTween(o, qTweenParams::BuildF(1, 1.1f, hold, EaseType::linear, scale), hold);
    q->AddTween(o, qTweenParams::BuildF(1.1f, 0, 0.2f, EaseType::easeInSine, scale, std::string("qtcSpriteHide")), 0);
}

void LineEffect::Init(float rotation, float distance, float time) {
    GameObject* o = gameObject();
    o->setLocalRotation(Quaternion::Euler(0, 0, rotation));
    SlicedSprite* s = sprite.get();
    if (!s) return;
    Handle<LineEffect> self(this);
    qQueue* q = qQueue::AddQueue(o);
    // The width runs from coef * 150 to coef * distance: with coef 0.5 and distance 600 it goes
    // from 75 to 300. The fade is queued 0.25 s after the stretch begins, so the two overlap when
    // time is longer than that.
    q->AddTween(o,
                qTweenParams::BuildF(coef * 150, coef * distance, time, EaseType::linear,
                                     [self](float v) {
                                         if (LineEffect* l = self.get()) l->updateDimensions(v);
                                     }),
                0.25f);
    q->AddTween(s->gameObject(), qTweenParams::BuildF(s->alpha(), 0, 0.25f, EaseType::linear, "qtuSpriteAlpha"), 0);
}

void LineEffect::updateDimensions(float value) {
    // Only the width changes; the height is read back and kept.
    if (SlicedSprite* s = sprite.get()) s->setDimensions({value, s->dimensions().y});
}

}  // namespace zb
