// A pet's spot on the map: where it stands, the level the map moves to for it, the point the camera looks at and
// its band-aid counter. The pet itself (its model, moods and the counter's looks) comes with the pets on the map;
// until then the spot carries the values the map controller reads and counts the band aids in its label.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class TextMesh;

class MapPet : public Component {
  public:
    int32_t id = 0;
    int32_t nearestLevelId = 1;
    Handle<GameObject> focusCont;       // the camera's focus, local to the pet
    Handle<GameObject> animatorObj;     // the pet's body; taps are measured from it
    Handle<GameObject> progressSprite;  // where a collected band aid flies to
    Handle<TextMesh> progressText;
    bool isUnlocked = false;
    int32_t collected = 0, needed = 0;
    int32_t interactions = 0;

    // Its id is the number in its object name.
    void Init();
    void SetUnlocked();
    void SetLockedProgress(int32_t collectedBandAids, int32_t neededBandAids);
    void DecrementProgress();
    void ReturnProgress();
    void Interact() { ++interactions; }

  private:
    void showProgress(int32_t shown);
};

}  // namespace zb
