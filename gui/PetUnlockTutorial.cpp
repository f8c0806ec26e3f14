/*
 * Walks the player through the first pet's care as a state machine over `step`. Named events reach
 * onButtonClick, which checks both the name and the current step before moving on. The text
 * windows hand over through callbacks instead: onStep4 leads from feeding to washing, onStep7 ends
 * the tutorial. Highlights and the pointing hand belong to the shared GUITutorialCont, while the
 * cafe, the menu and the pet panel are driven by commands.
 */
#include "gui/PetUnlockTutorial.h"

#include "config/Constants.h"
#include "core/Callback.h"
#include "core/ThreadsafeTimer.h"
#include "game/GameManager.h"
#include "gui/CafeTutorialSteps.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIUtils.h"

namespace zb {

namespace {
using C = Constants;
using Steps = CafeTutorialSteps;
}  // namespace

void PetUnlockTutorial::updatePetData() {
    // The states are bit flags joined with |, so one call sets hunger and dirt together.
    Steps::SetPetMood(C::INITIAL_HAPPINESS, C::PET_STATE_HUNGRY | C::PET_STATE_DIRTY);
}

void PetUnlockTutorial::updatePetData2() {
    // Only the hungry flag is dropped: dirt has to remain, as the washing half of the tutorial is
    // about it.
    Steps::SetPetMood(C::MAX_PET_HAPPINESS, C::PET_STATE_DIRTY);
}

void PetUnlockTutorial::initHand() {
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->InitTutorialHand(Steps::PanelToPet(320), 0.5f);
}

void PetUnlockTutorial::initHand2() {
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->InitTutorialHand(Steps::Scrubbing(), 1.5f);
}

// The tests run one after another, not as an else chain, so one event may meet several of them.
// PetActionStarted at step 5 sets step 6, but the last test also wants PetActionFinished, so
// washing ends only with a later event.
void PetUnlockTutorial::onButtonClick(const std::string& name, int32_t /*param*/) {
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    // Each test sees the step as the tests before it left it.
    if (name == "PetCafeOpen" && !isShown) {
        setTutorialActionServer();
        updatePetData();
        WindowEvent bar = Steps::Command("MenuUI", "ShowBotLeft");
        bar.animate = false;
        Steps::Send(bar);
        Steps::Queue(Steps::Command("MapManager", "LockCafe"));
        // This highlight has no callback: the tutorial moves on with the PetSelected event, not
        // with the highlight.
        cont->InitWindowHighlight(Steps::PetCircle(),
                                  Steps::CafeBubble("Tap on Daisy to feed her with pet crackers!", false), nullptr, 0);
        step = 1;
        isShown = true;
        // The number passed here is not `step`: it is 2 at step 1 and 3 at step 2, then 4 at step
        // 4 and 7 at step 7. Steps 3, 5 and 6 pass none.
        Steps::Step(tutorialId, 2);
    }
    if (name == "PetSelected" && step == 1) {
        updatePetData();
        Steps::Send(Steps::Command("PetUI", "PreventClose"));
        cont->CloseHighlight();
        step = 2;
        Steps::Step(tutorialId, 3);
        initHand();
    }
    // Feeding and washing send the same event names, so only `step` tells them apart: feeding runs
    // 2, 3, 4 and washing 5, 6, 7.
    if (name == "PetActionStarted" && step == 2) {
        setTutorialActionServer();
        cont->HideTutorialHand();
        step = 3;
    }
    if (name == "PetActionFinished" && step == 3) {
        updatePetData2();
        // The callback captures `this`, so the tutorial must outlive the highlight. It must also
        // not run inside this call: onStep4 sets step 5, which the assignment below would turn
        // back into 4.
        cont->InitWindowHighlight(
            Steps::OpenWindow(), Steps::CafeBubble("Congratulations, you got a free power-up!", true),
            [this] { onStep4(); }, 0);
        step = 4;
        Steps::Step(tutorialId, 4);
    }
    if (step == 5) {
        if (name == "PetActionDragStarted") {
            cont->CloseHighlight();
            cont->HideTutorialHand();
        }
        // The player let go before the wash took: show the scrubbing again.
        if (name == "PetActionCancelProgress") initHand2();
        if (name == "PetActionStarted") {
            cont->HideTutorialHand();
            step = 6;
        }
    }
    if (name == "PetActionFinished" && step == 6) {
        cont->InitWindowHighlight(
            Steps::OpenWindow(),
            Steps::CafeBubble("Good job, she's all sparkly clean now! We should take good care of her and come back "
                              "later!",
                              true),
            [this] { onStep7(); }, 0);
        step = 7;
        Steps::Step(tutorialId, 7);
    }
}

// Entered from the power-up text's callback. The new highlight has no callback, so from here the
// drag events in onButtonClick take over.
void PetUnlockTutorial::onStep4() {
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    cont->InitWindowHighlight(Steps::OpenWindow(),
                              Steps::CafeBubble("Daisy has also gotten herself dirty. Let's wash her!", false), nullptr,
                              0);
    initHand2();
    // Queued in this order so that the pet's panel is restored before it is told to stay open.
    Steps::Queue(Steps::Command("MapManager", "RestorePetUI", petId));
    Steps::Queue(Steps::Command("PetUI", "PreventClose"));
    step = 5;
}

// Unlike onStep4, a missing GUITutorialCont does not end this early: the cafe locked at the start
// must be unlocked and the tutorial marked done in either case.
void PetUnlockTutorial::onStep7() {
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    for (const char* action : {"HardUnlockCafe", "UnlockController", "LeaveCafe"})
        Steps::Send(Steps::Command("MapManager", action));
    WindowEvent zoom = Steps::Command("MapManager", "SetCafeZoomLevel");
    zoom.fparam = 1;
    Steps::Send(zoom);
    Steps::Send(Steps::Command("MenuUI", "ShowBotLeft"));
    // Back on the map, the next level's start window opens once the switch has settled.
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance())
        timer->Later(0.5f, Callback([] {
                         // Looked up when the timer fires, and nothing is captured, so the
                         // callback does not depend on this tutorial still existing half a second
                         // later.
                         GameManager* gm = GameManager::Instance();
                         if (gm)
                             GUIUtils::ShowSelectLevel(C::MAP_MAIN, gm->GetHighestUnlockedLevelId(C::MAP_MAIN), true);
                     }));
    isShown = false;
    setDone();
}

}  // namespace zb
