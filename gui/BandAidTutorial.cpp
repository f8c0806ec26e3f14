/*
 * Shows one bubble over the end window and holds that window's band-aid step back until the player
 * continues. The end of the game opens the highlight, and its continue button leads to onStep2,
 * which undoes the set-up and sends the end window an event. isShown marks the time between the
 * two.
 */
#include "gui/BandAidTutorial.h"

#include "core/EventManager.h"
#include "core/T.h"
#include "core/WindowEvent.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIUtils.h"
#include "gui/LevelDoneInfo.h"

namespace zb {

void BandAidTutorial::onGameEnded(const LevelDoneInfo& res) {
    if (res.levelId != fromLevel() || !res.bandAidCollected || isShown) return;
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    // Comes after the check for the container, because onStep2 is what lifts it again and runs
    // only from the bubble's button.
    GUIUtils::SetNagDisabled(true);
    // The hole moves with the end window's offset: an offset of 100 puts its centre at y 525.
    const float c = static_cast<float>(EndGameContOffset());
    cont->InitWindowHighlight(
        TutorialHighlightData(ScreenPosition::MobileWindowCont, 860, c + 425, 430, 430),
        TutorialBubbleData(ScreenPosition::BottomHalf, 600, T::_("You've won 3 stars and collected a Band Aid!"), true),
        [this] { onStep2(); }, 0);
    isShown = true;
}

// Closes the highlight before the event goes out, so the end window's presentation does not start
// under it.
void BandAidTutorial::onStep2() {
    GUIUtils::SetNagDisabled(false);
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    if (EventManager* bus = EventManager::Instance())
        bus->TriggerEvent(WindowEvent(kEndGameWindowName, "BandAidTutorial", 0.0f));
    isShown = false;
    setDone();
}

}  // namespace zb
