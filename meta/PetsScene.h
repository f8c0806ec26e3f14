// The developer scene "pets" (`zembrolia --scene pets`): every pet of the table stands in a row on a floor before a
// perspective camera (the object "MapController", the camera the pets turn their heads to), idling with its head
// turned to the camera and wearing its accessories in turn, each change shown with the hat-change effect.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class Camera;
class GameObject;
class PetAnimator;

class PetsScene {
  public:
    static constexpr const char* kSceneName = "pets";
    // Seconds each accessory is worn before the next.
    static constexpr float kDressTime = 2.5f;
    // Registers the pets' art and the scene.
    static void Register();
    // The scene's objects: the camera, the floor and the row of pets; the root.
    static GameObject* Build();
    // Places the camera so that a row of that width fits its view.
    static void FitCamera(Camera& cam, float rowWidth);
};

// Dresses the scene's pets in their accessories one after another.
class PetsSceneDirector : public Component {
  public:
    struct Entry {
        int32_t petId = 0;
        Handle<PetAnimator> pet;
        std::vector<int32_t> accessoryIds;
    };
    std::vector<Entry> pets;
    int32_t step = 0;
    float wait = 0.0f;
    Handle<Camera> camera;
    float rowWidth = 1.0f;
    float fittedAspect = 0.0f;

    void Start() override;
    void Update() override;

  private:
    void dress();
};

}  // namespace zb
