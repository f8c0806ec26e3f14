/*
 * Turns simple requests into window commands, tweens and service calls. Bars and windows are never
 * touched directly: the helpers build a WindowEvent and hand it to the EventManager, by QueueEvent
 * or TriggerEvent, and without an EventManager the command is dropped. Lives, popup history and
 * wheel state are read from GUIServices on each call, so the only state kept here is the nag
 * switch.
 */
#include "gui/GUIUtils.h"

#include <initializer_list>
#include <vector>

#include "config/Config.h"
#include "config/Constants.h"
#include "core/BoardEvent.h"
#include "core/BuildInfo.h"
#include "core/EventManager.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "gui/GUIServices.h"
#include "gui/UrlOpener.h"

namespace zb {
namespace {

WindowEvent command(const char* name, const char* action, bool animate) {
    WindowEvent e(name, action, 0.0f);
    // The constructor used here takes no animate flag, so it is set afterwards.
    e.animate = animate;
    return e;
}

void queue(std::initializer_list<const char*> names, const char* action, bool animate) {
    if (EventManager* bus = EventManager::Instance())
        for (const char* n : names) bus->QueueEvent(command(n, action, animate));
}

void trigger(const char* name, const char* action, bool animate = true) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(command(name, action, animate));
}

// The delay (days) of the popup's current index: its table entry, the last one past the end.
int32_t delayDays(const std::vector<int32_t>& delays, int32_t index) {
    if (delays.empty()) return 0;
    // With delays {1, 3, 7}, index 1 gives 3 and index 5 gives 7. A negative index also falls
    // through to the last entry.
    if (index >= 0 && index < static_cast<int32_t>(delays.size())) return delays[static_cast<size_t>(index)];
    return delays.back();
}

int32_t highestMainLevel() {
    return GUIServices::Instance().HighestLevelId(Constants::MAP_MAIN);
}

}  // namespace

void GUIUtils::HideBoardUI(bool animate) {
    queue({"TopBoardUI", "BotBoardUI"}, "Hide", animate);
}

void GUIUtils::ShowBoardUI(bool animate) {
    queue({"TopBoardUI", "BotBoardUI"}, "Show", animate);
}

void GUIUtils::ShowMapUI(bool animate) {
    queue({"MapTopBar", "MapBotLeftBar", "MapBotRightBar"}, "Show", animate);
}

void GUIUtils::HideMapUI(bool animate) {
    queue({"MapTopBar", "MapBotLeftBar", "MapBotRightBar"}, "Hide", animate);
}

// Swaps the board's top bar for the map's while a game is on; the bottom board bar is left alone.
// HideIngameBuyBars() reverses it.
void GUIUtils::ShowIngameBuyBars() {
    trigger("MapTopBar", "Show");
    trigger("TopBoardUI", "Hide");
}

void GUIUtils::HideIngameBuyBars() {
    trigger("MapTopBar", "Hide");
    trigger("TopBoardUI", "Show");
}

void GUIUtils::ReturnToMap() {
    // The flag goes down first, so whatever reacts to the events below already finds no game
    // active.
    GameUtils::SetGameActive(false);
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(BoardEvent("Destroy", 0, 0));
    trigger("BlurCamera", "Hide");
    trigger("MapManager", "ShowCamera");
    HideBoardUI(true);
    ShowMapUI(true);
}

void GUIUtils::AnimateIntText(TextMesh* textMesh, int32_t value, float time, bool doFormat) {
    if (textMesh == nullptr) return;
    // Counting starts from the number on screen, so a call in the middle of an earlier count goes
    // on from the value reached so far.
    AnimateIntText(textMesh, Utils::ParseInt(textMesh->text()), value, time, doFormat);
}

void GUIUtils::AnimateIntText(TextMesh* textMesh, int32_t from, int32_t value, float time, bool doFormat) {
    if (textMesh == nullptr) return;
    qTween::AddTween(textMesh->gameObject(),
                     qTweenParams::BuildI(from, value, time, EaseType::linear,
                                          doFormat ? "qtuTextMeshText" : "qtuTextMeshTextNoFormat"));
}

void GUIUtils::AnimateShowButton(GameObject* cont, float time) {
    if (cont == nullptr) return;
    cont->SetActive(true);
    // The scale is zeroed before the tween is added, so the button does not show at full size
    // until the first tween step.
    cont->setLocalScale(Vector3::zero());
    qTween::AddTween(cont, qTweenParams::BuildF(0.0f, 1.0f, time, EaseType::easeOutBounce5Small, "qtuLocalScale"));
}

bool GUIUtils::GetPointerPos(Vector3& pos) {
    // The position is cleared first, so a caller that ignores a false result reads zeros and not
    // an old position.
    pos = Vector3();
    if (Input::touchCount() > 0) {
        const Vector2 p = Input::GetTouch(0).position;
        pos = {p.x, p.y, 0};
        return true;
    }
    if (Input::GetMouseButton(0)) {
        const Vector3 m = Input::mousePosition();
        pos = {m.x, m.y, 0};
        return true;
    }
    return false;
}

