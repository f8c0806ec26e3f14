/*
 * Passes achievement progress and scores to the second store's plug-in, or queues them while the
 * player is signed out. The constructor connects three callbacks and initialises the service; two
 * of them keep isReady up to date and the third runs the queue on sign-in. A report that finds no
 * sign-in goes through authenticate, which needs isReady, stores the action under its key and
 * initialises the service again. Showing a screen does not use the queue: signed out, it opens the
 * sign-in page instead.
 */
#include "platform/GameCircleMgr.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"

namespace zb {
namespace {

std::unique_ptr<GameCircleMgr>& shared() {
    static std::unique_ptr<GameCircleMgr> mgr;
    return mgr;
}

}  // namespace

GameCircleMgr& GameCircleMgr::Instance() {
    if (!shared()) Install(nullptr);
    return *shared();
}

void GameCircleMgr::Install(std::unique_ptr<SecondStoreServices> plugin) {
    // The old manager detaches from its plug-in before the new one is built. References from
    // Instance() do not outlive this call.
    shared().reset();
    shared() = std::make_unique<GameCircleMgr>(std::move(plugin));
}

GameCircleMgr::GameCircleMgr(std::unique_ptr<SecondStoreServices> plugin)
    : plugin_(plugin ? std::move(plugin) : std::make_unique<SecondStoreServices>()) {
    Utils::DebugLog("Initializing GameCircleMgr");
    // All three callbacks are set before initService(), so an answer given during initialisation
    // already finds them.
    plugin_->serviceReady = [this] {
        Utils::DebugLog("GameCircle ready");
        isReady = true;
    };
    plugin_->serviceNotReady = [this](const std::string& error) {
        Utils::DebugLog("GameCircle not ready: " + error);
        isReady = false;
    };
    plugin_->signedInStateChanged = [this](bool signedIn) { onSignedInStateChanged(signedIn); };
    initService();
}

GameCircleMgr::~GameCircleMgr() {
    // The callbacks capture `this`, and the plug-in is destroyed after the queue, so they are
    // cleared before any member goes.
    plugin_->serviceReady = nullptr;
    plugin_->serviceNotReady = nullptr;
    plugin_->signedInStateChanged = nullptr;
}

void GameCircleMgr::initService() {
    plugin_->Init(true, true, false);
}

void GameCircleMgr::authenticate(std::string key, std::function<void()> action) {
    // isReady starts true, so reports are queued until the service says it is not ready; from then
    // on they are dropped here, before the queue is touched.
    if (!isReady) return;
    if (action) {
        auto same = std::find_if(onAuthMethods.begin(), onAuthMethods.end(),
                                 [&key](const auto& waiting) { return waiting.first == key; });
        if (same != onAuthMethods.end()) onAuthMethods.erase(same);
        onAuthMethods.emplace_back(std::move(key), std::move(action));
    }
    Utils::DebugLog("Authenticating GameCircleMgr...");
    initService();
}

void GameCircleMgr::onSignedInStateChanged(bool signedIn) {
    Utils::DebugLog("GameCircleMgr: onSignedInStateChanged %s", signedIn ? "true" : "false");
    // A sign-out leaves the queue as it is and sends no event.
    if (!signedIn) return;
    std::vector<std::pair<std::string, std::function<void()>>> waiting;
    // The queue is emptied before the actions run, so each one runs once, and a report queued by
    // an action stays for the next sign-in.
    waiting.swap(onAuthMethods);
    for (auto& entry : waiting) entry.second();
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::GPS, false, 0, 0));
}

bool GameCircleMgr::IsLoggedIn() const {
    const bool in = plugin_->IsSignedIn();
    Utils::DebugLog("IsLoggedIn: %s", in ? "true" : "false");
    return in;
}

void GameCircleMgr::LogIn() {
    ShowAchievements();
}

void GameCircleMgr::ShowAchievements() {
    if (plugin_->IsSignedIn()) {
        // Signed in, LogIn also ends here and opens the achievements overlay.
        plugin_->ShowAchievementsOverlay();
    } else {
        plugin_->ShowSignInPage();
    }
}

void GameCircleMgr::ShowLeaderboards() {
    if (plugin_->IsSignedIn()) {
        plugin_->ShowLeaderboardsOverlay();
    } else {
        plugin_->ShowSignInPage();
    }
}

float GameCircleMgr::Percent(int32_t current, int32_t max) {
    // Handled apart to avoid dividing by zero: 0 of 0 gives 100, -1 of 0 gives 0.
    if (max <= 0) return current >= max ? 100.0f : 0.0f;
    // The division is done in double, as whole numbers would cut 3 of 4 down to 0; here it gives
    // 75, and 12 of 10 is clamped to 100.
    const double percent = static_cast<double>(current) / static_cast<double>(max) * 100.0;
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

void GameCircleMgr::SetAchievementProgress(const std::string& ident, int32_t current, int32_t max) {
    // The percent is worked out now and captured by value, so a waiting report sends the progress
    // as it was at this call.
    const float percent = Percent(current, max);
    Utils::DebugLog("SetAchievementProgress: %s, %.2f", ident, percent);
    if (plugin_->IsSignedIn()) {
        plugin_->UpdateAchievementProgress(ident, percent, 0);
    } else {
        authenticate("achievement:" + ident,
                     [this, ident, percent] { plugin_->UpdateAchievementProgress(ident, percent, 0); });
    }
}

void GameCircleMgr::SetLeaderboardScore(const std::string& id, int32_t score) {
    Utils::DebugLog("SetLeaderboardScore: %s, %d", id, score);
    if (plugin_->IsSignedIn()) {
        plugin_->SubmitScore(id, score, 0);
    } else {
        // The prefix keeps a leaderboard and an achievement with the same id from replacing each
        // other in the queue.
        authenticate("leaderboard:" + id, [this, id, score] { plugin_->SubmitScore(id, score, 0); });
    }
}

}  // namespace zb
