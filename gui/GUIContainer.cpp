/*
 * Start shifts the camera, or the container itself, by half the virtual size, and Update offers an
 * Escape press first to GUIWindow and then, when no window closed, to the hook.
 */
#include "gui/GUIContainer.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"

namespace zb {

std::function<void()>& GUIContainer::onBackWithoutWindow() {
    static std::function<void()> hook;
    return hook;
}

void GUIContainer::Start() {
    GUIManager* m = GUIManager::Instance();
    const float vw = m->VirtualWidth(), vh = m->VirtualHeight();
    if (GameObject* cam = guiCam.get()) {
        cam->setLocalPosition({vw * 0.5f, -vh * 0.5f, cam->localPosition().z});
    } else {
        GameObject* go = gameObject();
        go->setLocalPosition({-vw * 0.5f, vh * 0.5f, go->localPosition().z});
    }
}

void GUIContainer::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    const float now = Time::unscaledTime();
    if (now - lastEscape < NEXT_ESCAPE_DELAY) return;
    // Stamped before anything closes, so a press that closes nothing counts too: after one at
    // 10.0, 10.6 is ignored and 11.0 obeyed.
    lastEscape = now;
    if (GUIWindow::CloseTopmostWindow()) return;
    if (auto& hook = onBackWithoutWindow()) hook();
}

}  // namespace zb
