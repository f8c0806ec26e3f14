/*
 * Plays a pet's states by putting the object's name before each short state name, and bends the
 * head after the animator has posed it. The head methods only set a weight from 0 to 1 and a mode;
 * LateUpdate reads them each frame and does the turning. Accessories and the effect are children
 * of the head bone, so they follow it. Without an animator or a head bone the matching calls do
 * nothing.
 */
#include "meta/PetAnimator.h"

#include "core/Utils.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"

namespace zb {

// The prefix is read once here, so the object needs its final name before this runs.
void PetAnimator::Awake() {
    anim = Handle<Animator>(GetComponent<Animator>());
    animatorName = gameObject()->name();
    if (Animator* a = anim.get()) a->Play(animatorName + "LayIdle");
}

// Setting "Move" to 0 ends the moving animation that an earlier SetMoveAnimation turned on.
void PetAnimator::SetState(std::string_view state, float crossfadeVal) {
    Animator* a = anim.get();
    if (!a) return;
    std::string full = animatorName;
    full += state;
    a->CrossFadeInFixedTime(full, crossfadeVal);
    a->SetFloat(kMoveParameter, 0.0f);
}

void PetAnimator::SetMoveAnimation(std::string_view state) {
    Animator* a = anim.get();
    if (!a) return;
    std::string full = animatorName;
    full += state;
    a->CrossFadeInFixedTime(full, crossfade);
    a->SetFloat(kMoveParameter, kMoveOn);
}

// Starts from the present weight, so turning back halfway does not jump: from 0.4 it fades to 0.
// The tween calls updateHeadRotation by name, which is why that method is in ZB_MESSAGES.
void PetAnimator::EnableHeadRotation(bool enableRot) {
    qTween::Stop(gameObject());
    qTween::AddTween(gameObject(), qTweenParams::BuildF(headRotationCoef, enableRot ? 1.0f : 0.0f, crossfade,
                                                        EaseType::linear, "updateHeadRotation"));
}

void PetAnimator::EnableHeadRotationDirect(bool enableRot) {
    // A fade still running would overwrite the weight set below.
    qTween::Stop(gameObject());
    headRotationCoef = enableRot ? 1.0f : 0.0f;
}

// Nothing in this class clears guiRotation again, so the camera is not followed after this.
void PetAnimator::EnableGuiHeadRotation() {
    headRotationCoef = 1.0f;
    guiRotation = true;
}

GameObject* PetAnimator::attachToHead(const std::string& templateName) {
    GameObject* head = headBone.get();
    if (!head) return nullptr;
    const Template* t = Template::Find(templateName);
    if (!t) {
        LogWarning("PetAnimator on " + gameObject()->name() + ": no template \"" + templateName +
                   "\"; nothing is attached to the head");
        return nullptr;
    }
    GameObject* g = t->Instantiate(head);
    g->setLocalPosition(Vector3::zero());
    g->setLocalScale(Vector3::one());
    g->setLocalRotation(Quaternion::identity());
    return g;
}

// Adds to what is worn already; ClearAccessories has to be called first for a change.
void PetAnimator::AddAccessory(int32_t petId, int32_t accId) {
    if (!headBone) return;
    if (GameObject* g = attachToHead(GameUtils::GetPetAccessoryName(petId, accId, false))) accs.emplace_back(g);
}

void PetAnimator::ClearAccessories() {
    for (const Handle<GameObject>& h : accs)
        if (GameObject* g = h.get()) zb::Destroy(g);
    accs = {};
}

// Not kept in accs, so ClearAccessories does not remove it.
void PetAnimator::AccessoryEffect() {
    attachToHead(kHatChangeEffect);
}

// After the animator has posed the head: blend it towards the camera (or the window pose) by the weight.
void PetAnimator::LateUpdate() {
    GameObject* head = headBone.get();
    if (!head || !(headRotationCoef > 0.0f)) return;
    // Must be read before the head is turned below, since the bone itself is used to work out the
    // target.
    const Quaternion from = head->rotation();
    Quaternion target;
    if (guiRotation) {
        head->setEulerAngles(kGuiHeadEuler);
        target = head->rotation();
    } else {
        Camera* cam = GUIManager::Instance()->MapCamera();
        // Leaves before the head is touched, so the animator's pose stays.
        if (!cam) return;
        head->LookAt(cam->gameObject()->position());
        // LookAt aims the bone's forward axis; the offset, in degrees, then corrects for how the
        // head lies on the bone.
        head->setEulerAngles(head->eulerAngles() + offset);
        target = head->rotation();
    }
    head->setRotation(Quaternion::Lerp(from, target, headRotationCoef));
}

}  // namespace zb
