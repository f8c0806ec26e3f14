/*
 * Converts points between world, camera and screen space using the stored pose, projection and
 * viewport. Both directions pass through coordinates running from -1 to 1 across the viewport and
 * use the same half extents, so a change to one conversion needs its counterpart in the other.
 */
#include "engine/render/CameraView.h"

#include <cmath>

namespace zb {

Rect CameraView::pixelRect() const {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float CameraView::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = worldToCamera.MultiplyPoint3x4(world);
    const Rect r = pixelRect();
    float nx, ny;
    if (orthographic) {
        const float hh = orthographicSize, hw = orthographicSize * aspect();
        nx = hw != 0.0f ? v.x / hw : 0.0f;
        ny = hh != 0.0f ? v.y / hh : 0.0f;
    } else {
        const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Keeps the divisions finite for points level with the camera. The returned z is the
        // unclamped one; it is negative behind the camera, where x and y come out mirrored.
        const float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
        nx = v.x / (z * t * aspect());
        ny = v.y / (z * t);
    }
    // With a full viewport 720 pixels wide, nx = 0.5 lands at (0.25 + 0.5) * 720 = 540.
    return {r.x + (nx * 0.5f + 0.5f) * r.width, r.y + (ny * 0.5f + 0.5f) * r.height, v.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const float nx = r.width > 0.0f ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0.0f ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    Vector3 v;
    if (orthographic) {
        v = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        v = {nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
    }
    return cameraToWorld.MultiplyPoint3x4(v);
}

Ray CameraView::ScreenPointToRay(Vector3 screen) const {
    const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays all run along the camera's forward axis; perspective rays fan out from the
    // eye, which needs a near distance other than zero.
    if (orthographic) return Ray(onNear, cameraToWorld.MultiplyVector({0, 0, 1}));
    const Vector3 eye = cameraToWorld.MultiplyPoint3x4({0, 0, 0});
    return Ray(onNear, onNear - eye);
}

float CameraView::WorldUnitsPerPixel(float distance) const {
    const Rect r = pixelRect();
    if (r.height <= 0.0f) return 1.0f;
    // Size 5 on 1280 pixels gives 10 / 1280, about 0.0078 units, at every distance.
    if (orthographic) return orthographicSize * 2.0f / r.height;
    const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return distance * t * 2.0f / r.height;
}

}  // namespace zb
