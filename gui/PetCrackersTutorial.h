// What the crackers won in a level are for: shown over the end window of the first won level that brought crackers;
// a level won without them leaves it waiting.
#pragma once

#include "gui/TutorialBase.h"

namespace zb {

class PetCrackersTutorial : public TutorialBase {
  public:
    bool isShown = false;

    void onStep2();

  protected:
    void onGameEnded(const LevelDoneInfo& res) override;
};

}  // namespace zb
