// The listener base of the game's window kinds (horizontal, popup, vertical) and the registry of open windows that
// other subsystems read to hold back their own popups while a window is open.
//
// A window answers "Show", "Hide" and "IsShown" (two kinds also "SetCallback") addressed to its object's name. Its
// shown flag, the registry and the dimming change at the start of a transition, so a "Hide" during the show is
// obeyed at once from where the show's tweens have got to. From the start of its hide until its next show a window
// takes no clicks: its buttons are switched off, so a second tap on a paying button cannot pay twice.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Callback.h"
#include "core/SafeEventListener.h"
#include "core/WindowEvent.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class UIItem;

class GUIWindow : public SafeEventListener {
  public:
    // ---- the registry
    // How many windows are open now; never below 0.
    static int32_t WINDOWS_OPEN;

    // A window (or another screen, such as the level transition) reports that it opened or closed. The set holds
    // them weakly: one destroyed while open drops out of the set and the count.
    static void OnWindowOpen(Component* window);
    static void OnWindowClose(Component* window);
    // The count goes back to 0 (start-up calls it); the set of open windows is left as it is.
    static void ClearWindowsOpen();
    static bool IsWindowOpen(const Component* window);
    // Sends the close button's click method of the topmost open window (the smallest local z below 0) when it is
    // active and its button has a target and a method; false when none does.
    static bool CloseTopmostWindow();

    // ---- fields set in the scene
    Handle<GameObject> windowCont;  // the visible content, scaled by the animations
    Handle<GUIWindowBg> windowBg;   // the shared dimming
    Handle<UIItem> closeButton;
    std::vector<Handle<GameObject>> animatedItems;  // kept for the scenes; no effect
    bool showShadow = true;
    float animationTime = 0.0f;  // 0: the kind's own times

    bool isShown = false;
    Vector3 originalPositionShow, finalPosition;

    // Bound to close buttons.
    virtual void WindowClose();
    // False from the start of a hide until the next show.
    bool takesClicks() const { return !clicksBlocked_; }
    // The kind's set-up at creation (positions, parking), at once; it runs once, at the latest before the first
    // command is obeyed.
    void ensureSetUp();

    void Awake() override;
    void Start() override { ensureSetUp(); }
    void HandleEvent(const IEvent& evt) override;
    void OnDestroy() override;

    ZB_MESSAGES(GUIWindow, Component, ZB_MESSAGE(GUIWindow, WindowClose))

    // Where a hidden window waits, out of sight (own z kept).
    static constexpr float kParked = 10000.0f;

    virtual void Show(bool animate) { (void)animate; }
    virtual void Hide(bool animate) { (void)animate; }

  protected:
    virtual void setUp() {}
    // Whether "SetCallback" stores the callback, and whether "Show" stores the event's.
    virtual bool keepsCallback() const { return false; }
    virtual bool showStoresCallback() const { return false; }

    void park();
    // Parks the window and sets the points of the kinds that enter from the left and leave to the right.
    void setUpLeftToRight(Vector3& hidePosition);
    float showTime(float kindTime) const { return animationTime > 0.0f ? animationTime : kindTime; }
    // Stops what moves the window and its content.
    void stopTweens();
    // The end of the start of a show: dimming, shown flag, registry, clicks back on.
    void shown();
    // The start of a hide: shown flag, registry, dimming, clicks off, and the stored callback once with no value.
    void hiding();
    void onHideDone();

    Callback callback;

  private:
    void blockClicks(bool block);
    static std::vector<Handle<Component>>& openWindows();
    // Drops the entries of destroyed components, taking each off the count too.
    static void sweep();

    bool setUp_ = false;
    bool clicksBlocked_ = false;
    std::vector<Handle<UIItem>> blockedItems_;
};

}  // namespace zb
