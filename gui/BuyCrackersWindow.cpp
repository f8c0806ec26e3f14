/*
 * Sells a fixed amount of crackers for coins in a shop window. Build lays out the parts, Start
 * fills in the texts, and onShow keeps the opener's category and callback and sets the background
 * turning. Buy takes the coins first, then updates the player's record, then tells the rest of the
 * game and closes the window.
 */
#include "gui/BuyCrackersWindow.h"

#include <memory>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/ValueUpdateEvent.h"
#include "core/qQueue.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "gui/GUIBuilder.h"

namespace zb {

BuyCrackersWindow* BuyCrackersWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    auto* shop = BuildOn<BuyCrackersWindow>("BuyCrackersWindow", parent, bg);
    GameObject* root = shop->gameObject();
    shop->titleText = Handle<TextMesh>(text(root, "Title", 310, 54));
    shop->powerupBg = Handle<GameObject>(
        GUIBuilder::Panel("PowerupBg", content(root), {0, 110, -1}, {240, 240}, {0.85f, 0.6f, 0.35f, 1.0f})
            ->gameObject());
    shop->amountText = Handle<TextMesh>(text(root, "Amount", 110, 64));
    shop->detailsText = Handle<TextMesh>(text(root, "Details", -90, 32));
    // The button's label is found by its path under the root. If it is not there, buyCost stays
    // empty and Start skips the price.
    if (GameObject* label = root->Find("WindowCont/BuyButton/Label"))
        shop->buyCost = Handle<TextMesh>(label->GetComponent<TextMesh>());
    return shop;
}

// Amount and price come from the same constants that Buy uses, so the window shows what will be
// given and charged.
void BuyCrackersWindow::Start() {
    if (TextMesh* t = titleText.get()) t->setText(T::_("Buy Crackers"));
    if (TextMesh* t = amountText.get()) t->setText(Sprintf::s("%d", Constants::PLUS_CRACKERS_AMOUNT));
    if (TextMesh* t = buyCost.get()) t->setText(Sprintf::s("%d", Constants::PLUS_CRACKERS_COIN_COST));
    if (TextMesh* t = detailsText.get()) t->setText(T::_("Buy more Pet Crackers to feed your pets!"));
}

void BuyCrackersWindow::onShow(const WindowEvent& e) {
    referrer = e.category;
    callback = e.callback;
    if (GameObject* bg = powerupBg.get()) {
        // The old turning may still run if the window reopens within 0.3 s of closing; without the
        // stop, two queues would turn the same object.
        qQueue::Stop(bg);
        // One full turn takes 10 s, 36 degrees a second, at an even speed. The wait of 10 s
        // matches the turn's length, so the next step does not cut into it.
        qQueue::AddQueue(bg, true)->AddTween(
            bg, qTweenParams::BuildF(0.0f, 360.0f, 10.0f, EaseType::linear, "qtuLocalRotationZ"), 10.0f);
    }
}

// The background keeps turning for 0.3 s after closing begins. The isOpen check leaves it alone if
// the window has been opened again by then. The reply does not wait for the timer.
void BuyCrackersWindow::onClosing() {
    ThreadsafeTimer::Instance()->Later(0.3f, Callback(this, [this] {
                                           if (GameObject* bg = powerupBg.get())
                                               if (!isOpen()) qQueue::Stop(bg);
                                       }));
    replyOnce();
}

void BuyCrackersWindow::Buy() {
    // Nothing is granted or reported when the payment does not go through, and the window is not
    // closed here.
    if (!pay(Constants::PLUS_CRACKERS_COIN_COST, "BuyCrackersWindow")) return;
    GameManager* gm = GameManager::Instance();
    // A player without statistics gets a fresh record, which the manager knows only once SetStats
    // has handed it over.
    auto stats = gm->Stats() ? gm->Stats() : std::make_shared<GameDataStats>();
    // Added as unsigned, so that a count at the top of its range wraps around; signed overflow
    // would be undefined behaviour.
    stats->crackersBought = static_cast<int32_t>(static_cast<uint32_t>(stats->crackersBought) +
                                                 static_cast<uint32_t>(Constants::PLUS_CRACKERS_AMOUNT));
    gm->SetStats(stats);
    gm->SetCrackers(static_cast<int32_t>(static_cast<uint32_t>(gm->Crackers()) +
                                         static_cast<uint32_t>(Constants::PLUS_CRACKERS_AMOUNT)));
    ActionQueue::QueueAction(std::make_shared<ActionData>(Constants::ACTION_CRACKERS_BOUGHT));
    GameFlowServices::Instance().CoinsSpent("crackers", Constants::PLUS_CRACKERS_COIN_COST);
    GameFlowServices::Instance().CrackersBought(referrer);
    // Sent after the new count is set, so that a listener reading the crackers from the manager
    // sees the bought ones included.
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::CRACKERS, true, 0, 0));
    Close();
}

}  // namespace zb
