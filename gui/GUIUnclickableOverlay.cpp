/*
 * Moves its object between the scene position and a far-off one on "Show" and "Hide" window
 * commands, and leaves it in place on any other action.
 */
#include "gui/GUIUnclickableOverlay.h"

#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "gui/WindowCommand.h"

namespace zb {

void GUIUnclickableOverlay::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void GUIUnclickableOverlay::ensureSetUp() {
    if (setUp_) return;
    // The scene position must be read once, before the first move; a second reading could record
    // the hidden position as the one to return to.
    setUp_ = true;
    GameObject* go = gameObject();
    initPos = go->localPosition();
    hidePos = {-10000.0f, -10000.0f, initPos.z};
    go->setLocalPosition(hidePos);
}

void GUIUnclickableOverlay::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    ensureSetUp();
    Utils::DebugLog("UnclickableOverlay: %s", e->action);
    if (e->action == "Show")
        gameObject()->setLocalPosition(initPos);
    else if (e->action == "Hide")
        gameObject()->setLocalPosition(hidePos);
}

}  // namespace zb
