/*
 * Finds and caches the control's item on its own object, and sends messages only when target and
 * name are given.
 */
#include "engine/ui/UIItemControl.h"

namespace zb {

UIItem* UIItemControl::item() {
    if (!uiItem && gameObject()) uiItem = Handle<UIItem>(gameObject()->GetComponent<UIItem>());
    return uiItem.get();
}

void UIItemControl::DoSendMessage(GameObject* target, std::string_view method, const MessageValue& value) {
    if (target && !method.empty()) target->SendMessage(method, value);
}

}  // namespace zb
