/*
 * Shows a paused level's number and remaining moves, and turns the player's choice into either a
 * board resume or giving the level up. The "Show" command stores the ids and arms the window;
 * Resume and Leave then both pass through the same open_ flag, so one showing leads to one
 * outcome. Build connects the buttons to these two methods by name.
 */
#include "level/PauseWindow.h"

#include "core/BoardEvent.h"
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
#include "level/OutOfMovesWindow.h"

namespace zb {

void PauseWindow::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void PauseWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    // The three params are read in the order map, level, moves: 2, 14, 9 gives "Level 14" and
    // "Moves left: 9". The ids are kept because Leave needs them later.
    if (e->action == "Show") {
        open_ = true;
        mapId = e->param;
        levelId = e->param2;
        movesLeft = e->param3;
        if (TextMesh* t = titleText.get()) t->setText(Sprintf::s(T::_("Level %d"), levelId));
        if (TextMesh* t = movesText.get()) t->setText(Sprintf::s(T::_("Moves left: %d"), movesLeft));
    } else if (e->action == "Hide") {
        // A hide that comes from elsewhere disarms the buttons too, but tells the board nothing.
        open_ = false;
    }
}

void PauseWindow::Resume() {
    // The flag drops before any event goes out, so a second tap, or a tap on the other button,
    // returns here.
    if (!open_) return;
    open_ = false;
    EventManager* bus = EventManager::Instance();
    if (bus == nullptr) return;
    bus->QueueEvent(WindowEvent(gameObject()->name(), "Hide", 0.0f));
    bus->TriggerEvent(BoardEvent("Resume", 0, 0));
}

void PauseWindow::Leave() {
    if (!open_) return;
    open_ = false;
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(gameObject()->name(), "Hide", 0.0f));
    // No "Resume" goes to the board on this path; GiveUp gets the ids stored by the last "Show".
    OutOfMovesWindow::GiveUp(mapId, levelId, "Quit");
}

PauseWindow* PauseWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = "PauseWindow";
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {760, 700};
    spec.z = -200.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    auto* pause = root->AddComponent<PauseWindow>();
    if (GameObject* t = cont->Find("Title")) pause->titleText = Handle<TextMesh>(t->GetComponent<TextMesh>());
    // The builder's "Body" text serves as the moves line, so it holds nothing useful until the
    // first "Show".
    if (GameObject* t = cont->Find("Body")) pause->movesText = Handle<TextMesh>(t->GetComponent<TextMesh>());
    // Closing the window any way but "Leave level" lets the board play on.
    if (UIItem* close = w->closeButton.get()) close->SendMessageOnClickMethodName = "Resume";
    GUIBuilder::Button("ResumeButton", T::_("Resume"), cont, {0, -120, -3}, {420, 120}, root, "Resume",
                       {0.3f, 0.75f, 0.3f, 1.0f});
    GUIBuilder::Button("LeaveButton", T::_("Leave level"), cont, {0, -260, -3}, {420, 110}, root, "Leave",
                       {0.85f, 0.35f, 0.25f, 1.0f});
    return pause;
}

}  // namespace zb
