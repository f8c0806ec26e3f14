/*
 * Builds and runs a one-button popup for a lost server connection. Build lays the window out and
 * hands its text handles to the component, and setTexts fills them in the player's language. The
 * event handler does no work of its own for a command; the one action is Reload, reached by name
 * from the button, which asks for the hide and then for a new synchronisation.
 */
#include "level/OutOfSyncWindow.h"

#include <string>

#include "config/Config.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"
#include "net/ConnectionManager.h"

namespace zb {

void OutOfSyncWindow::Awake() {
    setTexts();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void OutOfSyncWindow::setTexts() {
    if (TextMesh* t = titleText.get()) t->setText(T::_("Out Of Sync"));
    // The translated sentence has to keep its single %s, which takes the game's name.
    if (TextMesh* t = descriptionText.get())
        t->setText(Sprintf::s(T::_("Oops, %s lost contact with the server!\nPlease reload the game."),
                              std::string(Config::GAME_NAME)));
    if (TextMesh* t = buttonText.get()) t->setText(T::_("Reload"));
}

void OutOfSyncWindow::HandleEvent(const IEvent& evt) {
    // Its own commands are the window framework's (show, hide); those of other windows are not its business.
    if (WindowCommandFor(evt, *this) == nullptr) return;
}

// The two steps are guarded apart, so the connection is asked to synchronise even when there is no
// event bus to hide the window.
void OutOfSyncWindow::Reload() {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(kName, "Hide", 0.0f));
    if (ConnectionManager* connection = ConnectionManager::Instance()) connection->Synchronize();
}

OutOfSyncWindow* OutOfSyncWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {860, 700};
    spec.z = -500.0f;  // over every other window: nothing else can be done until it is answered
    spec.closeButton = false;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    const Color dark{0.45f, 0.25f, 0.1f, 1.0f};
    GameObject* title = cont->Find("Title");
    UIItem* reload = GUIBuilder::Button("ReloadButton", "", cont, {0, -230, -3}, {420, 130}, root, "Reload",
                                        {0.3f, 0.75f, 0.35f, 1.0f});
    auto* win = root->AddComponent<OutOfSyncWindow>();
    // A window without a "Title" child leaves this handle empty, and setTexts then skips the
    // title.
    win->titleText = Handle<TextMesh>(title ? title->GetComponent<TextMesh>() : nullptr);
    win->descriptionText =
        Handle<TextMesh>(GUIBuilder::Text("Description", "", cont, {0, 30, -2}, 46.0f, dark, spec.size.x - 140.0f));
    win->buttonText = Handle<TextMesh>(GUIBuilder::LabelOf(reload));
    // The handles are filled only after AddComponent, so a setTexts run from Awake before that
    // point finds them empty; this call puts the texts in.
    win->setTexts();
    return win;
}

}  // namespace zb
