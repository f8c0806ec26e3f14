// What the map hub asks of the cafe area and of the accessories view of the map scene. The cafe and the
// accessories view are built by their own work; until then the map scene carries a cafe that does nothing (its
// cutscenes end at once, so that a caller waiting for one goes on) and no accessories view at all, and the hub's
// commands to them change nothing. The real ones derive from these and override what they do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class MapCamera;
class PetData;

class CafeController : public Component {
  public:
    Handle<GameObject> callbackObj;
    Handle<MapCamera> mapCamera;  // the map's camera, which the cafe moves while it is shown
    float zoomLevel = 1.0f;

    virtual bool IsEnabled() const { return isEnabled_; }
    virtual void SetIsEnabled(bool v) { isEnabled_ = v; }
    virtual bool IsPreventMovement() const { return isPreventMovement_; }
    virtual void SetIsPreventMovement(bool v) { isPreventMovement_ = v; }
    virtual float GetCafeZoomLevel() const { return 1.0f; }
    virtual Vector3 GetPetLocalPos(int32_t /*petId*/) const { return Vector3::zero(); }
    virtual Vector3 GetPetScreenPos(int32_t /*petId*/) const { return {-1000, -1000, -1000}; }
    virtual bool IsAnyPetAnimating() const { return false; }
    virtual void SetPet(int32_t /*petId*/, const PetData& /*record*/, const std::vector<int32_t>& /*accessories*/) {}
    virtual void RestorePetUI(int32_t /*petId*/) {}
    virtual void LockPetState(int32_t /*petId*/) {}
    virtual void PlayPetCutscene(int32_t /*petId*/, int32_t /*cutscene*/, std::function<void()> done) {
        if (done) done();
    }
    virtual void EnablePetDragging(int32_t /*petId*/, int32_t /*type*/) {}
    virtual void ZoomBack() {}
    virtual void ZoomBackDirect() {}
    virtual void PlayPetAccessoryEffect(int32_t /*petId*/) {}
    virtual void PlayPetAnimation(int32_t /*petId*/, const std::string& /*name*/, float /*seconds*/, bool /*back*/) {}
    virtual void MoveToPet(int32_t /*petId*/, bool /*animate*/) {}

  protected:
    bool isEnabled_ = false;
    bool isPreventMovement_ = false;
};

class AccessoriesController : public Component {
  public:
    Handle<GameObject> callbackObj;
    Handle<GameObject> cameraTarget;  // where the camera stands in the accessories view

    virtual bool IsEnabled() const { return isEnabled_; }
    virtual void SetIsEnabled(bool v) { isEnabled_ = v; }
    virtual void SetPetAccessories(int32_t /*petId*/, const std::vector<int32_t>& /*ids*/) {}
    virtual void PlayPetAccessoriesEffect(int32_t /*petId*/) {}
    virtual void SetActivePets(const std::vector<int32_t>& /*petIds*/) {}
    virtual void SelectPet(int32_t /*petId*/) {}
    virtual void SelectPetIndex(int32_t /*index*/) {}

  protected:
    bool isEnabled_ = false;
};

}  // namespace zb
