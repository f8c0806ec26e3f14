// Meeting the first pet in the cafe: tap Daisy, drag the food to her, then the wash with a scrubbing hand, and back
// to the map with the level selection open. Its progress lives in memory: after a restart it waits for the cafe
// again and sets her mood again.
#pragma once

#include <cstdint>
#include <string>

#include "gui/TutorialBase.h"

namespace zb {

class PetUnlockTutorial : public TutorialBase {
  public:
    bool isShown = false;
    // 0 waiting for the cafe, 1 tap the pet, 2 drag the food, 3 feeding, 4 power-up text, 5 drag the wash,
    // 6 washing, 7 last text.
    int32_t step = 0;
    int32_t petId = 1;

    // Hungry and dirty, at the starting happiness.
    void updatePetData();
    // Fed: full happiness, still dirty.
    void updatePetData2();
    void initHand();
    // The scrubbing hand over the pet.
    void initHand2();
    void onStep4();
    void onStep7();

  protected:
    void onButtonClick(const std::string& name, int32_t param) override;
};

}  // namespace zb
