// Base of the interface controls (toggles, progress bars, scrollable areas, text inputs, button effects): it holds
// the interface item the control listens to, taken from its own object when not set.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIItem.h"

namespace zb {

class UIItemControl : public Component {
  public:
    Handle<UIItem> uiItem;
    // The item; looked up on the object the first time it is not set.
    UIItem* item();

    void Awake() override { item(); }

    // Sends `method` by name to `target` when both are given.
    static void DoSendMessage(GameObject* target, std::string_view method, const MessageValue& value = {});
};

}  // namespace zb
