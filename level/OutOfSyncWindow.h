// The out-of-sync dialog: tells the player that the game lost contact with the server and offers "Reload", which
// closes it and has the connection synchronise afresh (the server's record is then taken over). The window
// framework shows and hides it by its name; the dialog answers no other window's commands.
#pragma once

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class OutOfSyncWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "OutOfSyncWindow";

    Handle<TextMesh> titleText, descriptionText, buttonText;

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    // Changes nothing: the texts are set once, at creation.
    void Refresh() {}
    // Bound to the button.
    void Reload();
    void setTexts();

    ZB_MESSAGES(OutOfSyncWindow, Component, ZB_MESSAGE(OutOfSyncWindow, Reload))

    // The popup "OutOfSyncWindow" under `parent` (the window container, which centres the design screen on any
    // screen), dimmed by `bg`.
    static OutOfSyncWindow* Build(GameObject* parent, GUIWindowBg* bg);
};

}  // namespace zb
