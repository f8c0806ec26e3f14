#include "gui/AspectRatio.h"

#include <cmath>
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "gui/GUIManager.h"

namespace zb {

void AspectRatio::Start() {
    Time::setTargetFrameRate(1000);
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) return;
    cam->orthographicSize = GUIManager::Instance()->VirtualHeight() * 0.5f;
    cam->transparencySortMode = TransparencySortMode::Orthographic;
    Update();
}

void AspectRatio::Update() {
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) return;
    GUIManager* m = GUIManager::Instance();
    const float w = static_cast<float>(Platform::ScreenWidth()), h = static_cast<float>(Platform::ScreenHeight());
    if (w <= 0.0f || h <= 0.0f || m->VirtualHeight() <= 0.0f) return;
    const float target = m->VirtualWidth() / m->VirtualHeight();
    const float screen = w / h;
    if (std::fabs(screen - target) < 1e-4f) {
        cam->rect = {0.0f, 0.0f, 1.0f, 1.0f};
    } else if (screen > target) {
        const float f = target / screen;
        cam->rect = {(1.0f - f) * 0.5f, 0.0f, f, 1.0f};
    } else {
        const float f = screen / target;
        cam->rect = {0.0f, (1.0f - f) * 0.5f, 1.0f, f};
    }
}

}  // namespace zb
