/*
 * Switches the two containers in opposite directions; Toggle sends its message after the flip, so
 * the receiver already reads the new state from GetState.
 */
#include "gui/GUISwitch.h"

#include "engine/scene/GameObject.h"

namespace zb {

void GUISwitch::updateState() {
    if (GameObject* on = enabledCont.get()) on->SetActive(isEnabled);
    if (GameObject* off = disabledCont.get()) off->SetActive(!isEnabled);
}

void GUISwitch::SetState(bool on) {
    isEnabled = on;
    updateState();
}

void GUISwitch::Toggle() {
    SetState(!isEnabled);
    if (GameObject* target = updateCallback.get(); target && !updateMethod.empty()) target->SendMessage(updateMethod);
}

}  // namespace zb
