#include "gui/AspectRatio.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gui/GUIManager.h"

namespace zb {

void AspectRatio::Start() {
    Time::setTargetFrameRate(1000);
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) return;
    cam->orthographicSize = GUIManager::Instance()->VirtualHeight() * 0.5f;
    cam->transparencySortMode = TransparencySortMode::Orthographic;
}

}  // namespace zb
