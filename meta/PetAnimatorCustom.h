// Fixed animations on models that stand in windows and decorations: PetAnimatorCustom plays one state on a bare
// animator at creation; PetAnimatorCustom2 has a pet animator cross-fade to one state (and turn the head) when first
// enabled.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class Animator;
class PetAnimator;

class PetAnimatorCustom : public Component {
  public:
    std::string animation;  // the short state name
    Handle<Animator> anim;
    std::string animatorName;
    float crossfadeVal = 0.3f;  // kept; the state plays at once

    void Awake() override;
};

class PetAnimatorCustom2 : public Component {
  public:
    Handle<PetAnimator> anim;
    std::string animName;  // the short state name; fewer than two characters: nothing is played
    bool rotateHead = false;

    void OnEnable() override;

  private:
    bool enabledOnce_ = false;
};

}  // namespace zb
