// The connection badge of the interface: while the server connection is lost it pops in with a spinning ring and
// the "connection_off" icon, for 20 s and then again for 20 s every 5 minutes; when the connection is back it shows
// "connection_on" briefly and goes. It hears the connection only through "ConnectionStateEvent" on the bus, and
// asks for the current state once, when it is first enabled. All its times count the frame time.
//
// It does not make the connection manager itself: start-up makes it before the menu loads, and a menu built
// without start-up (developer scenes, tests) must not open a server connection of its own. A manager made later
// is heard from its first state change on.
#pragma once

#include "core/SafeEventListener.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "gui/GUIPosition.h"

namespace zb {

class GameObject;
class Sprite;

class ConnectionStateScript : public SafeEventListener {
  public:
    static constexpr const char* kName = "ConnectionState";
    static constexpr const char* kCollection = "connection";
    static constexpr const char* kIconOn = "connection_on";
    static constexpr const char* kIconOff = "connection_off";
    static constexpr const char* kSpinner = "connection_spinner";

    // ---- set in the scene
    ScreenPosition position = ScreenPosition::BottomLeft;
    float width = 0.0f, height = 0.0f;  // the body's size, for whoever lays the scene out
    Handle<GameObject> cont;            // the body, scaled in and out
    Handle<GameObject> iconObj;         // the ring's holder, scaled
    Handle<GameObject> iconInnerObj;    // the ring, turned
    Handle<Sprite> stateIcon;

    bool isShown = true;
    static constexpr float ANIM_TIME_IN = 0.5f;
    static constexpr float ANIM_TIME_OUT = 0.5f;
    Vector3 originalPositionShow;  // where the badge waits while hidden
    Vector3 finalPosition;         // where it shows
    static constexpr float CONNECTING_HIDE_TIME = 20.0f;
    float connectingTimeLeft = 0.0f;
    static constexpr float CONNECTING_RETRY_TIME = 300.0f;
    float connectingRetryTimeLeft = 0.0f;
    bool isConnected = true;
    // How long "connection_on" stays when the connection returns while the badge is up, and while it is not.
    static constexpr float CONNECTED_HIDE_SHOWN = 1.5f;
    static constexpr float CONNECTED_HIDE_HIDDEN = 2.5f;
    static constexpr float ICON_TIME = 0.5f;
    static constexpr float SPIN_TIME = 2.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void HandleEvent(const IEvent& evt) override;

    void Show(bool animate);
    void Hide(bool animate);
    void SpinOn();
    void SpinOff();

    // The frames "connection_on", "connection_off" and "connection_spinner" (idempotent).
    static void RegisterArt();
    // The badge "ConnectionState" under `parent` (the interface root), anchored at its bottom-left corner.
    static ConnectionStateScript* Build(GameObject* parent);

  private:
    void onConnecting();
    void onConnected();
    void hideLater(float seconds);
    void setIcon(const char* frame);

    bool askedForState_ = false;
};

}  // namespace zb
