/*
 * Plays a one-shot effect afresh: leftover particles are cleared before each replay, dead handles
 * are skipped, and the object is then scheduled for removal.
 */
#include "meta/HatChangeEffectScript.h"

#include "core/DelayedDestroyScript.h"
#include "engine/toolkit/ParticleSystem.h"

namespace zb {

void HatChangeEffectScript::Awake() {
    for (const Handle<ParticleSystem>& h : particleSystems) {
        ParticleSystem* ps = h.get();
        if (!ps) continue;
        ps->Stop();
        ps->Clear();
        ps->Play();
    }
    DelayedDestroyScript::AddDestroy(gameObject(), kLifetime);
}

}  // namespace zb
