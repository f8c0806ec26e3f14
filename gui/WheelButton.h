// The lucky wheel's entry button, on the map's bottom bar and in the out-of-moves window: visible while the wheel is
// on, with a mark and a turning icon while a spin is ready. Its state is checked once a second once Init has run.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class WheelButton : public Component {
  public:
    Handle<GameObject> mainCont;     // the button's container
    Handle<GameObject> wheelSprite;  // the icon that turns
    Handle<GameObject> exclamationMark;
    bool isShown = false;
    bool isActive = false;   // the attention animation runs
    bool isEnabled = false;  // the button is visible
    float initialRotation = -65.0f;
    float endRotation = 295.0f;
    bool isOutOfTurns = false;

    // Hides the mark and the container and starts the one-second state check (once per button).
    void Init();
    void Show(bool outOfTurns);
    void Hide();
    bool IsShown() const { return isShown; }
    // Bound to the button: opens the wheel window in this button's mode.
    void ShowWheelWindow();
    // Queues the wheel window's "Show": out-of-moves mode (param 1, category "out_of_moves") or the map's (param 0,
    // "bottom_bar").
    static void QueueWheelWindow(bool outOfTurns);

    void updateState();
    void checkState();

    ZB_MESSAGES(WheelButton, Component, ZB_MESSAGE(WheelButton, ShowWheelWindow))

    // A button with its icon, mark and light rays under `parent`; its click opens the wheel window.
    static WheelButton* Build(GameObject* parent, Vector3 pos, float size);

  private:
    void showParts(bool visible);
    void startAnimation();
    void stopAnimation();

    bool checking_ = false;
};

}  // namespace zb
