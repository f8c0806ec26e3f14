// The accessories view, the third area of the map scene: the unlocked pets stand on an arc before the camera, a swipe
// brings one pet to the centre (flinging on to the next or snapping to the nearest), a tap makes the centred pet
// react, and every change of the centred pet tells the accessories window which pet to dress. The hub (MapManager)
// turns the view on and off and passes it the pets' accessories; the map camera flies to `cameraTarget` for it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class AccPet;
class GameObject;

class AccessoriesController : public Component {
  public:
    static constexpr const char* kWindow = "AccessoriesWindow";
    // The tweens of a fling or a snap call back by this name.
    static constexpr const char* kScrollUpdate = "setCameraPos";
    static constexpr float kScrollTime = 0.2f;

    // One frame of a swipe: the scroll change (screen widths) and the frame's time.
    struct ScrollPositions {
        float diffX = 0.0f;
        float dtime = 0.0f;
    };

    // ---- fields, in the scene's order
    Handle<GameObject> petCont;       // parent of the AccPet objects
    Handle<GameObject> cameraTarget;  // where the map camera stands in the view
    Handle<GameObject> callbackObj;
    float petDistance = 10.0f;
    float petPos = 1.0f;  // 1-based position of the centred pet, fractional while moving
    float angleBase = 0.0f;
    float anglePerPet = -13.0f;
    float petRotation = -30.0f;
    float petScreenWidth = 0.8f;
    int32_t lastPetId = -1;  // the last position announced to the window
    bool pointerWasDown = false;
    float lastX = 0.0f;
    std::vector<ScrollPositions> scrollPositions;
    float scrollingThreshold = 0.5f;
    std::map<int32_t, Handle<AccPet>> pets;
    int32_t highestPetId = 1;
    std::vector<int32_t> petIndicesToIds;
    bool isEnabled = false;
    bool isAnimatingCustom = false;
    bool isPreventMovement = false;
    bool isPreventLevels = false;
    Vector2 pointerInitialPos;
    Vector2 pointerLastPos;
    float maxPointerDiff = 1.0f;

    // ---- what the hub asks (virtual: the hub's tests stand in for the view)
    virtual bool IsEnabled() const { return isEnabled; }
    // Turned off mid-swipe, the swipe ends there: a press the view no longer saw must not land as a tap later.
    virtual void SetIsEnabled(bool v) {
        isEnabled = v;
        if (!v) pointerWasDown = false;
    }
    virtual void SetActivePets(const std::vector<int32_t>& petIds);
    virtual void SelectPet(int32_t petId);
    virtual void SelectPetIndex(int32_t petIndex);
    virtual void SetPetAccessories(int32_t petId, const std::vector<int32_t>& accs);
    virtual void PlayPetAccessoriesEffect(int32_t petId);

    bool IsAnimating() const { return isAnimatingCustom; }
    void SetIsAnimating(bool v) { isAnimatingCustom = v; }
    bool IsPreventMovement() const { return isPreventMovement; }
    void SetIsPreventMovement(bool v) { isPreventMovement = v; }
    bool IsPreventLevels() const { return isPreventLevels; }
    void SetIsPreventLevels(bool v) { isPreventLevels = v; }

    // ---- scrolling
    void setCameraPos(float val);
    void safeAddCameraPos(float val);
    void movePetTo(float target);
    void checkMove();
    void sendMessage(const char* method, int32_t param);
    // Places every active pet on the arc for the current `petPos`.
    void placePets();
    // The pet id at a 1-based position, 0 when no pet stands there.
    int32_t PetIdAt(int32_t position) const;
    AccPet* Pet(int32_t petId) const;
    // The centred position: `petPos` rounded, halves to the even neighbour.
    int32_t CentredPosition() const;

    // Takes the pets under `petCont` once; every operation calls it first, so the hub may drive a view that has not
    // started yet.
    void ensureStarted();

    // The view's area under the map's root: its floor and wall, the unlocked pets' models on their holders under
    // "Pets" and the camera's stand; the controller goes on the map camera's object, where the hub looks for it.
    static AccessoriesController* Build(GameObject* mapRoot, GameObject* cameraObj);
    // Where the area lies in the map's world, far from the levels and the cafe.
    static constexpr Vector3 kAreaPosition{-150.0f, 0.0f, 0.0f};
    // The pets' models against their holders: a neighbour must not reach into the centred pet.
    static constexpr float kModelScale = 0.55f;

    void Start() override { ensureStarted(); }
    void Update() override;

    ZB_MESSAGES(AccessoriesController, Component, ZB_MESSAGE(AccessoriesController, setCameraPos))

  private:
    void pointerDown(Vector2 p);
    void pointerUp();
    float clampPosition(float p) const;
    bool started_ = false;
};

}  // namespace zb
