/*
 * Keeps one sign-in state machine over the store plug-in and a keyed queue of actions that wait
 * for it. The public calls act at once when signed in; otherwise they go through authenticate,
 * which queues the action and starts a silent or an interactive attempt. The plug-in answers
 * through three callbacks: success runs the queue, failure moves on to the next kind of attempt or
 * gives up, and sign-out turns the setting off. The two flags trySilent and tryLogon decide what a
 * failure means.
 */
#include "platform/GPSMgr.h"

#include <algorithm>
#include <exception>

#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "engine/base/Log.h"

namespace zb {
namespace {

std::unique_ptr<GPSMgr>& shared() {
    static std::unique_ptr<GPSMgr> mgr;
    return mgr;
}

GPSMgr::EnabledSetting inMemory() {
    // Both functions share one value through the pointer, so what `set` writes `get` reads. It
    // starts false, so a manager with this setting makes no sign-in attempt when constructed.
    auto value = std::make_shared<bool>(false);
    return {[value] { return *value; }, [value](bool on) { *value = on; }};
}

void queueGpsChanged() {
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::GPS, false, 0, 0));
}

}  // namespace

GPSMgr& GPSMgr::Instance() {
    if (!shared()) Install(nullptr);
    return *shared();
}

void GPSMgr::Install(std::unique_ptr<PhoneStoreServices> plugin, EnabledSetting setting) {
    // The old manager goes first, so its destructor detaches its plug-in before the new one starts
    // listening. References from Instance() end here.
    shared().reset();
    shared() = std::make_unique<GPSMgr>(std::move(plugin), std::move(setting));
}

GPSMgr::GPSMgr(std::unique_ptr<PhoneStoreServices> plugin, EnabledSetting setting)
    : plugin_(plugin ? std::move(plugin) : std::make_unique<PhoneStoreServices>()),
      setting_(setting.get && setting.set ? std::move(setting) : inMemory()) {
    // The callbacks are connected before the silent sign-in below, so that an answer given during
    // that very call is not lost.
    plugin_->signInSucceeded = [this](const std::string& text) { authenticationSucceeded(text); };
    plugin_->signInFailed = [this](const std::string& error) { authenticationFailed(error); };
    plugin_->signedOut = [this] { userSignedOut(); };
    plugin_->SetDebugLog(true);
    if (enabled()) {
        tryLogon = true;
        plugin_->SignInSilently();
    }
}

GPSMgr::~GPSMgr() {
    // The callbacks hold `this`, and plugin_ is declared first, so it is destroyed last. Clearing
    // them keeps a late call from reaching the queue and setting after those are gone.
    plugin_->signInSucceeded = nullptr;
    plugin_->signInFailed = nullptr;
    plugin_->signedOut = nullptr;
}

void GPSMgr::authenticate(std::string key, std::function<void()> action) {
    if (action) {
        auto same = std::find_if(onAuthMethods.begin(), onAuthMethods.end(),
                                 [&key](const auto& waiting) { return waiting.first == key; });
        if (same != onAuthMethods.end()) onAuthMethods.erase(same);
        // A replaced action moves to the end of the queue, since the old entry is erased and the
        // new one appended.
        onAuthMethods.emplace_back(std::move(key), std::move(action));
    }
    // With the setting off the action stays queued but no attempt starts; it waits for a later
    // successful sign-in.
    if (!enabled()) return;
    if (trySilent) {
        Utils::DebugLog("GPSMgr: silent sign-in");
        plugin_->SignInSilently();
    } else {
        Utils::DebugLog("GPSMgr: sign-in");
        plugin_->SignInInteractive();
    }
}

void GPSMgr::authenticationSucceeded(const std::string& text) {
    Utils::DebugLog("authenticationSucceededEvent: " + text);
    // The actions run from a copy, so the loop does not depend on what they do to onAuthMethods.
    std::vector<std::pair<std::string, std::function<void()>>> waiting = onAuthMethods;
    try {
        for (auto& entry : waiting) entry.second();
    } catch (const std::exception& e) {
        // The list stays as it was: the reports are tried again at the next sign-in.
        std::string line = "GPSMgr: a waiting report failed: ";
        line += e.what();
        LogLine(LogLevel::Warning, line);
        return;
    }
    onAuthMethods.clear();
    setEnabled(true);
    queueGpsChanged();
}

void GPSMgr::authenticationFailed(const std::string& error) {
    Utils::DebugLog("authenticationFailedEvent: " + error);
    // A failed start-up attempt ends quietly and leaves the setting on. A failed silent attempt
    // clears trySilent first, so that authenticate picks the interactive one. After LogIn, with
    // tryLogon false: silent fails, interactive starts, and if that fails too the setting goes
    // off.
    if (tryLogon) {
        tryLogon = false;
    } else if (trySilent) {
        trySilent = false;
        authenticate({}, nullptr);
    } else {
        setEnabled(false);
    }
}

void GPSMgr::userSignedOut() {
    Utils::DebugLog("userSignedOut");
    setEnabled(false);
    queueGpsChanged();
}

void GPSMgr::LogIn() {
    trySilent = true;
    setEnabled(true);
    authenticate({}, nullptr);
}

void GPSMgr::LogOut() {
    plugin_->SignOut();
    setEnabled(false);
}

void GPSMgr::ShowAchievements() {
    trySilent = true;
    // The setting has to be on before authenticate, which otherwise queues the action without
    // signing in.
    setEnabled(true);
    if (IsLoggedIn()) {
        plugin_->ShowAchievements();
    } else {
        authenticate("show:achievements", [this] { plugin_->ShowAchievements(); });
    }
}

void GPSMgr::ShowLeaderboards() {
    trySilent = true;
    setEnabled(true);
    if (IsLoggedIn()) {
        plugin_->ShowLeaderboards();
    } else {
        authenticate("show:leaderboards", [this] { plugin_->ShowLeaderboards(); });
    }
}

void GPSMgr::SetAchievement(const std::string& id) {
    Utils::DebugLog("SetAchievement: %s", id);
    if (IsLoggedIn()) {
        plugin_->UnlockAchievement(id);
    } else {
        // Unlike the Show calls, a report leaves the setting alone, so a player who turned the
        // service off gets no sign-in attempt from it.
        authenticate("achievement:" + id, [this, id] { plugin_->UnlockAchievement(id); });
    }
}

void GPSMgr::SetLeaderboardScore(const std::string& id, int32_t score) {
    Utils::DebugLog("SetLeaderboardScore: %s, %d", id, score);
    if (IsLoggedIn()) {
        plugin_->SubmitScore(id, score, "");
    } else {
        authenticate("leaderboard:" + id, [this, id, score] { plugin_->SubmitScore(id, score, ""); });
    }
}

}  // namespace zb
