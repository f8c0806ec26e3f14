// A camera: orthographic (the interface, the board) or perspective (the map), with conversions between world and
// screen points and rays from screen points. Every active camera adds its view to the render list each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace zb {

enum class TransparencySortMode { Default, Perspective, Orthographic };

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in increasing depth; the interface camera lies above the others
    uint32_t cullingMask = 0xffffffffu;
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    // Set: the camera draws into this texture (its size is then the camera's screen) when `Render` is called, and
    // no longer onto the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Draws the scene as it is now through this camera into `targetTexture` (nothing, with a log line, without
    // one); the texture's pixels hold the picture when it returns.
    void Render();

    // The view as of now (pose from the transform, screen size from the platform).
    CameraView view() const;
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    float aspect() const { return view().aspect(); }

    // Screen pixels (origin bottom-left), z = distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
    // z of the screen point is the distance in front of the camera (the near clip distance gives the near plane).
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
    Ray ScreenPointToRay(Vector3 screen) const { return view().ScreenPointToRay(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The camera tagged "MainCamera" that is active, else the first active camera; null when none.
    static Camera* main();
    // Active cameras in drawing order (increasing depth).
    static std::vector<Camera*> allCameras();
    static int32_t allCamerasCount() { return static_cast<int32_t>(allCameras().size()); }

    // The views of all active cameras that draw onto the screen, into the render list (the engine calls it once a
    // frame).
    static void AddViews(RenderList& list);
};

}  // namespace zb
