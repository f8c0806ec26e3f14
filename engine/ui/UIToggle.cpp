/*
 * Keeps one boolean that a click flips, and mirrors it in two objects, of which the one matching
 * the state is active.
 */
#include "engine/ui/UIToggle.h"

namespace zb {

void UIToggle::Awake() {
    UIItemControl::Awake();
    show();
}

void UIToggle::OnEnable() {
    if (UIItem* it = item()) clickHandler_ = it->OnClick.Add([this] { setIsOn(!isOn_); });
}

void UIToggle::OnDisable() {
    if (UIItem* it = uiItem.get()) it->OnClick.Remove(clickHandler_);
    clickHandler_ = 0;
}

void UIToggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    show();
    // An OnToggle listener may destroy this toggle, so the handle is tested before members are
    // read again.
    Handle<UIToggle> self(this);
    OnToggle.Invoke();
    if (self) DoSendMessage(sendMessageTarget.get(), SendMessageOnToggleMethodName, MessageValue(isOn_));
}

void UIToggle::show() {
    if (GameObject* g = onStateGO.get()) g->SetActive(isOn_);
    if (GameObject* g = offStateGO.get()) g->SetActive(!isOn_);
}

}  // namespace zb
