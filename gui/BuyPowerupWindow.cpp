/*
 * Sells a pack of one power-up, chosen anew by each Show event. onShow takes the power-up's id,
 * the in-level flag and the reply callback from the event and redraws the window from them; Buy
 * later works from the stored id. onClosing ends what onShow started, the buy bars and the turning
 * background, and runs the reply. A purchase pays first, and only then changes the stock, reports
 * the sale and queues the closing.
 */
#include "gui/BuyPowerupWindow.h"

#include "config/Constants.h"
#include "config/PowerupItem.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/qQueue.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIUtils.h"

namespace zb {

BuyPowerupWindow* BuyPowerupWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    auto* shop = BuildOn<BuyPowerupWindow>("BuyPowerupWindow", parent, bg);
    GameObject* root = shop->gameObject();
    GameObject* cont = content(root);
    shop->titleText = Handle<TextMesh>(text(root, "Title", 310, 54));
    GameObject* bgObj =
        GUIBuilder::Panel("PowerupBg", cont, {0, 110, -1}, {240, 240}, {1.0f, 0.85f, 0.4f, 1.0f})->gameObject();
    shop->powerupBg = Handle<GameObject>(bgObj);
    GameObject* icon = GameObject::Create("PowerupCont", cont);
    icon->setLocalPosition({0, 110, -2});
    shop->powerupCont = Handle<GameObject>(icon);
    shop->amountText = Handle<TextMesh>(text(root, "Amount", -40, 48));
    shop->detailsText = Handle<TextMesh>(text(root, "Details", -120, 32));
    if (GameObject* label = root->Find("WindowCont/BuyButton/Label"))
        shop->buyCost = Handle<TextMesh>(label->GetComponent<TextMesh>());
    return shop;
}

// CoinShopWindow calls this only when the shop was closed, so a second Show cannot overwrite the
// id or the callback of the first.
void BuyPowerupWindow::onShow(const WindowEvent& e) {
    powerupId = e.param;
    isInGame = e.param2 > 0;
    callback = e.callback;
    if (isInGame) GUIUtils::ShowIngameBuyBars();
    if (GameObject* cont = powerupCont.get()) {
        // The window is reused, so the icon from the previous showing is removed first; otherwise
        // the two would overlap.
        Utils::DestroyChildren(cont, true);
        if (GameObject* icon = Instantiate(GameUtils::GetPowerupObjectName(powerupId), cont)) {
            icon->setLocalPosition(Vector3::zero());
            icon->setLocalScale({2.5f, 2.5f, 2.5f});
        }
    }
    auto item = GameUtils::GetPowerup(powerupId);
    if (TextMesh* t = titleText.get()) t->setText(GameUtils::GetPowerupName(powerupId));
    if (TextMesh* t = detailsText.get()) t->setText(GameUtils::GetPowerupDetails(powerupId));
    if (TextMesh* t = amountText.get()) t->setText(Sprintf::s("x%d", Constants::POWERUP_BUY_AMOUNT));
    // A power-up missing from the table shows a price of 0, but Buy refuses it before any payment.
    if (TextMesh* t = buyCost.get()) t->setText(Sprintf::s("%d", item ? item->cost : 0));
    if (GameObject* bg = powerupBg.get()) {
        // A reopening within the 0.3 seconds of onClosing finds the old spin still running, so it
        // is stopped before a new one is added.
        qQueue::Stop(bg);
        qQueue* spin = qQueue::AddQueue(bg, true);
        spin->AddTween(bg, qTweenParams::BuildF(0.0f, 360.0f, 10.0f, EaseType::linear, "qtuLocalRotationZ"), 10.0f);
    }
}

void BuyPowerupWindow::onClosing() {
    // The background turns until the window has shrunk away.
    ThreadsafeTimer::Instance()->Later(0.3f, Callback(this, [this] {
                                           // A shop shown again within the 0.3 seconds is open, so
                                           // its new spin is left running.
                                           if (GameObject* bg = powerupBg.get())
                                               if (!isOpen()) qQueue::Stop(bg);
                                       }));
    // isInGame still holds the value from the matching Show, so the bars are hidden only if that
    // Show put them up.
    if (isInGame) GUIUtils::HideIngameBuyBars();
    replyOnce();
}

void BuyPowerupWindow::Buy() {
    Utils::DebugLog("BuyPowerupWindow.Buy()");
    auto item = GameUtils::GetPowerup(powerupId);
    if (!item) {
        Utils::DebugLog("BuyPowerupWindow: no power-up %d in the table, nothing bought", powerupId);
        return;
    }
    if (!pay(item->cost, "BuyPowerupWindow")) return;
    GameManager* gm = GameManager::Instance();
    auto stock = gm->GetPowerup(powerupId);
    // Adding as unsigned makes an overflowing amount wrap round, where signed overflow would be
    // undefined behaviour.
    stock->amount = static_cast<int32_t>(static_cast<uint32_t>(stock->amount) +
                                         static_cast<uint32_t>(Constants::POWERUP_BUY_AMOUNT));
    gm->UpdatePowerup(stock);
    auto action = std::make_shared<ActionData>(Constants::ACTION_POWERUP_BOUGHT);
    action->intParam1 = powerupId;
    ActionQueue::QueueAction(std::move(action));
    GameFlowServices::Instance().CoinsSpent(Sprintf::s("powerup%d", powerupId), item->cost);
    GameFlowServices::Instance().PowerupBought(item->nameInternal.value_or(""), GameUtils::ActiveGameMapId(),
                                               GameUtils::ActiveGameId());
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::POWERUPS, true, 0, 0));
    Close();
}

}  // namespace zb
