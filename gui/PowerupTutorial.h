// The power-up tutorials, one per power-up on its unlock level of the main map: the power-up's button is
// highlighted and matching is off; once any power-up is checked the board square to use is highlighted, matching
// is on and the board takes only a tap there; the tutorial is done when the power-up fires.
#pragma once

#include <cstdint>

#include "gui/TutorialBase.h"

namespace zb {

class PowerupTutorial : public TutorialBase {
  public:
    // n from 1 to 4.
    explicit PowerupTutorial(int32_t n) : n(n) {}

    const int32_t n;
    bool isShown = false;

  protected:
    void onGameInit(int32_t mapId, int32_t levelId) override;
    void onButtonClick(const std::string& name, int32_t param) override;
};

class Powerup1Tutorial : public PowerupTutorial {
  public:
    Powerup1Tutorial() : PowerupTutorial(1) {}
};
class Powerup2Tutorial : public PowerupTutorial {
  public:
    Powerup2Tutorial() : PowerupTutorial(2) {}
};
class Powerup3Tutorial : public PowerupTutorial {
  public:
    Powerup3Tutorial() : PowerupTutorial(3) {}
};
class Powerup4Tutorial : public PowerupTutorial {
  public:
    Powerup4Tutorial() : PowerupTutorial(4) {}
};

}  // namespace zb
