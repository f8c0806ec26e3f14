// A one-time reset of the first pet's mood at the first level started once the tutorial is due, so that the player
// has something to care for. It shows nothing, and it is marked done before it changes the pet: leaving the level at
// once cannot make it run twice.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/TutorialBase.h"

namespace zb {

class ResetHappinessTutorial : public TutorialBase {
  public:
    // Sends the queued player actions to the server now; the server connection installs it. Unset, the actions
    // wait in the stored queue for the next synchronisation.
    static inline std::function<void()> sendActions;

  protected:
    void onGameInit(int32_t mapId, int32_t levelId) override;
};

}  // namespace zb