void GUIUtils::ShowSelectLevel(int32_t mapId, int32_t levelId, bool animate) {
    EventManager* bus = EventManager::Instance();
    if (bus == nullptr) return;
    if (GUIServices::Instance().Lives() <= 0) {
        // The values are captured by copy because the callback runs after this call has returned.
        // Lives are checked again there, since a GUIWindow fires its stored callback on hiding
        // whether or not anything was bought.
        WindowEvent set("BuyLivesWindow", "SetCallback", Callback([mapId, levelId, animate] {
                            if (GUIServices::Instance().Lives() > 0) ShowSelectLevel(mapId, levelId, animate);
                        }));
        // The callback is queued ahead of "Show", so it is sent before the window is asked to
        // open.
        bus->QueueEvent(std::move(set));
        bus->QueueEvent(WindowEvent("BuyLivesWindow", "Show", 0.0f));
        return;
    }
    bus->QueueEvent(WindowEvent("StartGameWindow", "Show", animate, mapId, levelId, Callback()));
}

void GUIUtils::NativeOKDialog(const std::string& title, const std::string& message) {
    Utils::DebugLog("NativeOKDialog(\"%s\",\"%s\")", title, message);
    GUIServices::Instance().OkDialog(message, T::_("OK"));
}

bool GUIUtils::ShowGameStartPopup() {
    const GUIServices& s = GUIServices::Instance();
    if (s.UnlockedPets() <= 0 || s.UnhappyUnlockedPets() <= 0) return false;
    queue({"FeedPetsWindow"}, "Show", true);
    return true;
}

bool GUIUtils::ShowNagPopup() {
    Utils::DebugLog("ShowNagPopup");
    // The rate popup is tried first, and the social one only when the rate popup is not due or the
    // level is too low for it. A true result means a popup was queued.
    if (nagDisabled) return false;
    GUIServices& s = GUIServices::Instance();
    const int32_t level = highestMainLevel();
    const int64_t now = Time::UnixSeconds();
    if (level >= Constants::RATE_WINDOW_FROM_LEVEL) {
        const int32_t index = s.RatePopupIndex();
        const int64_t delay = delayDays(*Constants::getRATE_WINDOW_DELAYS(), index);
        // Times are in seconds: a 2 day delay after a popup at 1000000 is over at 1172800, and the
        // popup is due from the next second on. The delay is held in 64 bits, so the
        // multiplication cannot overflow for any 32-bit day count.
        if (delay * 86400 + s.RatePopupLastTime() < now) {
            queue({"RateWindow"}, "Show", true);
            // Index and time are saved as soon as the popup is queued, so the next, possibly
            // longer, delay counts from now.
            s.SetRatePopup(index + 1, now);
            return true;
        }
    }
    if (level < Constants::FACEBOOK_WINDOW_FROM_LEVEL || s.IsSocialConnected()) return false;
    const int32_t index = s.FacebookPopupIndex();
    const int64_t delay = delayDays(*Constants::getFACEBOOK_WINDOW_DELAYS(), index);
    if (delay * 86400 + s.FacebookPopupLastTime() >= now) return false;
    queue({"ConnectFacebookWindow"}, "Show", true);
    s.SetFacebookPopup(index + 1, now);
    return true;
}

int32_t GUIUtils::TimeLeftToWheel() {
    // With a last time of 1000, a delay of 3600 and a clock at 2000, 2600 seconds are left. The
    // result turns negative once the delay has passed, so callers that display it must handle
    // that.
    const int64_t left = GUIServices::Instance().LastWheelTime() + Config::WHEEL_DELAY_TIME - Time::UnixSeconds();
    return static_cast<int32_t>(left);
}

bool GUIUtils::IsWheelAvailable() {
    return GUIServices::Instance().LastWheelTime() + Config::WHEEL_DELAY_TIME < Time::UnixSeconds();
}

bool GUIUtils::IsWheelEnabled() {
    // Says whether the wheel is offered at all; the waiting time is the separate question answered
    // by IsWheelAvailable().
    return highestMainLevel() >= Config::SHOW_WHEEL_FROM_LEVEL && GUIServices::Instance().HasActiveWheel();
}

bool GUIUtils::IsWheelVideoAvailable() {
    return GUIServices::Instance().IsRewardedVideoAvailable();
}

void GUIUtils::OpenAppStoreRate() {
    // The flag is true for the Amazon build.
    GUIServices::Instance().OpenStorePage(Config::PACKAGE_NAME,
                                          BuildInfo::ANDROID_VERSION == Constants::ANDROID_VERSION_AMAZON);
}

void GUIUtils::OpenAppStoreUpdate() {
    OpenAppStoreRate();
}

void GUIUtils::OpenURL(std::string_view url) {
    Utils::DebugLog("Opening url: " + std::string(url));
    UrlOpener::Open(url);
}

}  // namespace zb
