/*
 * Keeps the map's camera at an offset from a target point, and drives a separate path camera by
 * dragging. In MapCamera, SetPosition and SetZoomLevel both end in UpdatePos, which is what moves
 * the object. In CameraMovement, OnEnable builds the spline, Update turns pointer movement into
 * path distance and speed samples, and FixedUpdate lets the camera coast after a release. The free
 * functions hold the pointer reading and the coast arithmetic that both need.
 */
#include "meta/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "core/BSplineAccess.h"
#include "engine/base/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"

namespace zb {

// `position` is written only when the result is true, so a caller that needs the last place after
// a release has to keep it itself.
bool MapPointerDown(Vector2& position) {
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        position = Input::GetTouch(0).position;
        return true;
    }
    if (Input::GetMouseButton(0)) {
        const Vector3 m = Input::mousePosition();
        position = {m.x, m.y};
        return true;
    }
    return false;
}

// Each sample counts the same whatever its time: 0.02 in 0.02 s and 0.06 in 0.02 s are speeds of 1
// and 3, so the mean is 2. An empty list gives 0.
float MeanScrollSpeed(std::vector<ScrollPositions>& samples) {
    if (samples.size() > 4) samples.erase(samples.begin(), samples.end() - 4);
    float sum = 0.0f;
    int32_t count = 0;
    for (const ScrollPositions& s : samples) {
        if (s.dtime <= 0.0f) continue;
        sum += s.diffY / s.dtime;
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

bool CoastStep(float& velocity, float deceleration, float dt) {
    const float before = velocity;
    // A speed of 0 takes the second branch, and the check below ends it at once. With a
    // deceleration of 100 and steps of 0.2 s, a speed of 30 goes to 10, then to -10, which is cut
    // to 0.
    velocity += before > 0.0f ? -dt * deceleration : dt * deceleration;
    // Crossing zero (or reaching it) ends the coast where it stands.
    if ((before > 0.0f && velocity <= 0.0f) || (before <= 0.0f && velocity >= 0.0f)) {
        velocity = 0.0f;
        return false;
    }
    return true;
}

// ============================================================================================================
// [SECTION] MapCamera
// ============================================================================================================

void MapCamera::SetZoomLevel(float zoom) {
    zoomLevel = Mathf::Clamp01(zoom);
    UpdatePos();
}

void MapCamera::SetPosition(Vector3 target) {
    targetPos = target;
    UpdatePos();
}

Vector3 MapCamera::GetFinalPosition(Vector3 target, float zoom) const {
    // The factor runs from 0.6 at zoom 0 to 1 at zoom 1, so the default offset (0, 30, 14) shrinks
    // to (0, 18, 8.4) at most.
    return target + diffCam * (0.6f + 0.4f * Mathf::Clamp01(zoom));
}

Vector3 MapCamera::GetGlobalFinalPosition(Vector3 target, float zoom) const {
    const Vector3 local = GetFinalPosition(target, zoom);
    const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    return parent ? parent->TransformPoint(local) : local;
}

void MapCamera::UpdatePos() {
    if (GameObject* g = gameObject()) g->setLocalPosition(GetFinalPosition(targetPos, zoomLevel));
}

namespace {
void showMap(Camera* cam, bool show) {
    if (cam) cam->setEnabled(show);
    // The interface draws over the map: it must not clear the screen while the map is shown.
    if (GUIManager* m = GUIManager::Instance())
        if (Camera* gui = m->GUICamera())
            gui->clearFlags = show ? CameraClearFlags::Depth : CameraClearFlags::SolidColor;
}
}  // namespace

void MapCamera::OnEnable() {
    showMap(cam.get(), true);
}

void MapCamera::OnDisable() {
    showMap(cam.get(), false);
}

// ============================================================================================================
// [SECTION] CameraMovement
// ============================================================================================================

void CameraMovement::OnEnable() {
    if (built_) return;
    built_ = true;
    const float screenH = static_cast<float>(Platform::ScreenHeight());
    // The integer divisions drop the remainder: a screen 1920 high gives a deceleration of 192 and
    // a threshold of 3.
    scrollingDeceleration = static_cast<float>(static_cast<int32_t>(screenH) / 10);
    scrollingThreshold = static_cast<float>(static_cast<int32_t>(screenH) / 500);
    std::vector<Vector3> nodes;
    if (GameObject* cont = levelCont.get())
        for (GameObject* child : cont->children()) nodes.push_back(child->position());
    // `access` stays null here and built_ blocks another try on a later enable; Update,
    // FixedUpdate and setPosition then do nothing.
    if (nodes.empty()) return;
    access = std::make_shared<BSplineAccess>(nodes, pointsPerSegment);
    // The third node; a shorter path starts at its last node.
    pos = access->GetParamFromNodeId(std::min<int32_t>(2, static_cast<int32_t>(nodes.size()) - 1));
    setPosition(pos);
}

void CameraMovement::setPosition(float p) {
    if (access && gameObject()) gameObject()->setPosition(access->GetPoint(p) + diffCam);
}

float CameraMovement::getSpeedupCoef() const {
    if (!access) return 1.0f;
    const int32_t d = std::abs(selectedNode - access->GetNodeIdFromParam(pos));
    // Tested first, so the ramp below runs only when speedupTo is above speedupFrom and its
    // divisor is positive. With the defaults 5, 20 and 3, a distance of 11 nodes gives 1 + 2 * 6 /
    // 15 = 1.8.
    if (d >= speedupTo) return speedupCoef;
    if (d >= speedupFrom)
        return 1.0f +
               (speedupCoef - 1.0f) * static_cast<float>(d - speedupFrom) / static_cast<float>(speedupTo - speedupFrom);
    return 1.0f;
}

void CameraMovement::Update() {
    if (!access) return;
    Vector2 p;
    if (!MapPointerDown(p)) {
        if (pointerWasDown && !scrollPositions.empty()) {
            const float v = MeanScrollSpeed(scrollPositions);
            if (std::fabs(v) > scrollingThreshold) {
                inertialScrolling = true;
                scrollingVelocity = v;
            }
        }
        pointerWasDown = false;
        return;
    }
    inertialScrolling = false;
    if (pointerWasDown) {
        // Lowering y moves forward along the path: from y 500 to 436 on a screen 1920 high is 64 *
        // 30 / 1920 = 1 unit. The first frame of a press only records lastY, as there is nothing
        // to compare with yet.
        const float diff = -((p.y - lastY) * coef) / static_cast<float>(Platform::ScreenHeight());
        // The sample holds the distance without the speed-up, because FixedUpdate applies the
        // factor itself while coasting.
        scrollPositions.push_back({diff, Time::deltaTime()});
        pos = access->AddDistance(pos, diff * getSpeedupCoef());
        setPosition(pos);
    } else {
        // Samples of an earlier drag stay until a release trims them.
        pointerWasDown = true;
    }
    lastY = p.y;
}

void CameraMovement::FixedUpdate() {
    if (!inertialScrolling || !access) return;
    const float dt = Time::deltaTime();
    if (!CoastStep(scrollingVelocity, scrollingDeceleration, dt)) inertialScrolling = false;
    pos = access->AddDistance(pos, scrollingVelocity * dt * getSpeedupCoef());
    setPosition(pos);
}

}  // namespace zb
