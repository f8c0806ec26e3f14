/*
 * Passes one call on to four classes that each register their own templates, so callers need not
 * name them.
 */
#include "game/LevelFlow.h"

#include "game/EndGameWindow.h"
#include "game/OutOfMovesWindow.h"
#include "gui/BigWindowStar.h"
#include "gui/RewardContScript.h"

namespace zb {

void LevelFlow::RegisterTemplates() {
    EndGameWindow::RegisterTemplate();
    OutOfMovesWindow::RegisterTemplate();
    RewardContScript::RegisterTemplates();
    BigWindowStar::RegisterTemplates();
}

}  // namespace zb
