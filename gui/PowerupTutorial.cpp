/*
 * Runs four tutorials from one table, where `n` picks the row with the texts, the highlights and
 * the square to tap. onGameInit opens the first highlight and sets `isShown`, which lets
 * onButtonClick react to the power-up events that follow. The board is never called directly: its
 * commands go through the event queue.
 */
#include "gui/PowerupTutorial.h"

#include <array>

#include "config/Constants.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/T.h"
#include "gui/GUITutorialCont.h"

namespace zb {

namespace {

// The highlight and the tap square are stored apart because they can differ: the last row lights
// up size 8 around 3.5, 3.5 but wants the tap on 3, 6.
struct PowerupRow {
    float x;  // the button's highlight, from the bottom anchor
    const char* first;
    float cx, cy, size;  // the board highlight
    const char* second;
    float secondOffset;
    int32_t sx, sy;  // the square to tap
};

// Row order follows `n`, so n = 1 reads row 0. The x values lie 219 apart, one step per button:
// -400, -181, 38, 257.
const std::array<PowerupRow, 4> kPowerupRows = {{
    {-400, "Let's try the Firecracker power-up!", 4, 4, 2, "Tap on the board to trigger it.", 400, 4, 4},
    {-181, "Let's try the Cross Rocket power-up!", 3, 5, 1.5f, "Tap on the board to trigger it.", 400, 3, 5},
    {38, "Let's try the Triple Rocket power-up!", 2, 4, 1.5f, "Tap on the board to trigger it.", 400, 2, 4},
    {257, "Let's try the Rainbow Blast power-up!", 3.5f, 3.5f, 8, "Tap to collect all pieces of the same type!", 250, 3,
     6},
}};

void queueBoard(BoardEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

}  // namespace

void PowerupTutorial::onGameInit(int32_t mapId, int32_t levelId) {
    // Only the main map teaches power-ups: elsewhere no free power-up is given, and matching switched off here would
    // leave the level unplayable.
    if (mapId != Constants::MAP_MAIN || levelId != fromLevel() || n < 1 || n > 4) return;
    const PowerupRow& row = kPowerupRows[static_cast<size_t>(n - 1)];
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    cont->InitWindowHighlight(TutorialHighlightData(ScreenPosition::BottomHalf, row.x, -100, 320, 320),
                              TutorialBubbleData(ScreenPosition::BottomHalf, 600, T::_(row.first), false), nullptr, 0);
    // Matching goes off only after the container was found and the highlight opened, so no level
    // is blocked without an instruction on screen.
    queueBoard(BoardEvent("DisableMatching", 0, 0));
    isShown = true;
}

void PowerupTutorial::onButtonClick(const std::string& name, int32_t /*param*/) {
    if (!isShown || n < 1 || n > 4) return;
    const PowerupRow& row = kPowerupRows[static_cast<size_t>(n - 1)];
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (name == "GamePowerupChecked") {
        if (cont)
            cont->InitGameContHighlight(
                TutorialHighlightData(row.cx, row.cy, row.size, row.size),
                TutorialBubbleData(ScreenPosition::BottomHalf, row.secondOffset, T::_(row.second), false), nullptr, 0);
        // Queued even without a container, so that the matching switched off in onGameInit comes
        // back.
        queueBoard(BoardEvent("EnableMatching", 0, 0));
        queueBoard(BoardEvent("SetTutorialPowerup", row.sx, row.sy));
    } else if (name == "GamePowerupTriggered") {
        if (cont) cont->CloseHighlight();
        isShown = false;
        setDone();
    }
}

}  // namespace zb
