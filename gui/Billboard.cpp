#include "gui/Billboard.h"

#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"

namespace zb {

void Billboard::Update() {
    if (!camera) camera = GUIManager::Instance()->MapCamera();
    Camera* cam = camera.get();
    if (!cam) return;
    const Quaternion r = cam->gameObject()->rotation();
    // Looking at position + forward of the camera is looking along the camera's forward.
    gameObject()->setRotation(Quaternion::LookRotation(r * Vector3::forward(), r * Vector3::up()));
}

}  // namespace zb
