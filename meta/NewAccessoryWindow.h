// "Accessory Unlocked!": the small window the level's end window opens when a won level unlocks an accessory. It
// shows the accessory floating before turning rays, and "Show me!" takes the player from the level straight to the
// accessories view with it tried on (the first pet's first accessory is left to the accessories tutorial, which the
// window cannot be closed past).
#pragma once

#include <cstdint>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class NewAccessoryWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "NewAccessoryWindow";
    static constexpr float kDisableDelay = 0.3f;

    Handle<TextMesh> title, description, buttonText;
    Handle<GameObject> windowCont, closeButton, objCont, radialRays;
    int32_t petId = 0;
    int32_t accId = 0;

    void OnEnable() override;
    void HandleEvent(const IEvent& evt) override;

    // "Show me!".
    void TryOut();
    // The close button.
    void Close();
    void disableAll();

    // The popup window under `parent`, dimmed by `bg`.
    static NewAccessoryWindow* Build(GameObject* parent, GUIWindowBg* bg);

    ZB_MESSAGES(NewAccessoryWindow, Component, ZB_MESSAGE(NewAccessoryWindow, TryOut),
                ZB_MESSAGE(NewAccessoryWindow, Close))

  private:
    void show(int32_t pet, int32_t accessory);
    void later(void (NewAccessoryWindow::*step)());
    bool enabledOnce_ = false;
};

}  // namespace zb
