// The interface item (the button): an object with a collider that the interface manager finds under a pointer.
// Events: down (pressed, or the held pointer came back onto it), up (no longer pressed: released over it or the
// pointer slid off), click (released over it after a press on it), release (the press ended, wherever the pointer
// is). Each event also sends a named message to `sendMessageTarget` when its method name is set, with the item's
// object as the value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIEvent.h"

namespace zb {

class GameObject;

class UIItem : public Component {
  public:
    UIEvent OnDown, OnUp, OnClick, OnRelease;

    Handle<GameObject> sendMessageTarget;
    std::string SendMessageOnDownMethodName;
    std::string SendMessageOnUpMethodName;
    std::string SendMessageOnClickMethodName;
    std::string SendMessageOnReleaseMethodName;

    bool isPressed() const { return pressed_; }
    // The touch holding this item, -1 when none.
    int32_t touchId() const { return touchId_; }

    // ---- driven by the interface manager (and by scripts that press items directly)
    void Press(int32_t touchId);
    // The held pointer slid off the item.
    void Exit();
    // The held pointer came back onto the item.
    void Enter();
    // The press ends; `over` tells whether the pointer is still on the item.
    void Release(bool over);
    // Down, up, click and release at once, as a tap.
    void SimulateClick();

    // Makes sure the interface manager runs.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void fire(const UIEvent& e, const std::string& method);
    bool pressed_ = false;
    bool holding_ = false;
    int32_t touchId_ = -1;
};

}  // namespace zb
