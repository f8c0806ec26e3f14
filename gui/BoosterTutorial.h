// The booster tutorials: on the booster's unlock level the start window's booster is highlighted; checking any
// booster closes the highlight and marks the tutorial done.
#pragma once

#include <cstdint>

#include "gui/TutorialBase.h"

namespace zb {

class BoosterTutorial : public TutorialBase {
  public:
    // n from 1 to 3.
    explicit BoosterTutorial(int32_t n) : n(n) {}

    const int32_t n;
    bool isShown = false;

  protected:
    void onWindowOpen(const std::string& name, int32_t param) override;
    void onButtonClick(const std::string& name, int32_t param) override;
};

class Booster1Tutorial : public BoosterTutorial {
  public:
    Booster1Tutorial() : BoosterTutorial(1) {}
};
class Booster2Tutorial : public BoosterTutorial {
  public:
    Booster2Tutorial() : BoosterTutorial(2) {}
};
class Booster3Tutorial : public BoosterTutorial {
  public:
    Booster3Tutorial() : BoosterTutorial(3) {}
};

}  // namespace zb
