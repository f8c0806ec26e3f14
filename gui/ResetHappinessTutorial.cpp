/*
 * Closes the tutorial first, then sends the waiting actions if a sender is installed, and changes
 * the mood last.
 */
#include "gui/ResetHappinessTutorial.h"

#include "config/Constants.h"
#include "core/Utils.h"
#include "gui/CafeTutorialSteps.h"

namespace zb {

void ResetHappinessTutorial::onGameInit(int32_t /*mapId*/, int32_t /*levelId*/) {
    using C = Constants;
    setTutorialActionServer();
    setDone();
    if (sendActions)
        sendActions();
    else
        Utils::DebugLog("ResetHappinessTutorial: no server connection; the actions wait in the stored queue");
    // Happiness 0 goes with three joined flags, so all three states hold at once.
    CafeTutorialSteps::SetPetMood(0, C::PET_STATE_HUNGRY | C::PET_STATE_UNHAPPY | C::PET_STATE_DIRTY);
}

}  // namespace zb
