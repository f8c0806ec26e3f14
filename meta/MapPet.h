// A waiting pet's spot on the map: the pet's model idling through a shuffled queue while it waits, its band-aid
// counter (collected of needed), the level the map moves to for it and the point the camera looks at; once the pet
// is rescued only `disabledCont` shows and nothing plays. The hub makes it react (`Interact`) when a band aid comes.
//
// Its small icon components, which fade in and out, are in meta/MapPetSprite.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "meta/PetQueueItem.h"

namespace zb {

class GameObject;
class PetAnimator;
class SmartRandomList;
class TextMesh;

class MapPet : public Component {
  public:
    // The moods of a pet; a spot only ever sets Locked (the cafe's pets use the rest).
    enum class PetState : int32_t { Locked = 0, Hungry = 1, Unhappy = 2, Happy = 3, Custom = 4 };

    // ---- fields, in the record's order (the scene sets the marked ones)
    int32_t id = 0;                     // the number in the object's name
    Handle<PetAnimator> anim;           // scene: the pet's model
    Handle<GameObject> enabledCont;     // scene: shown while the pet waits here
    Handle<GameObject> disabledCont;    // scene: shown once it is rescued
    Handle<GameObject> progressSprite;  // scene: the counter's sprite (a collected band aid flies to it)
    Handle<TextMesh> progressText;      // scene: collected of needed
    Handle<TextMesh> timeText;          // scene: always hidden here
    Handle<GameObject> focusCont;       // scene: the camera's focus, local to the spot
    int32_t nearestLevelId = 1;         // scene: the level the camera goes to for this pet
    std::vector<PetQueueItem> currentQueue;
    std::vector<PetQueueItem> wholeQueue;
    float timeLeft = 0.0f;
    int32_t nextCollectTime = -1;
    PetState currentState = PetState::Locked;
    int32_t progressMin = 0;
    int32_t progressMax = 0;
    int32_t interactions = 0;  // reactions played so far (the hub's sequences are checked by it)
    // One bag of the four reactions shared by every spot, so that no reaction comes twice in a row on the map.
    static SmartRandomList& interactionsList();

    // The reactions `Interact` picks from, in the bag's index order.
    static const std::vector<std::string>& InteractionStates();
    // The idle steps of a waiting pet with their time ranges (the times drawn when the queue is built).
    struct IdleStep {
        const char* state;
        float minTime, maxTime;
        bool rotateHead;
        float crossfade;
    };
    static const std::vector<IdleStep>& IdleSteps();

    // The pet's body: taps and the screen point are measured from it (the model, else the spot itself).
    GameObject* animatorObj() const;

    void Init();
    void SetUnlocked();
    void SetLockedProgress(int32_t collected, int32_t needed);
    void DecrementProgress();
    void ReturnProgress();
    void Interact();

    void Update() override;

    // ---- internal, named for the tests
    void refillQueue();
    void playItem(const PetQueueItem& item);
    static std::vector<PetQueueItem> buildIdleQueue();

  private:
    void showProgress(int32_t shown);
};

}  // namespace zb
