// An on/off switch: shows one of two containers and, when toggled by its button, tells its owner by a named message.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class GUISwitch : public Component {
  public:
    Handle<GameObject> enabledCont, disabledCont;
    Handle<GameObject> updateCallback;
    std::string updateMethod;
    bool isEnabled = true;

    bool GetState() const { return isEnabled; }
    void SetState(bool on);
    // Bound to the switch's button: flips the state and sends `updateMethod` to `updateCallback`.
    void Toggle();
    void updateState();

    void Start() override { updateState(); }

    ZB_MESSAGES(GUISwitch, Component, ZB_MESSAGE(GUISwitch, Toggle))
};

}  // namespace zb
