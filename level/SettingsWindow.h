// The settings window of the map: switches for sound and notifications, the social-login button, support, the
// privacy page and the version and player-id lines. A switch change is stored in the player's record at once (an
// equal record is not stored again); every hide sends the record's settings to the server.
#pragma once

#include <cstdint>
#include <string>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUISwitch;
class GUIWindowBg;
class TextMesh;

class SettingsWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "SettingsWindow";

    Handle<TextMesh> titleText;
    Handle<GUISwitch> soundsToggle;
    Handle<TextMesh> soundsToggleText;
    Handle<GUISwitch> notificationsToggle;
    Handle<TextMesh> notificationsToggleText;
    Handle<TextMesh> facebookButtonText;
    Handle<TextMesh> feedbackButtonText;
    Handle<TextMesh> versionText;
    Handle<TextMesh> idText;

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;

    void setTexts();
    // The version and id lines, the two switches and the social-login label, from the record.
    void initSettings();
    // Bound to the switches' change: the switches into the record's settings.
    void OnDataUpdate();
    // The record's settings to the server.
    void CommitData();
    void ConnectFacebook();
    void FeedbackOpen();
    void PrivacyPolicy();

    // "ID: <id>", with " Debug" after it in a developer build.
    static std::string IdLine(int64_t userId, bool debugBuild);

    ZB_MESSAGES(SettingsWindow, Component, ZB_MESSAGE(SettingsWindow, OnDataUpdate),
                ZB_MESSAGE(SettingsWindow, ConnectFacebook), ZB_MESSAGE(SettingsWindow, FeedbackOpen),
                ZB_MESSAGE(SettingsWindow, PrivacyPolicy))

    // The popup "SettingsWindow" with its rows under `parent`, dimmed by `bg`.
    static SettingsWindow* Build(GameObject* parent, GUIWindowBg* bg);
};

}  // namespace zb
