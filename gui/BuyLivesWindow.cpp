/*
 * Sells a full set of lives for coins, on a popup that switches between an offer and a notice that
 * the lives are full. Build creates empty texts and keeps handles to them, Start fills in the
 * fixed wording and starts a one-second timer, and Refresh picks the half to show and rewrites the
 * countdown. Showing the window, the timer and a purchase refused for full lives lead to Refresh,
 * which reads GameManager afresh.
 */
#include "gui/BuyLivesWindow.h"

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/FormatUtils.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "gui/GUIBuilder.h"

namespace zb {

BuyLivesWindow* BuyLivesWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    auto* shop = BuildOn<BuyLivesWindow>("BuyLivesWindow", parent, bg);
    GameObject* root = shop->gameObject();
    // Offsets count from the content's centre: the popup is 760 high, so its top edge is at 380
    // and the title at 310 sits 70 below it.
    GameObject* cont = content(root);
    shop->titleText = Handle<TextMesh>(text(root, "Title", 310, 54));
    shop->subtitleText = Handle<TextMesh>(text(root, "Subtitle", 220, 36));
    shop->refillText = Handle<TextMesh>(text(root, "Refill", 160, 36));
    GameObject* buy = GameObject::Create("BuyCont", cont);
    GameObject* full = GameObject::Create("FullCont", cont);
    shop->buyCont = Handle<GameObject>(buy);
    shop->fullCont = Handle<GameObject>(full);
    shop->itemTitleText = Handle<TextMesh>(GUIBuilder::Text("ItemTitle", "", buy, {0, 40, -2}, 48));
    shop->itemSubtitleText = Handle<TextMesh>(GUIBuilder::Text("ItemSubtitle", "", buy, {0, -30, -2}, 34));
    shop->fullText = Handle<TextMesh>(GUIBuilder::Text("Full", "", full, {0, 0, -2}, 44));
    shop->nextLifeText = Handle<TextMesh>(text(root, "NextLife", -130, 34));
    // buildWindow made the button with an empty label; Start writes the price through this handle.
    if (GameObject* label = root->Find("WindowCont/BuyButton/Label"))
        shop->buyCost = Handle<TextMesh>(label->GetComponent<TextMesh>());
    return shop;
}

void BuyLivesWindow::Start() {
    auto set = [](Handle<TextMesh>& t, const char* text) {
        if (TextMesh* m = t.get()) m->setText(T::_(text));
    };
    set(titleText, "Get Lives");
    set(subtitleText, "Oh no! You're out of lives.");
    set(refillText, "Refill them to continue playing!");
    set(itemSubtitleText, "Full set of lives");
    set(itemTitleText, "All 5 Lives");
    set(fullText, "Your lives are full!");
    if (TextMesh* m = buyCost.get()) m->setText(Sprintf::s("%d", Constants::BUY_LIVES_COST));
    Refresh();
    ThreadsafeTimer::Instance()->Repeat(1.0f, refreshCall());
}

void BuyLivesWindow::OnDestroy() {
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance()) timer->Clear(refreshCall());
    CoinShopWindow::OnDestroy();
}

// Start and OnDestroy both build the timer's callback here, so that Clear is handed the same
// object and method that Repeat was given.
Callback BuyLivesWindow::refreshCall() {
    return Callback(this, &BuyLivesWindow::Refresh);
}

void BuyLivesWindow::onShow(const WindowEvent& e) {
    (void)e;
    Refresh();
}

void BuyLivesWindow::Refresh() {
    GameManager* gm = GameManager::Instance();
    const bool canBuy = gm->Lives() < Constants::MAX_LIVES;
    Utils::ObjectActive(buyCont.get(), canBuy);
    Utils::ObjectActive(fullCont.get(), !canBuy);
    if (TextMesh* m = nextLifeText.get()) {
        // If the recharge time were 600, a last life at 1000 and a clock at 1150 would leave 600 +
        // 1000 - 1150 = 450 seconds.
        const int32_t left = Constants::LIVES_RECHARGE_TIME + gm->LastLifeTime() - Utils::GetUnixTimestamp();
        // The translated text serves as the format, so each translation must keep its single %s.
        m->setText(Sprintf::s(T::_("Next life in: %s"), FormatUtils::FormatTimeLeftMS(left)));
    }
}

void BuyLivesWindow::Buy() {
    GameManager* gm = GameManager::Instance();
    // The lives may have filled since the last refresh (the map's refill, a reward): full lives are not sold.
    if (gm->Lives() >= Constants::MAX_LIVES) {
        Utils::DebugLog("BuyLivesWindow: lives are full, nothing bought");
        Refresh();
        return;
    }
    if (!pay(Constants::BUY_LIVES_COST, "BuyLivesWindow")) return;
    // The lives change before the action is queued, so that both reach the device in the action's one write.
    gm->SetLives(Constants::MAX_LIVES);
    ActionQueue::QueueAction(std::make_shared<ActionData>(Constants::ACTION_LIVES_BOUGHT));
    GameFlowServices::Instance().CoinsSpent("lives", Constants::BUY_LIVES_COST);
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::LIVES, true, 0, 0));
    // The closing is only queued, so the window is still open when this returns; a second press
    // before then meets the full-lives check above.
    Close();
}

}  // namespace zb
