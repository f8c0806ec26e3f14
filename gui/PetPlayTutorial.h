// Playing with the pet, then the icon that switches between the map and the cafe. Its progress lives in memory:
// after a restart it waits for the cafe again and sets her mood again.
#pragma once

#include <cstdint>
#include <string>

#include "gui/TutorialBase.h"

namespace zb {

class PetPlayTutorial : public TutorialBase {
  public:
    bool isShown = false;
    // 0 waiting for the cafe, 1 tap the pet, 2 drag an action, 3 last cafe text, 4 the map-switch icon.
    int32_t step = 0;
    int32_t petId = 1;

    // Content: full happiness, no need.
    void updatePetData();
    void initHand();
    void onStep2();

  protected:
    void onButtonClick(const std::string& name, int32_t param) override;

  private:
    void showMapSwitch();
};

}  // namespace zb
