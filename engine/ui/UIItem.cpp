/*
 * Keeps the press state of one item and turns its changes into events, each followed by a named
 * message. `holding_` lasts for the whole press, while `pressed_` drops when the pointer slides
 * off and returns with it. Callbacks may destroy the item, so a handle to itself is checked
 * between events.
 */
#include "engine/ui/UIItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIManager.h"

namespace zb {

void UIItem::fire(const UIEvent& e, const std::string& method) {
    Handle<UIItem> self(this);
    e.Invoke();
    if (!self) return;  // a handler destroyed the item
    if (GameObject* target = sendMessageTarget.get(); target && !method.empty())
        target->SendMessage(method, MessageValue(gameObject()));
}

void UIItem::Press(int32_t touch) {
    touchId_ = touch;
    holding_ = true;
    pressed_ = true;
    fire(OnDown, SendMessageOnDownMethodName);
}

void UIItem::Exit() {
    if (!pressed_) return;
    pressed_ = false;
    fire(OnUp, SendMessageOnUpMethodName);
}

void UIItem::Enter() {
    if (pressed_ || !holding_) return;
    pressed_ = true;
    fire(OnDown, SendMessageOnDownMethodName);
}

void UIItem::Release(bool over) {
    if (!holding_) return;
    Handle<UIItem> self(this);
    const bool wasPressed = pressed_;
    // The state is cleared before any event, so handlers see the item as released and a nested
    // Release returns at once.
    holding_ = false;
    pressed_ = false;
    touchId_ = -1;
    if (wasPressed) {
        fire(OnUp, SendMessageOnUpMethodName);
        if (!self) return;
        if (over) {
            fire(OnClick, SendMessageOnClickMethodName);
            if (!self) return;
        }
    }
    fire(OnRelease, SendMessageOnReleaseMethodName);
}

void UIItem::SimulateClick() {
    Handle<UIItem> self(this);
    // A down handler that disables the item clears `holding_`, and the Release that follows then
    // does nothing.
    Press(-1);
    if (self) Release(true);
}

void UIItem::OnEnable() {
    UIManager::Instance();
}

void UIItem::OnDisable() {
    // A disabled item drops its press without events, as if the touch had never reached it.
    holding_ = false;
    pressed_ = false;
    touchId_ = -1;
}

}  // namespace zb
