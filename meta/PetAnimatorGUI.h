// A pet model shown in a window: the configured animation with the head in the window pose, or, with none
// configured, a bark of 0.7 seconds that then turns into "Hanging".
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class PetAnimator;

class PetAnimatorGUI : public Component {
  public:
    Handle<PetAnimator> anim;
    std::string animName;  // fewer than two characters: none configured
    bool rotateHead = false;
    float timeLeft = 0.7f;
    bool changed = true;

    void OnEnable() override;
    void Update() override;

  private:
    bool enabledOnce_ = false;
};

}  // namespace zb
