// The cameras over a world laid along a path. MapCamera keeps the map's camera at an offset from a target point that
// shrinks as it zooms in; CameraMovement is a self-contained path camera that the player drags along the children of
// one object. Both read the pointer the same way (MapPointerDown).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class BSplineAccess;
class Camera;
class GameObject;

// The map's pointer: the first touch in the frame it began, else the primary mouse button while it is held. False
// when the pointer is up.
bool MapPointerDown(Vector2& position);

// One drag sample: the path distance of one frame's drag and that frame's time.
struct ScrollPositions {
    float diffY = 0.0f;
    float dtime = 0.0f;
};

// The mean speed (diffY / dtime) over the last four samples, which are all that is kept afterwards. Samples of no
// time are left out of the mean, so that a zero-length frame cannot make the speed infinite.
float MeanScrollSpeed(std::vector<ScrollPositions>& samples);

// One step of a coast: `velocity` slowed by `deceleration` over `dt` toward 0, where it stops. False once the coast
// has ended (the velocity is then 0).
bool CoastStep(float& velocity, float deceleration, float dt);

class MapCamera : public Component {
  public:
    static constexpr float DEFAULT_ZOOM = 1.0f;

    Handle<Camera> cam;
    Vector3 targetPos;           // in the local space of the camera object's parent
    Vector3 diffCam{0, 30, 14};  // the camera's offset from the target at zoom 1
    float zoomLevel = DEFAULT_ZOOM;

    float ZoomLevel() const { return zoomLevel; }
    void SetZoomLevel(float zoom);
    Vector3 Position() const { return targetPos; }
    void SetPosition(Vector3 target);
    Vector3 GetFinalPosition(Vector3 target, float zoom) const;
    Vector3 GetGlobalFinalPosition(Vector3 target, float zoom) const;
    void UpdatePos();
    void qtuTargetPosition(Vector3 target) { SetPosition(target); }
    void qtuZoom(float zoom) { SetZoomLevel(zoom); }

    // Hiding the map (while a level is played) switches its camera off and lets the interface's camera clear the
    // screen again; showing it does the reverse.
    void OnEnable() override;
    void OnDisable() override;

    ZB_MESSAGES(MapCamera, Component, ZB_MESSAGE(MapCamera, qtuTargetPosition), ZB_MESSAGE(MapCamera, qtuZoom))
};

class CameraMovement : public Component {
  public:
    Handle<GameObject> levelCont;
    Vector3 diffCam{0, 18, 15};
    int32_t pointsPerSegment = 20;
    std::shared_ptr<BSplineAccess> access;
    float pos = 0.0f;
    bool pointerWasDown = false;
    float lastY = 0.0f;
    float coef = 30.0f;
    bool inertialScrolling = false;
    std::vector<ScrollPositions> scrollPositions;
    float scrollingVelocity = 0.0f;
    float scrollingDeceleration = 0.0f;
    float scrollingThreshold = 0.0f;
    int32_t selectedNode = 1;
    int32_t speedupFrom = 5;
    int32_t speedupTo = 20;
    float speedupCoef = 3.0f;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    float getSpeedupCoef() const;
    void setPosition(float p);

  private:
    bool built_ = false;
};

}  // namespace zb
