/*
 * Asks the game services on each call, so the offset follows the current setting.
 */
#include "gui/LevelDoneInfo.h"

#include "game/GameFlowServices.h"

namespace zb {

int32_t EndGameContOffset() {
    return GameFlowServices::Instance().IsFacebookEnabled() ? 110 : 0;
}

}  // namespace zb
