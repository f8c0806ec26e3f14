// An on/off switch driven by its interface item's click: shows `onStateGO` or `offStateGO`, fires OnToggle and
// sends its named message on every change.
#pragma once

#include <string>

#include "engine/ui/UIItemControl.h"

namespace zb {

class UIToggle : public UIItemControl {
  public:
    Handle<GameObject> onStateGO, offStateGO;
    UIEvent OnToggle;
    Handle<GameObject> sendMessageTarget;
    std::string SendMessageOnToggleMethodName;

    bool IsOn() const { return isOn_; }
    // A change shows the matching state object, fires OnToggle and sends the message.
    void setIsOn(bool on);

    void Awake() override;
    // Fields set after the component was added take effect here at the latest.
    void Start() override { show(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    void show();
    bool isOn_ = true;
    int32_t clickHandler_ = 0;
};

}  // namespace zb
