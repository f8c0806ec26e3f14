// What the three coin shops share: each sits on a popup window of its own name, keeps the reply callback of its
// "Show" and runs its closing duties (the callback among them) exactly once per closing, whichever way the window
// closes: its close button, a purchase, the back key or a "Hide" from elsewhere. The board resumes from that
// callback, so it must neither be lost nor run twice.
#pragma once

#include <cstdint>
#include <string>

#include "core/Callback.h"
#include "core/SafeEventListener.h"
#include "core/WindowEvent.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class CoinShopWindow : public SafeEventListener {
  public:
    // Bound to the close button (and so reached by the back key).
    void Close();
    // Bound to the buy button.
    virtual void Buy() = 0;
    // Open between a "Show" and the next closing.
    bool isOpen() const { return open_; }

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;

    ZB_MESSAGES(CoinShopWindow, Component, ZB_MESSAGE(CoinShopWindow, Close), ZB_MESSAGE(CoinShopWindow, Buy))

  protected:
    // A "Show" addressed to the shop (the window itself shows on the same command).
    virtual void onShow(const WindowEvent& e) = 0;
    // The closing duties; runs once per closing.
    virtual void onClosing() {}
    // A kept reply callback, run and forgotten.
    void replyOnce();
    // Pays `cost` coins; false (and a log line) when the player has too few.
    bool pay(int32_t cost, const char* what);
    // Queues the shop's own "Hide".
    void queueHide();

    // The popup window of a shop with its title, a details line and a buy button with the price; the shop's class is
    // added to the window's object and its close button is bound to the shop's Close.
    template <class Shop>
    static Shop* BuildOn(const char* name, GameObject* parent, GUIWindowBg* bg) {
        GameObject* root = buildWindow(name, parent, bg);
        return root->AddComponent<Shop>();
    }
    static GameObject* buildWindow(const char* name, GameObject* parent, GUIWindowBg* bg);
    static GameObject* content(GameObject* root);
    static TextMesh* text(GameObject* root, const char* name, float y, float size);

    Callback callback;

  private:
    bool open_ = false;
};

}  // namespace zb
