// The in-game support chat: a first-contact form (name, e-mail, message) for a player without a conversation, and a
// scrolling conversation with a reply box once there is one. In the background it fetches the conversation every
// 300 s and opens itself, after a level and when no other window is open, once the staff have written something new.
// It reaches the desk only through QuorvaneSupport, as the player registered with the server (no user, no requests).
// A typed message stays in its box until the desk confirms it: a failed send loses nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"
#include "net/SupportConversation.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class SupportLoadingScript;
class TextMesh;
class UIItem;
class UIScrollableArea;
class UITextInput;

class SupportWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "SupportWindow";
    static constexpr float kFetchSeconds = 300.0f;
    static constexpr const char* kSendFailed =
        "An error has occurred while sending your message. Please try again later.";
    static constexpr const char* kThanks = "Thanks for contacting us. Your message has been received.";

    std::vector<Handle<TextMesh>> titles;
    Handle<GameObject> firstCont;
    Handle<GameObject> conversationCont;
    Handle<UIScrollableArea> scrollableArea;
    Handle<UITextInput> nameInput, emailInput, messageInput;
    Handle<GameObject> firstContButton;
    Handle<SupportLoadingScript> firstContLoading;
    Handle<TextMesh> firstContMessage;
    Handle<UITextInput> messageInputConvo;
    Handle<GameObject> convoButton;
    Handle<SupportLoadingScript> convoLoading;
    std::vector<Handle<TextMesh>> sendTexts;
    float leftX = -462.0f;
    float rightX = 465.0f;
    float offsetY = 640.0f;
    float spacing = 50.0f;
    bool shouldShow = false;

    void Start() override;
    void HandleEvent(const IEvent& evt) override;

    // Identifies the registered player at the support client; false (and nothing identified) for a player the
    // server does not know yet.
    static bool IdentifyPlayer();
    void Fetch();
    // The once-a-second check: opens the window for unread staff messages once no level and no window is open.
    void OpenCheck();
    // The metadata, then the cached conversation (or the first-contact pane).
    void BuildContent();
    void ShowConversation(const std::shared_ptr<SupportConversation>& conversation);

    // The two send buttons.
    void SendFirst();
    void SendConvo();

    // The bubbles shown, in order.
    std::vector<GameObject*> Bubbles() const;

    ZB_MESSAGES(SupportWindow, Component, ZB_MESSAGE(SupportWindow, SendFirst), ZB_MESSAGE(SupportWindow, SendConvo))

    // The window "SupportWindow" under `parent`, dimmed by `bg`.
    static SupportWindow* Build(GameObject* parent, GUIWindowBg* bg);

  private:
    void showFirstPane();
    void setLoading(bool firstPane, bool loading);
    Handle<GameObject> contInner_;
    bool sending_ = false;
};

}  // namespace zb
