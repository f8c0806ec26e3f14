// The booster tutorials: on the booster's unlock level the start window's booster is highlighted; checking any
// booster closes the highlight and marks the tutorial done. The window going without a tick (closed, or left by
// "Play") closes the highlight too, so that it never stays over the map or the board; the tutorial stays to do and
// shows again the next time the window opens on that level.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "gui/TutorialBase.h"

namespace zb {

class BoosterTutorial : public TutorialBase {
  public:
    // n from 1 to 3.
    explicit BoosterTutorial(int32_t n) : n(n) {}

    const int32_t n;
    bool isShown = false;

    // The centre of the hole that lights booster n (1 to 3) of the start window, from the design screen's top left
    // (x right, y down): the start window lays its boosters out under these holes.
    static Vector2 HoleCentre(int32_t n);

  protected:
    void onWindowOpen(const std::string& name, int32_t param) override;
    void onWindowClose(const std::string& name, int32_t param) override;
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
