/*
 * Leads the player from a won level to the first hat in steps kept in memory. A won level sets
 * step 1, opening the accessories window sets step 2 and pays the price, and the purchase button
 * plays the cafe scene, whose bubble ends the tutorial. Ownership is checked again at the first
 * two stages, so a hat gained in between ends it early.
 */
#include "gui/PetAccTutorial.h"

#include <algorithm>
#include <exception>
#include <string>

#include "config/PetAccessoryInfo.h"
#include "core/Callback.h"
#include "core/EventManager.h"
#include "core/ThreadsafeTimer.h"
#include "core/ValueUpdateEvent.h"
#include "engine/base/Log.h"
#include "engine/io/Prefs.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/CafeTutorialSteps.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"
#include "gui/LevelDoneInfo.h"
#include "platform/AudioMgr.h"

namespace zb {

namespace {
using Steps = CafeTutorialSteps;

// The hat's price, 0 when the pets' table cannot say.
int32_t hatCost() {
    // A missing hat and a thrown table error both end in 0, which givePrice takes as nothing to
    // give.
    try {
        if (auto hat = GameUtils::GetPetAccessory(Steps::kPetId, Steps::kHatId)) return hat->cost;
    } catch (const std::exception& e) {
        LogError(std::string("PetAccTutorial: pet table: ") + e.what());
    }
    LogWarning("PetAccTutorial: no price for the hat; none is given");
    return 0;
}

// The list is everything the pet is to wear in the cafe: empty shows her bare, the hat's id alone
// dresses her in it.
WindowEvent petAccessories(std::vector<int32_t> worn) {
    WindowEvent e = Steps::Command("MapManager", "SetCafePetAccessories", Steps::kPetId);
    e.ilist = std::move(worn);
    return e;
}
}  // namespace

bool PetAccTutorial::OwnsHat() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    // Read without GetPetAccessories, which would add an entry to the record for a question.
    for (const auto& entry : gm->data.petAccessories) {
        // Null entries are skipped, and the first record for this pet decides the answer.
        if (!entry || entry->petId != Steps::kPetId) continue;
        const auto& owned = entry->accessoriesOwned;
        return std::find(owned.begin(), owned.end(), Steps::kHatId) != owned.end();
    }
    return false;
}

bool PetAccTutorial::IsAccessoriesTutorialActive() {
    // Ownership overrides the registry: a tutorial still active there counts as inactive once the
    // hat is owned.
    return GUITutorials::Instance().IsTutorialActive(GUITutorials::TUTORIAL_ACCESSORIES) && !OwnsHat();
}

void PetAccTutorial::updateAccessories() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto acc = gm->GetPetAccessories(Steps::kPetId);
    // Clears only the worn list and leaves accessoriesOwned alone, then hands the record back to
    // the manager.
    acc->accessoriesActive.clear();
    gm->UpdatePetAccessories(acc);
}

// Callers return at once on true, since the tutorial is then already done.
bool PetAccTutorial::doneWhenOwned() {
    if (!OwnsHat()) return false;
    isShown = false;
    setDone();
    return true;
}

void PetAccTutorial::onGameEnded(const LevelDoneInfo& res) {
    // isShown keeps a second won level from setting the step back to 1 while the tutorial is
    // running.
    if (res.levelId < fromLevel() || isShown) return;
    if (doneWhenOwned()) return;
    step = 1;
    isShown = true;
    updateAccessories();
}

void PetAccTutorial::givePrice() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Kept on the device beside the record the coins went into, and saved with it: a restart before the purchase
    // finds the coins still there and gives none again.
    if (Prefs::GetInt(kPriceGivenKey, 0) != 0) return;
    const int32_t cost = hatCost();
    // Returns before the flag is set, so an unknown price does not use up the gift and a later
    // call can still pay it.
    if (cost <= 0) return;
    // Adds exactly the hat's cost: with 50 coins and a price of 200 the player has 250, and still
    // 50 after buying it.
    gm->SetCoins(gm->Coins() + cost);
    Prefs::SetInt(kPriceGivenKey, 1);
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::COINS, false, 0, 0));
}

void PetAccTutorial::onWindowOpen(const std::string& name, int32_t /*param*/) {
    // Step 1 is required, so reopening the window after step 2 changes nothing.
    if (name != "AccessoriesWindow" || step != 1) return;
    if (doneWhenOwned()) return;
    GUITutorialCont* cont = GUITutorialCont::Instance();
    if (!cont) return;
    // The hat's slot, the first of the accessories window's bar along the bottom edge (367.5 left of the centre,
    // 330 up), and the bubble above the bar.
    cont->InitWindowHighlight(
        TutorialHighlightData(ScreenPosition::BottomHalf, TutorialHighlightData::Shape::Rectangle, -367.5f, -330.0f,
                              250, 250),
        Steps::Bubble(ScreenPosition::BottomHalf, 760, "I bet this top hat will make Daisy happy :)", false), nullptr,
        0);
    // Repeated here because she may have been dressed since the level ended; the record is cleared
    // before the refresh is sent.
    updateAccessories();
    Steps::SendPetRefresh(false);
    givePrice();
    step = 2;
}

void PetAccTutorial::onButtonClick(const std::string& name, int32_t /*param*/) {
    if (name != "AccessoryBoughtTutorial") return;
    // The step is lost on a restart, so a purchase may arrive at step 0; the tutorial then ends
    // without the cafe scene.
    if (step != 2) {
        finish();
        return;
    }
    WindowEvent back = Steps::Command("MapManager", "ToggleAcc");
    back.animate = false;
    Steps::Queue(back);
    // Queued after the accessories toggle and one second ahead of the hat, so the change from bare
    // to dressed can be seen.
    Steps::Queue(petAccessories({}));
    WindowEvent idle = Steps::Command("MapManager", "PlayCafePetAnimation", Steps::kPetId);
    idle.category = "Idle";
    Steps::Queue(idle);
    // The hat goes on once she stands there bare.
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance())
        timer->Later(1.0f, Callback([] {
                         Steps::Queue(petAccessories({Steps::kHatId}));
                         Steps::Queue(Steps::Command("MapManager", "PlayCafeAccessoryEffect", Steps::kPetId));
                         AudioMgr::Instance().PlaySound("change_hat");
                     }));
    // Replaces the highlight on the hat's slot; the button of this bubble leads to onStep3 and so
    // to finish.
    if (GUITutorialCont* cont = GUITutorialCont::Instance())
        cont->InitWindowHighlight(
            Steps::PetCircle(), Steps::CafeBubble("There she is! Isn't she a cutie?", true), [this] { onStep3(); }, 0);
}

void PetAccTutorial::onStep3() {
    finish();
}

// Shared ending for the normal path and the early purchase; it works without a tutorial container
// too.
void PetAccTutorial::finish() {
    if (GUITutorialCont* cont = GUITutorialCont::Instance()) cont->CloseHighlight();
    isShown = false;
    setDone();
}

}  // namespace zb
