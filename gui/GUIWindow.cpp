/*
 * Carries out window commands and keeps the registry of open windows. HandleEvent() turns a
 * WindowEvent into the virtual Show() or Hide(), which are empty here and left to the window
 * kinds, and the protected steps such as shown() and hiding() give those kinds one common order
 * for flag, registry, dimming, clicks and callback. The registry is a count plus a set of weak
 * handles, both static and shared by all windows.
 */
#include "gui/GUIWindow.h"

#include <algorithm>
#include <any>
#include <limits>

#include "core/EventManager.h"
#include "core/qTween.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIItem.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindowBg.h"
#include "gui/WindowCommand.h"

namespace zb {

// Kept apart from the set: a null window raises the count without an entry, and ClearWindowsOpen()
// resets the count alone.
int32_t GUIWindow::WINDOWS_OPEN = 0;

// ============================================================================================================
// [SECTION] Registry
// ============================================================================================================

std::vector<Handle<Component>>& GUIWindow::openWindows() {
    static std::vector<Handle<Component>> set;
    return set;
}

void GUIWindow::sweep() {
    auto& set = openWindows();
    const auto dead = std::remove_if(set.begin(), set.end(), [](const Handle<Component>& h) { return !h; });
    const auto gone = static_cast<int32_t>(std::distance(dead, set.end()));
    set.erase(dead, set.end());
    // With three windows counted and one destroyed, the count goes from 3 to 2. The floor matters
    // after ClearWindowsOpen(), when entries may outnumber the count.
    WINDOWS_OPEN = std::max(0, WINDOWS_OPEN - gone);
}

void GUIWindow::OnWindowOpen(Component* window) {
    // Sweeping comes before the increment. With a count of 0 and one dead entry left, the result
    // is 1; the other way round, the dead entry would cancel the new window.
    sweep();
    ++WINDOWS_OPEN;
    if (window && !IsWindowOpen(window)) openWindows().emplace_back(window);
}

void GUIWindow::OnWindowClose(Component* window) {
    sweep();
    WINDOWS_OPEN = std::max(0, WINDOWS_OPEN - 1);
    std::erase_if(openWindows(), [window](const Handle<Component>& h) { return h.raw() == window; });
}

void GUIWindow::ClearWindowsOpen() {
    WINDOWS_OPEN = 0;
}

bool GUIWindow::IsWindowOpen(const Component* window) {
    if (window == nullptr) return false;
    return std::any_of(openWindows().begin(), openWindows().end(),
                       [window](const Handle<Component>& h) { return h.get() == window; });
}

bool GUIWindow::CloseTopmostWindow() {
    sweep();
    GUIWindow* topmost = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const Handle<Component>& h : openWindows()) {
        auto* w = dynamic_cast<GUIWindow*>(h.get());
        // Other components, such as the level transition, may be registered too and are passed
        // over.
        if (w == nullptr) continue;
        const float z = w->gameObject()->localPosition().z;
        // Smaller z is nearer: of -5 and -20, the window at -20 wins, and one at 0 or above is no
        // candidate.
        if (z < 0.0f && z < nearest) {
            nearest = z;
            topmost = w;
        }
    }
    // There is no fallback to the next window: if the topmost cannot be closed this way, the call
    // returns false.
    if (topmost == nullptr || !topmost->gameObject()->activeInHierarchy()) return false;
    UIItem* button = topmost->closeButton.get();
    if (button == nullptr) return false;
    GameObject* target = button->sendMessageTarget.get();
    const std::string& method = button->SendMessageOnClickMethodName;
    if (target == nullptr || method.empty()) return false;
    target->SendMessage(method, MessageValue(button->gameObject()));
    return true;
}

// ============================================================================================================
// [SECTION] Commands and life
// ============================================================================================================

void GUIWindow::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void GUIWindow::ensureSetUp() {
    if (setUp_) return;
    // Set before setUp() runs, so a nested call does not repeat the set-up.
    setUp_ = true;
    setUp();
}

void GUIWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    ensureSetUp();
    if (e->action == "Show") {
        // Stored before Show() runs. An event with an empty callback clears an older one.
        if (showStoresCallback()) callback = e->callback;
        Show(e->animate);
    } else if (e->action == "Hide") {
        Hide(e->animate);
    } else if (e->action == "IsShown") {
        // Calling an empty callback would answer no one: the sender forgot it.
        if (!e->callback) {
            LogWarning("GUIWindow: \"IsShown\" without a callback to " + gameObject()->name() + " ignored");
            return;
        }
        e->callback(std::any(isShown));
    } else if (e->action == "SetCallback") {
        if (keepsCallback()) callback = e->callback;
    }
}

void GUIWindow::OnDestroy() {
    // A window that goes while open (its scene unloaded) must not hold the count up: the map would take no more
    // touches.
    if (IsWindowOpen(this) || isShown) {
        if (isShown && showShadow)
            if (GUIWindowBg* bg = windowBg.get()) bg->ForgetShadow(this);
        if (IsWindowOpen(this)) OnWindowClose(this);
        isShown = false;
    }
    // The base class is called on every path, also for a window that was never open.
    SafeEventListener::OnDestroy();
}

void GUIWindow::WindowClose() {
    GameObject* go = gameObject();
    // The request goes out as a command to the object's own name, so a close button takes the same
    // path through HandleEvent() as any other sender.
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(WindowEvent(go->name(), "Hide", 0.0f));
}

// ============================================================================================================
// [SECTION] Shared steps of the kinds
// ============================================================================================================

void GUIWindow::park() {
    GameObject* go = gameObject();
    // z survives parking because CloseTopmostWindow() compares it and setUpLeftToRight() reads it
    // back.
    go->setLocalPosition({kParked, kParked, go->localPosition().z});
}

void GUIWindow::setUpLeftToRight(Vector3& hidePosition) {
    park();
    const float z = gameObject()->localPosition().z;
    const float vw = GUIManager::Instance()->VirtualWidth();
    // For a virtual width of 1000 the window enters from x -1200, rests at 0 and leaves to 1200.
    originalPositionShow = {-1.2f * vw, 0, z};
    hidePosition = {1.2f * vw, 0, z};
    finalPosition = {0, 0, z};
}

void GUIWindow::stopTweens() {
    qTween::Stop(gameObject());
    if (GameObject* cont = windowCont.get()) qTween::Stop(cont);
}

void GUIWindow::shown() {
    if (showShadow)
        if (GUIWindowBg* bg = windowBg.get()) bg->ShowShadow(this);
    isShown = true;
    OnWindowOpen(this);
    blockClicks(false);
}

void GUIWindow::hiding() {
    isShown = false;
    OnWindowClose(this);
    if (showShadow)
        if (GUIWindowBg* bg = windowBg.get()) bg->HideShadow();
    blockClicks(true);
    // The callback comes last, so it finds this window unregistered and its clicks off, and may
    // open another window.
    if (callback) {
        // The member is emptied before the call, so a callback that hides this window again does
        // not fire twice, and one it stores meanwhile is kept.
        Callback fire = std::move(callback);
        callback = Callback();
        fire();
    }
}

void GUIWindow::onHideDone() {
    park();
}

void GUIWindow::blockClicks(bool block) {
    if (block == clicksBlocked_) return;
    clicksBlocked_ = block;
    if (block) {
        for (UIItem* item : gameObject()->GetComponentsInChildren<UIItem>(true)) {
            // Only buttons that were on are recorded. If three of four are enabled, those three
            // come back at the next show and the fourth stays off.
            if (!item->enabled()) continue;
            item->setEnabled(false);
            blockedItems_.emplace_back(item);
        }
    } else {
        // A button destroyed while the window was hidden yields null and is skipped.
        for (Handle<UIItem>& h : blockedItems_)
            if (UIItem* item = h.get()) item->setEnabled(true);
        blockedItems_.clear();
    }
}

}  // namespace zb
