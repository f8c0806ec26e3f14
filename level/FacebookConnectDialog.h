// The two windows of the social login: ConnectFacebookWindow, the "Save Progress!" window whose button asks to
// connect, and FacebookConnectDialog, the small result dialog ("Success", "Disconnected", "Not Synchronized") filled
// from its "Show" command's category.
#pragma once

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class Sprite;
class TextMesh;

class ConnectFacebookWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "ConnectFacebookWindow";
    Handle<TextMesh> titleText, detailsText, buttonText;

    void Awake() override;
    void setTexts();
    // The button: asks the social login to connect, then closes.
    void Connect();

    ZB_MESSAGES(ConnectFacebookWindow, Component, ZB_MESSAGE(ConnectFacebookWindow, Connect))

    static ConnectFacebookWindow* Build(GameObject* parent, GUIWindowBg* bg);
};

class FacebookConnectDialog : public SafeEventListener {
  public:
    static constexpr const char* kName = "FacebookConnectDialog";
    static constexpr const char* kArt = "social";
    Handle<TextMesh> titleText, mainText, buttonText;
    Handle<Sprite> refreshIcon;

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    // The icon, title and text for a category; an unknown one changes the icon only.
    void Fill(const std::string& category);

    static FacebookConnectDialog* Build(GameObject* parent, GUIWindowBg* bg);
    // The dialog's icons "fb_ok" and "fb_fail" (idempotent).
    static void RegisterArt();
};

}  // namespace zb
