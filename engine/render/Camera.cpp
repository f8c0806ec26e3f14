/*
 * Turns live camera components into CameraView snapshots and puts them to use. Constructor and
 * destructor keep the live list up to date; allCameras filters and sorts it, and both main and
 * AddViews build on that result. Cameras without a target texture go into the render list, while
 * one with a target draws only when Render is called. Point conversions take a new snapshot each
 * time, so they follow the current pose and screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LiveInstances.h"

namespace zb {
namespace {

const std::vector<Camera*>& registry() {
    return LiveInstances<Camera>::All();
}

}  // namespace

Camera::Camera() {
    LiveInstances<Camera>::Enlist(this);
}

Camera::~Camera() {
    LiveInstances<Camera>::Remove(this);
}

int32_t Camera::pixelWidth() const {
    return static_cast<int32_t>(view().pixelRect().width);
}
int32_t Camera::pixelHeight() const {
    return static_cast<int32_t>(view().pixelRect().height);
}

CameraView Camera::view() const {
    CameraView v;
    v.camera = this;
    if (GameObject* g = gameObject()) {
        v.name = g->name();
        // Scale is fixed at one, so a scaled object does not stretch the distances its camera
        // measures.
        v.cameraToWorld = Matrix4x4::TRS(g->position(), g->rotation(), Vector3::one());
        v.worldToCamera = v.cameraToWorld.inverse();
    }
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.depth = depth;
    v.cullingMask = cullingMask;
    v.viewport = rect;
    v.clearFlags = clearFlags;
    v.backgroundColor = backgroundColor;
    // The target's size replaces the screen's, so pixel rectangle, aspect and point conversions
    // all refer to the texture: a 256x256 target with a full viewport has aspect 1.
    v.screenWidth = targetTexture ? targetTexture->width() : Platform::ScreenWidth();
    v.screenHeight = targetTexture ? targetTexture->height() : Platform::ScreenHeight();
    return v;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const CameraView v = view();
    const Vector3 s = v.WorldToScreenPoint(world);
    const Rect r = v.pixelRect();
    // Pixel x 540 in a viewport that starts at 360 and is 720 wide gives (540 - 360) / 720 = 0.25.
    // An empty viewport gives 0 instead of a division by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    const CameraView v = view();
    const Rect r = v.pixelRect();
    return v.ScreenToWorldPoint({r.x + p.x * r.width, r.y + p.y * r.height, p.z});
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : allCameras()) {
        // No null check is needed, as allCameras drops cameras without an object. Among several
        // tagged cameras the one with the lowest depth wins.
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->alive() && c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep their list order and do not swap between frames.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::AddViews(RenderList& list) {
    for (Camera* c : allCameras())
        if (!c->targetTexture) list.AddCamera(c->view());
}

void Camera::Render() {
    if (!targetTexture) {
        LogWarning("Camera: Render without a target texture on " + (gameObject() ? gameObject()->name() : ""));
        return;
    }
    RenderList list;
    Engine::Get().CollectDrawItems(list);
    const CameraView v = view();
    if (Backend* b = Engine::Get().backend())
        b->RenderToTexture(list, v, *targetTexture);
    else
        SoftwareRenderer::Render(list, v, *targetTexture);
    ++targetTexture->renderCount;
}

}  // namespace zb
