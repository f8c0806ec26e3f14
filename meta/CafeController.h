// The pet cafe, an area of the map scene reached by moving and zooming the map's camera: the pets standing in it,
// the pointer while the cafe is shown (panning the camera, the two-finger pinch, a tap on a pet), the zoom onto a
// tapped pet with its action panel ("PetUI"), and the drag actions (washing with foam, brushing) whose progress it
// reports to that panel. The map's hub drives it through the operations below; they are virtual so that a test may
// stand a recording cafe in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "meta/AccessoriesController.h"  // the accessories view, which the hub drives beside the cafe

namespace zb {

class CafePet;
class GameObject;
class MapCamera;
class PetData;
class TextMesh;

class CafeController : public Component {
  public:
    // One drag sample; the cafe keeps none (its pan has no inertia).
    struct ScrollPositions {
        float diffY = 0.0f;
        float dtime = 0.0f;
        ScrollPositions(float diffY, float dtime) : diffY(diffY), dtime(dtime) {}
    };

    // ---- fields, in the scene's order
    Handle<MapCamera> mapCamera;          // the map's camera, which the cafe moves while it is shown
    Vector2 boundsMin{-1.0e6f, -1.0e6f};  // the camera target's x and z limits
    Vector2 boundsMax{1.0e6f, 1.0e6f};
    Handle<GameObject> petCont;  // parent of the pet objects; its position fixes the ground plane
    Handle<TextMesh> timeText;   // not used by the cafe
    Handle<GameObject> callbackObj;
    float zoomLevel = 1.0f;
    bool pointerWasDown = false;
    std::vector<std::pair<int32_t, Handle<CafePet>>> pets;  // by id, in the order they were registered
    bool petDraggingEnabled = false;
    Handle<GameObject> draggingItem;
    int32_t petDraggingPet = -1;
    int32_t petDraggingType = -1;
    float petDraggingProgress = 0.0f;
    float originalZoom = 1.0f;
    bool hasMoved = false;
    bool firstDownValid = false;
    bool isZooming = false;
    float lastDistance = 0.0f;
    Vector2 pointerInitialPos, pointerLastPos;
    float maxPointerDiff = 1.0f;       // squared tap tolerance, (VirtualHeight / 50)^2
    float maxPointerDiffSmall = 1.0f;  // squared drag threshold, (VirtualHeight / 250)^2
    float maxDistancePet = 5.5f;       // squared ground distance within which a tap hits a pet
    Plane groundPlane;
    int32_t zoomedPetId = -1;
    float SCROLL_COEF = 35.0f;
    float FOAM_PROGRESS = 0.06666667f;
    float BRUSH_PROGRESS = 0.4f;
    float MAX_BRUSH_DISTANCE = 0.1f;
    Vector2 lastPos;

    virtual bool IsEnabled() const { return isEnabled_; }
    virtual void SetIsEnabled(bool v) { isEnabled_ = v; }
    virtual bool IsPreventMovement() const { return isPreventMovement_; }
    virtual void SetIsPreventMovement(bool v) { isPreventMovement_ = v; }
    bool IsAnimating() const { return isAnimating_; }
    void SetIsAnimating(bool v) { isAnimating_ = v; }
    bool PetDraggingEnabled() const { return petDraggingEnabled; }
    void SetPetDraggingEnabled(bool v) { petDraggingEnabled = v; }

    // ---- the hub's operations; a pet id the cafe does not hold does nothing
    virtual float GetCafeZoomLevel() const;
    virtual Vector3 GetPetLocalPos(int32_t petId) const;
    virtual Vector3 GetPetScreenPos(int32_t petId) const;
    Vector3 GetPetGlobalPos(int32_t petId) const;
    virtual bool IsAnyPetAnimating() const;
    virtual void SetPet(int32_t petId, const PetData& record, const std::vector<int32_t>& accessories);
    virtual void RestorePetUI(int32_t petId);
    virtual void LockPetState(int32_t petId);
    // `done` runs when the cutscene ends; an unknown pet runs it at once, so that a caller waiting for it goes on.
    virtual void PlayPetCutscene(int32_t petId, int32_t cutscene, std::function<void()> done);
    virtual void EnablePetDragging(int32_t petId, int32_t type);
    virtual void ZoomBack();
    virtual void ZoomBackDirect();
    virtual void PlayPetAccessoryEffect(int32_t petId);
    virtual void PlayPetAnimation(int32_t petId, const std::string& name, float seconds, bool head);
    virtual void MoveToPet(int32_t petId, bool animate);
    // A tap on a cafe pet's need bubble (CafePet::IconClicked): the pet's panel opens.
    virtual void PetIconClicked(int32_t petId);
    void ZoomTo(float target);
    void AutomaticallyUpdatePetState(int32_t petId, bool value);

    void Awake() override;
    void Start() override { ensureBuilt(); }
    void Update() override;

    // ---- internal, named for the tests
    // Registers the pets under `petCont` once it is set; every operation calls it first, so the hub may drive a
    // cafe that has not started yet.
    void ensureBuilt();
    CafePet* Pet(int32_t petId) const;
    void showPetUI(int32_t petId);
    void updateProgress();
    void cancelProgress();
    int32_t doneActionId() const;
    int32_t cancelActionId() const;
    // The pan of one pointer step from `from` to `to` (screen pixels), before the bounds.
    static Vector3 PanOffset(Vector2 from, Vector2 to);

  protected:
    bool isEnabled_ = false;
    bool isPreventMovement_ = false;
    bool isAnimating_ = false;

  private:
    void sendMessage(const char* methodName, int32_t param);
    void dragStep();
    void inputStep();
    bool blocked() const;
    void tap();
    GameObject* modelOf(int32_t petId) const;
    bool built_ = false;
    bool warnedNoItem_ = false;
};

}  // namespace zb
