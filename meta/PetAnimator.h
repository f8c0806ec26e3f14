// The one component through which the game animates a pet model: named states with cross-fades, the standing and
// moving animations ("Move" 0 or 10), accessories and the hat-change effect on the head bone, and the head turned
// towards the map camera (or into the window pose) after the animator has posed the model each frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class Animator;
class GameObject;

class PetAnimator : public Component {
  public:
    static constexpr const char* kMoveParameter = "Move";
    static constexpr float kMoveOn = 10.0f;
    static constexpr const char* kHatChangeEffect = "HatChangeEffect";

    // ---- fields, in the record's order
    Handle<GameObject> headBone;  // null: no accessory is attached and the head is never turned
    Handle<Animator> anim;
    std::string animatorName;
    float crossfade = 0.3f;
    Vector3 offset{225.0f, 90.0f, 100.0f};
    bool guiRotation = false;
    bool accRotation = false;
    std::vector<Handle<GameObject>> accs;
    float headRotationCoef = 0.0f;

    // The head's window pose, world Euler angles.
    static constexpr Vector3 kGuiHeadEuler{-2.0f, 90.0f, -125.0f};

    // ---- states
    void SetState(std::string_view state, float crossfadeVal);
    void crossfadeState(std::string_view state, float crossfadeVal) { SetState(state, crossfadeVal); }
    void SetMoveAnimation(std::string_view state);

    // ---- the head
    void EnableHeadRotation(bool enableRot);
    void updateHeadRotation(float val) { headRotationCoef = val; }
    void EnableHeadRotationDirect(bool enableRot);
    void EnableGuiHeadRotation();
    void EnableAccHeadRotation() { accRotation = true; }

    // ---- accessories
    void AddAccessory(int32_t petId, int32_t accId);
    void ClearAccessories();
    void AccessoryEffect();

    void Awake() override;
    void LateUpdate() override;

    ZB_MESSAGES(PetAnimator, Component, ZB_MESSAGE(PetAnimator, updateHeadRotation))

  private:
    // The head bone's child from a template, at the bone's origin with no turn and scale 1; null when the template
    // is missing (logged).
    GameObject* attachToHead(const std::string& templateName);
};

}  // namespace zb
