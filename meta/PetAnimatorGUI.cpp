/*
 * Chooses a window pet's animation at the first enabling, and for the default bark counts down in
 * Update to the next state.
 */
#include "meta/PetAnimatorGUI.h"

#include "engine/base/Time.h"
#include "meta/PetAnimator.h"

namespace zb {

void PetAnimatorGUI::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    PetAnimator* pet = anim.get();
    if (!pet) return;
    if (animName.size() >= 2) {
        pet->crossfadeState(animName, 0.01f);
        if (rotateHead) pet->EnableGuiHeadRotation();
        return;
    }
    pet->crossfadeState("IdleBarking", 0.01f);
    pet->EnableGuiHeadRotation();
    // Starts the countdown; the field begins as true, so a configured animation is never replaced
    // by "Hanging".
    changed = false;
}

void PetAnimatorGUI::Update() {
    if (changed) return;
    timeLeft -= Time::deltaTime();
    if (timeLeft < 0.0f) {
        changed = true;
        if (PetAnimator* pet = anim.get()) pet->crossfadeState("Hanging", 0.3f);
    }
}

}  // namespace zb
