/*
 * Starts one configured state on a model, either directly on its animator as the component wakes
 * or through a PetAnimator at the first enabling.
 */
#include "meta/PetAnimatorCustom.h"

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "meta/PetAnimator.h"

namespace zb {

void PetAnimatorCustom::Awake() {
    anim = Handle<Animator>(GetComponent<Animator>());
    animatorName = gameObject()->name();
    Animator* a = anim.get();
    if (!a) return;
    // The full state name is the object's name followed by the short one, as in PetAnimator.
    const std::string full = animatorName + animation;
    a->Play(full);
    for (const auto& clip : a->animationClips())
        if (clip->name.find("Hungry") != std::string::npos) Utils::DebugLog("Clip: %s", {clip->name});
    Utils::DebugLog("Playing %s", {full});
}

void PetAnimatorCustom2::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    PetAnimator* pet = anim.get();
    if (!pet || animName.size() < 2) return;
    // The 0.01 second fade is practically a cut.
    pet->crossfadeState(animName, 0.01f);
    if (rotateHead) pet->EnableHeadRotationDirect(true);
}

}  // namespace zb
