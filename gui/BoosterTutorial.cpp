/*
 * Lights one booster of the start window and explains it, with a single class serving all three
 * boosters through a row table. Opening the window on the tutorial's level shows the highlight; a
 * ticked booster or the closing window takes it away. isShown ties these together, so clicks and
 * closings are ignored unless this tutorial put the highlight up. Only the tick marks the tutorial
 * done.
 */
#include "gui/BoosterTutorial.h"

#include <algorithm>
#include <array>

#include "core/T.h"
#include "gui/GUITutorialCont.h"

namespace zb {

namespace {
struct BoosterRow {
    float x;
    const char* text;
};
// Row n - 1 belongs to booster n. The texts stay untranslated here and go through T::_ when shown.
const std::array<BoosterRow, 3> kBoosterRows = {{
    {283, "Use this free power-up to start the level with two Bombs!"},
    {548, "Use this free power-up to start the level with a Dynamite and a Cross Rocket!"},
    {813, "Use this free power-up to start the level with a crate of TNT and a Triple Rocket!"},
}};
constexpr float kHoleY = 1222;
constexpr float kHoleSize = 350;
}  // namespace

// Out-of-range numbers are pulled to the nearest booster: 0 gives x 283, 2 gives 548 and 5 gives
// 813.
Vector2 BoosterTutorial::HoleCentre(int32_t n) {
    return {kBoosterRows[static_cast<size_t>(std::clamp(n, 1, 3) - 1)].x, kHoleY};
}

void BoosterTutorial::onWindowOpen(const std::string& name, int32_t param) {
    // Unlike HoleCentre, a number outside 1 to 3 is refused here, before it can index the table.
    if (name != "StartGame" || param != fromLevel() || n < 1 || n > 3) return;
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    const BoosterRow& row = kBoosterRows[static_cast<size_t>(n - 1)];
    cont->InitWindowHighlight(
        TutorialHighlightData(ScreenPosition::MobileWindowCont, row.x, kHoleY, kHoleSize, kHoleSize),
        TutorialBubbleData(ScreenPosition::TopHalf, 600, T::_(row.text), false), nullptr, 0);
    isShown = true;
}

void BoosterTutorial::onWindowClose(const std::string& name, int32_t param) {
    if (!isShown || name != "StartGame" || param != fromLevel()) return;
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    isShown = false;
}

void BoosterTutorial::onButtonClick(const std::string& name, int32_t /*param*/) {
    // The parameter is ignored, so ticking a different booster counts as well.
    if (!isShown || name != "PowerupChecked") return;
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    // Cleared here so that the window's later closing does not close a highlight that is no longer
    // this tutorial's.
    isShown = false;
    setDone();
}

}  // namespace zb
