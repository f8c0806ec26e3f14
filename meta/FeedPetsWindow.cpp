/*
 * Builds the pet reminder popup and answers its window commands. Build makes the picture, the text
 * and the button, and binds the clicks by method name to this component on the window's root.
 * After Awake has subscribed it, a "Show" command refills the texts and starts the background
 * turning. Both ways out ask for the turn to be stopped and queue "Hide"; Feed queues the cafe
 * command ahead of it.
 */
#include "meta/FeedPetsWindow.h"

#include "core/EventManager.h"
#include "core/T.h"
#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"
#include "meta/MapBars.h"
#include "meta/PetWindowTurn.h"

namespace zb {

namespace {

// Queued rather than handled on the spot; without an event bus the command is dropped silently.
void queueWindow(const char* target, const char* action) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(target, action, 0.0f));
}

}  // namespace

void FeedPetsWindow::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void FeedPetsWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e != nullptr && e->action == "Show") fill();
}

void FeedPetsWindow::fill() {
    if (TextMesh* t = detailsText.get()) t->setText(T::_("Your Pets Need You!"));
    if (TextMesh* t = okButton.get()) t->setText(T::_("Visit!"));
    PetWindowTurn::Start(petBg.get());
}

void FeedPetsWindow::Feed() {
    PetWindowTurn::StopLater(gameObject(), petBg);
    queueWindow("MapManager", "EnableCafe");
    queueWindow(kName, "Hide");
}

void FeedPetsWindow::Close() {
    PetWindowTurn::StopLater(gameObject(), petBg);
    queueWindow(kName, "Hide");
}

FeedPetsWindow* FeedPetsWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    MapBars::RegisterArt();
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {820, 860};
    spec.z = -320.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    // Points the window's own close button at Close, so that this way out also ends the
    // background's turn.
    if (UIItem* close = w->closeButton.get()) close->SendMessageOnClickMethodName = "Close";
    auto* win = root->AddComponent<FeedPetsWindow>();

    GameObject* turn = GameObject::Create("PetBg", cont);
    turn->setLocalPosition({0, 110, -1});
    turn->AddComponent<Sprite>()->SetSprite(MapBars::kCollection, "pet_bg");
    win->petBg = Handle<GameObject>(turn);
    GameObject* icon = GameObject::Create("PetIcon", cont);
    icon->setLocalPosition({0, 110, -2});
    icon->setLocalScale({1.6f, 1.6f, 1});
    icon->AddComponent<Sprite>()->SetSprite(MapBars::kCollection, "pet_icon");

    win->detailsText = Handle<TextMesh>(
        GUIBuilder::Text("Details", "", cont, {0, -170, -2}, 56.0f, {0.45f, 0.25f, 0.1f, 1.0f}, spec.size.x - 140.0f));
    UIItem* visit =
        GUIBuilder::Button("OkButton", "", cont, {0, -320, -3}, {360, 120}, root, "Feed", {0.3f, 0.75f, 0.35f, 1.0f});
    win->okButton = Handle<TextMesh>(GUIBuilder::LabelOf(visit));
    // The texts were created empty, so fill supplies them; it also starts the turn, which the next
    // line stops again because the window has not been shown yet.
    win->fill();
    PetWindowTurn::Stop(win->petBg.get());
    return win;
}

}  // namespace zb
