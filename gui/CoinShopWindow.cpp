#include "gui/CoinShopWindow.h"

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameManager.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"

namespace zb {

void CoinShopWindow::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void CoinShopWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        // A "Show" while open is a second request for the same shop: the first one's reply still comes at closing.
        if (open_) return;
        open_ = true;
        onShow(*e);
    } else if (e->action == "Hide") {
        if (!open_) return;
        open_ = false;
        onClosing();
    }
}

void CoinShopWindow::Close() {
    queueHide();
}

void CoinShopWindow::queueHide() {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(gameObject()->name(), "Hide", 0.0f));
}

void CoinShopWindow::replyOnce() {
    if (!callback) return;
    Callback fire = std::move(callback);
    callback = Callback();
    fire();
}

bool CoinShopWindow::pay(int32_t cost, const char* what) {
    if (GameManager::Instance()->Buy(cost, Constants::CURRENCY_COINS)) return true;
    Utils::DebugLog("%s: %d coins needed, nothing bought", what, cost);
    return false;
}

GameObject* CoinShopWindow::buildWindow(const char* name, GameObject* parent, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = name;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {760, 760};
    spec.z = -300.0f;  // above the level's start window and the pause window
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    // The close button (and so the back key) goes through the shop, which runs its closing duties.
    if (UIItem* close = w->closeButton.get()) close->SendMessageOnClickMethodName = "Close";
    GUIBuilder::Button("BuyButton", "", content(root), {0, -270, -3}, {340, 110}, root, "Buy",
                       {0.3f, 0.75f, 0.3f, 1.0f});
    return root;
}

GameObject* CoinShopWindow::content(GameObject* root) {
    return root->Find("WindowCont");
}

TextMesh* CoinShopWindow::text(GameObject* root, const char* name, float y, float size) {
    return GUIBuilder::Text(name, "", content(root), {0, y, -2}, size, {0.3f, 0.2f, 0.15f, 1.0f});
}

}  // namespace zb
