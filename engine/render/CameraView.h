// What one camera sees this frame, as plain data: its pose, projection and viewport. The Camera component fills one
// into the render list every frame; backends and hit tests project with it without touching the component.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"

namespace zb {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct CameraView {
    const void* camera = nullptr;  // identity of the camera component (never dereferenced by backends)
    std::string name;
    Matrix4x4 cameraToWorld;  // rotation and translation only
    Matrix4x4 worldToCamera;
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;                  // cameras draw in increasing depth
    uint32_t cullingMask = 0xffffffffu;  // bit n: objects of layer n are drawn
    Rect viewport{0, 0, 1, 1};           // normalised, origin bottom-left
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int32_t screenWidth = 720;  // pixels of the whole screen
    int32_t screenHeight = 1280;

    bool Sees(int32_t layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels (origin bottom-left) and z = distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // A screen point with z = distance in front of the camera, back to world space.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    // World units per screen pixel at a distance in front of the camera (vertical).
    float WorldUnitsPerPixel(float distance) const;
};

}  // namespace zb
