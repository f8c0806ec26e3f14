/*
 * Raises the frame-rate cap, then fits the object's camera to the virtual screen; without a camera
 * only the cap changes.
 */
#include "gui/AspectRatio.h"

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"

namespace zb {

void AspectRatio::Start() {
    Time::setTargetFrameRate(1000);
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) return;
    // An orthographic size is half the visible height: 1920 virtual units give 960.
    cam->orthographicSize = GUIManager::Instance()->VirtualHeight() * 0.5f;
    cam->transparencySortMode = TransparencySortMode::Orthographic;
}

}  // namespace zb
