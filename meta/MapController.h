// The scrolling level map: the path through the level buttons (a B-spline built once), drags and flings of the
// pointer turned into camera moves along it with inertia, taps on a level or a pet spot sent to the hub by name
// ("LevelSelected", "PetSelected"), the glides the hub asks for (to a level, a pet, the cafe and the accessories
// view and back) and the hub's level and pet updates passed on to the buttons and the spots.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "meta/MapCamera.h"
#include "meta/MapLevel.h"

namespace zb {

class BSplineAccess;
class Camera;
class GameObject;
class MapPet;
class PetData;
class TextMesh;

class MapController : public Component {
  public:
    Handle<MapCamera> mapCamera;
    Handle<GameObject> groundPos;
    Handle<GameObject> petCont;
    Handle<TextMesh> endLevelsText;
    Handle<GameObject> callbackObj;
    int32_t minNodeIndex = 0;
    Handle<MapLevelController> levelController;
    float minAccessVal = 0.0f;
    int32_t pointsPerSegment = 2;
    std::shared_ptr<BSplineAccess> access;
    float pos = 0.0f;
    int32_t currentLevelId = -100;
    bool pointerWasDown = false;
    float lastY = 0.0f;
    float coef = 30.0f;
    bool inertialScrolling = false;
    std::vector<ScrollPositions> scrollPositions;
    float scrollingVelocity = 0.0f;
    float scrollingDeceleration = 0.0f;
    float scrollingThreshold = 0.0f;
    int32_t speedupFrom = 5;
    int32_t speedupTo = 20;
    float speedupCoef = 2.0f;
    int32_t forceLevelsMin = 10;
    int32_t forceLevelsMax = 25;
    int32_t selectedNode = 0;
    std::map<int32_t, Handle<MapPet>> pets;
    bool isEnabled = true;
    bool isAnimating = false;
    bool isAnimatingCustom = false;
    bool isPreventMovement = false;
    bool isPreventLevels = false;
    Vector2 pointerInitialPos;
    Vector2 pointerLastPos;
    float maxPointerDiff = 1.0f;
    Plane groundPlane;
    float maxDistanceLevel = 1.5f;
    float maxDistancePet = 2.5f;
    Vector3 originalRot, originalPos, originalRotAcc, originalPosAcc;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool v) { isEnabled = v; }
    bool IsAnimating() const { return isAnimatingCustom; }
    void SetIsAnimating(bool v) { isAnimatingCustom = v; }
    bool IsPreventMovement() const { return isPreventMovement; }
    void SetIsPreventMovement(bool v) { isPreventMovement = v; }
    bool IsPreventLevels() const { return isPreventLevels; }
    void SetIsPreventLevels(bool v) { isPreventLevels = v; }

    // ---- the hub's operations
    void SetLevel(int32_t levelId, MapLevel::State state, int32_t stars, bool bandAidUncollected);
    void CurrentLevelSetUp(int32_t levelId);
    void CurrentLevelAnimate(int32_t levelId);
    void SetPet(int32_t petId, const PetData& record);
    void PrepareAnimateBandAidCollect(int32_t petId);
    void AnimateBandAidCollect(int32_t petId, GameObject* bandAid, Camera* guiCamera);
    Vector3 GetPetScreenPos(int32_t petId) const;
    int32_t GetNearestPetLevel(int32_t petId) const;
    void MoveToPet(int32_t petId);
    void InteractPet(int32_t petId);
    void MoveFromPetToLevel(int32_t petId, int32_t levelId);
    void MoveToLevel(int32_t levelId, bool animate, bool isLong);
    void MoveToCafe(Vector3 target, float zoom);
    void ReturnFromCafe();
    void MoveToAcc(Vector3 target, Vector3 rotation, float zoom);
    void ReturnFromAcc();
    void ReturnFromAccDirect();
    void MoveToAccFromMap(Vector3 cafePos, Vector3 cafeRot, Vector3 accPos, Vector3 accRot);

    void Start() override { ensureBuilt(); }
    void Update() override;
    void FixedUpdate() override;

    // ---- internal, named for the tests
    // Builds the path and the pet table once; every operation calls it first, so the hub may drive a controller
    // that has not started yet.
    void ensureBuilt();
    // The control points of the path: the first and last nodes, and three points round every inner node where the
    // path turns by 5 degrees or more.
    static std::vector<Vector3> SmoothNodes(const std::vector<Vector3>& nodes);
    void updatePos(float p);
    void initLevelNeighborhood(int32_t id);
    void setPosition(float p);
    void setPositionDirect(Vector3 v);
    Vector3 getAccessVal(float v) const;
    bool shouldForceLevel(int32_t id) const;
    float getSpeedupCoef() const;
    float sanitizeAccessParam(float v) const { return v > minAccessVal ? v : minAccessVal; }
    int32_t NodeCount() const;
    MapPet* Pet(int32_t petId) const;

  private:
    void sendMessage(const char* method, int32_t value);
    void pointerUp();
    void pointerDown(Vector2 p);
    void tap();
    Vector3 petFocus(const MapPet& pet) const;
    bool built_ = false;
};

}  // namespace zb
