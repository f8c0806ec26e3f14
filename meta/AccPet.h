// One pet of the accessories view: its id from the digits of its object's name, the accessories it wears and its own
// idle animation queue, which a tap restarts with a reaction.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "meta/PetQueueItem.h"

namespace zb {

class PetAnimator;

class AccPet : public Component {
  public:
    int32_t id = 0;
    Handle<PetAnimator> anim;
    std::vector<PetQueueItem> currentQueue;
    std::vector<PetQueueItem> wholeQueue;
    float timeLeft = 0.0f;
    std::optional<PetQueueItem> currentAnim;

    void Init();
    void SetEnabled(bool val);
    void SetAccessories(const std::vector<int32_t>& accs);
    void PlayAccessoryEffect();
    void RefreshAnims();

    // The six idle steps with their random lengths, in the order before shuffling.
    static std::vector<PetQueueItem> MakeIdleQueue();
    // A uniform shuffle (every order equally likely).
    static void Shuffle(std::vector<PetQueueItem>& queue);

    void Update() override;

  private:
    void advance(float dt);
};

}  // namespace zb
