/*
 * Plays the listed effects, then schedules the object's removal.
 */
#include "gui/SpecialAppearScript.h"

#include "engine/scene/Engine.h"

namespace zb {

void SpecialAppearScript::Init() {
    // A second call would replay the effects and schedule another removal.
    if (started_) return;
    started_ = true;
    for (const Handle<ParticleSystem>& h : particleSystems)
        if (ParticleSystem* ps = h.get()) ps->Play();
    Destroy(gameObject(), kLifetime);
}

}  // namespace zb
