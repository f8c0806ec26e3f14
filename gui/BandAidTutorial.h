// The band-aid tutorial: when level 1 is won with its band aid, a bubble over the end window's band aid waits for
// its continue button, then the end window goes on with its band-aid presentation.
#pragma once

#include "gui/TutorialBase.h"

namespace zb {

class BandAidTutorial : public TutorialBase {
  public:
    bool isShown = false;

    void onStep2();

  protected:
    void onGameEnded(const LevelDoneInfo& res) override;
};

}  // namespace zb
