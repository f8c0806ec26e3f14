/*
 * Shows one highlight with a bubble over the end window, and its button closes it and marks the
 * tutorial done.
 */
#include "gui/PetCrackersTutorial.h"

#include "gui/CafeTutorialSteps.h"
#include "gui/GUITutorialCont.h"
#include "gui/LevelDoneInfo.h"

namespace zb {

void PetCrackersTutorial::onGameEnded(const LevelDoneInfo& res) {
    // While the bubble is up, another finished level does not rebuild it.
    if (res.levelId < fromLevel() || res.crackers <= 0 || isShown) return;
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    // The end window's crackers counter.
    const auto offset = static_cast<float>(EndGameContOffset());
    // The offset moves the highlight with the window's content: y is 940 + 110 = 1050 with the
    // social login on, else 940.
    cont->InitWindowHighlight(
        TutorialHighlightData(ScreenPosition::MobileWindowCont, TutorialHighlightData::Shape::Rectangle, 540,
                              offset + 940, 500, 250),
        CafeTutorialSteps::Bubble(
            ScreenPosition::BottomHalf, 400,
            "Daisy loves eating dog crackers! The more stars you win the more dog crackers you get!", true),
        [this] { onStep2(); }, 0);
    // Set only once the highlight is up, so a missing container leaves the tutorial waiting for a
    // later win.
    isShown = true;
}

void PetCrackersTutorial::onStep2() {
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    isShown = false;
    setDone();
}

}  // namespace zb
