/*
 * Keeps the loading line hidden until a "Show" command arrives as a window event. Awake
 * subscribes, and Start sets the text and hides it.
 */
#include "gui/LoadingTextScript.h"

#include "core/EventManager.h"
#include "core/T.h"
#include "engine/scene/GameObject.h"
#include "gui/WindowCommand.h"

namespace zb {

void LoadingTextScript::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void LoadingTextScript::Start() {
    if (setUp_) return;
    setUp_ = true;
    if (TextMesh* t = loadingText.get()) {
        t->setText(T::_("Loading..."));
        t->setEnabled(false);
    }
}

void LoadingTextScript::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    // A command may come before the regular Start; running it here first keeps that later Start
    // from hiding a line already shown.
    Start();
    if (TextMesh* t = loadingText.get()) {
        if (e->action == "Show")
            t->setEnabled(true);
        else if (e->action == "Hide")
            t->setEnabled(false);
    }
}

}  // namespace zb
