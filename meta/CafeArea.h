// The cafe's corner of the map's world: a floor beside the map, one cafe pet per row of the pet table standing on
// it, the camera's bounds over it, and the pets' container handed to the cafe controller.
#pragma once

#include "engine/base/Math.h"

namespace zb {

class CafeController;
class GameObject;

class CafeArea {
  public:
    // The middle of the cafe's floor in the map root's frame, well aside from the level path.
    static constexpr Vector3 kCentre{60.0f, 0.0f, 0.0f};
    // How far apart the pets stand.
    static constexpr float kSpacing = 5.0f;
    // The pets' models are drawn this much larger than the map's.
    static constexpr float kModelScale = 1.6f;

    // Builds the floor and the pets under `mapRoot` (the pets' container sits at the root's origin, so a pet's
    // local position is the point in the camera's frame) and sets up `cafe` with them.
    static GameObject* Build(GameObject* mapRoot, CafeController* cafe);
    // Where the pet of the table's row `index` stands (row by row of three).
    static Vector3 PetSpot(int index);
};

}  // namespace zb
