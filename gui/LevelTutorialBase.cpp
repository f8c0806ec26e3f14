/*
 * Runs a level's scripted turns one after another. Starting the level refills the queue and shows
 * the first turn; each finished match, or a press of the bubble's button, goes through
 * onGameMatchEnd, which shows the next turn or marks the tutorial done.
 */
#include "gui/LevelTutorialBase.h"

#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "gui/GUITutorialCont.h"
#include "platform/AnalyticsManager.h"

namespace zb {

namespace {
void queueBoard(BoardEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}
}  // namespace

void LevelTutorialBase::onGameInit(int32_t /*mapId*/, int32_t /*levelId*/) {
    if (levelTutorialData.effectsDisabled) queueBoard(BoardEvent("DisableEffects", 0, 0));
    if (levelTutorialData.finalSplashDisabled) queueBoard(BoardEvent("DisableFinalSplash", 0, 0));
    if (levelTutorialData.onBoardInit) levelTutorialData.onBoardInit();
    // Every start of the level is a fresh board: the turns run from the first, as after a restart of the game.
    turnsLeft.clear();
    // These pointers stay valid because the turn list is const and lives as long as the tutorial.
    for (const LevelTutorialData::Turn& t : levelTutorialData.turns) turnsLeft.push_back(&t);
    currentTurn = 0;
    nextTurn();
}

void LevelTutorialBase::nextTurn() {
    if (turnsLeft.empty()) return;
    const LevelTutorialData::Turn* turn = turnsLeft.front();
    // The turn leaves the queue when it is shown, so an empty queue means the last turn is on
    // screen, not that it is finished.
    turnsLeft.erase(turnsLeft.begin());
    initTurn(*turn);
}

void LevelTutorialBase::initTurn(const LevelTutorialData::Turn& turn) {
    // The board gets its squares even when there is no tutorial container to draw the bubble.
    queueBoard(BoardEvent("SetTutorialTurn", static_cast<const TutorialTurnSquares*>(&turn)));
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    auto done = [this] { turnDoneCallback(); };
    if (turn.highlight.position == ScreenPosition::Board)
        cont->InitGameContHighlight(turn.highlight, turn.bubble, done, 0);
    else
        cont->InitWindowHighlight(turn.highlight, turn.bubble, done, 0);
}

void LevelTutorialBase::onGameMatchStart(PetBoard* /*board*/) {
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
}

void LevelTutorialBase::onGameMatchEnd(PetBoard* /*board*/) {
    if (levelTutorialData.trackSteps) {
        // Incremented before reporting, so the first finished turn is reported as step 1.
        ++currentTurn;
        AnalyticsManager::Instance().TutorialStep(tutorialId, currentTurn);
    }
    if (!turnsLeft.empty()) {
        nextTurn();
        return;
    }
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    setDone();
}

void LevelTutorialBase::turnDoneCallback() {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(BoardEvent("EnableMatching", 0, 0));
    // The button counts as a finished match; the null board is fine because onGameMatchEnd ignores
    // it.
    onGameMatchEnd(nullptr);
}

}  // namespace zb
