/*
 * Drives the pet lesson as a small state machine fed by button names. Opening the cafe, selecting
 * the pet and finishing an action move step from 0 to 3, the last bubble's button moves it to 4,
 * and opening the map ends it. A name that comes at the wrong step is ignored.
 */
#include "gui/PetPlayTutorial.h"

#include "config/Constants.h"
#include "gui/CafeTutorialSteps.h"
#include "gui/GUITutorialCont.h"

namespace zb {

namespace {
using C = Constants;
using Steps = CafeTutorialSteps;
}  // namespace

void PetPlayTutorial::updatePetData() {
    // Applied before the refresh is sent, so the pet appears with the mood the lesson needs.
    Steps::SetPetMood(C::MAX_PET_HAPPINESS, C::PET_STATE_NONE);
}

void PetPlayTutorial::initHand() {
    // Called again after a cancelled drag, so it must be repeatable.
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->InitTutorialHand(Steps::PanelToPet(350), 0.5f);
}

void PetPlayTutorial::onButtonClick(const std::string& name, int32_t /*param*/) {
    GUITutorialCont* cont = GUITutorialCont::Instance();
    // Without a container no step is taken, so the step cannot run ahead of what the player was
    // shown.
    if (!cont) return;
    // Each test sees the step as the tests before it left it.
    if (name == "PetCafeOpen" && !isShown) {
        updatePetData();
        Steps::SendPetRefresh(true);
        // Both locks hold for the lesson; onStep2 sends HardUnlockCafe and RestorePetUI to end
        // this phase.
        Steps::Send(Steps::Command("MapManager", "LockCafePetState", petId));
        Steps::Send(Steps::Command("MapManager", "LockCafe"));
        WindowEvent bar = Steps::Command("MenuUI", "ShowBotLeft");
        bar.animate = false;
        Steps::Send(bar);
        cont->InitWindowHighlight(Steps::PetCircle(),
                                  Steps::CafeBubble("You can play with Daisy anytime you want!", false), nullptr, 0);
        step = 1;
        // Stops a second opening of the cafe from starting over at step 1.
        isShown = true;
    }
    if (name == "PetSelected" && step == 1) {
        cont->InitWindowHighlight(Steps::OpenWindow(), Steps::CafeBubble("Just drag an action to her!", false), nullptr,
                                  0);
        // Sent before the drag hint, since the next steps need the panel to stay open.
        Steps::Send(Steps::Command("PetUI", "PreventClose"));
        step = 2;
        initHand();
    }
    // The hand follows the drag: hidden when it starts, back if it is cancelled. Starting the
    // action also closes the highlight but leaves step at 2, which the finish test below needs.
    if (step == 2) {
        if (name == "PetActionDragStarted") cont->HideTutorialHand();
        if (name == "PetActionCancelProgress") initHand();
        if (name == "PetActionStarted") {
            cont->HideTutorialHand();
            cont->CloseHighlight();
        }
    }
    if (name == "PetActionFinished" && step == 2) {
        cont->InitWindowHighlight(
            Steps::OpenWindow(), Steps::CafeBubble("Awesome job! Daisy's happy as a clam!", true),
            [this] { onStep2(); }, 0);
        // Step 3 waits for the bubble's button alone; no button name is tested against it.
        step = 3;
    }
    // Shown again at every closing of the panel until the player takes the icon.
    if (name == "PetDeselected" && step == 4) showMapSwitch();
    // Needs only step 4, so opening the map ends the lesson even if the icon was not highlighted
    // yet.
    if (name == "MapOpen" && step == 4) {
        isShown = false;
        cont->CloseHighlight();
        // Undoes the LockController queued by showMapSwitch; without it the map would stay locked
        // after the lesson.
        Steps::Send(Steps::Command("MapManager", "UnlockController"));
        setDone();
    }
}

void PetPlayTutorial::onStep2() {
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    Steps::Queue(Steps::Command("MapManager", "HardUnlockCafe"));
    Steps::Queue(Steps::Command("MapManager", "RestorePetUI", petId));
    // From here closing the pet's panel brings up the map icon.
    step = 4;
}

void PetPlayTutorial::showMapSwitch() {
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    // The icon's part of the menu is asked for first, so the circle has something to point at.
    Steps::Send(Steps::Command("MenuUI", "ShowBotLeft"));
    // The map cannot be scrolled nor its levels opened: the icon is the one way on.
    Steps::Queue(Steps::Command("MapManager", "LockController"));
    cont->InitWindowHighlight(
        TutorialHighlightData(ScreenPosition::BottomLeft, TutorialHighlightData::Shape::Circle, 147, -144, 0.6f, 0.6f),
        Steps::Bubble(ScreenPosition::BottomHalf, 600, "This icon lets you switch between the map and the Pet Cafe!",
                      false),
        nullptr, 0);
}

}  // namespace zb
