/*
 * Turns the game's requests and events into lines of text handed to `Record`, and carries out
 * those that need more than a record. One shared services object receives the calls; it is built
 * on first use and can be replaced. Synchronizing and sending actions go through a separately held
 * server link, and an action with no link handler goes to `ActionQueue` instead. Rewarded videos,
 * social login, attribution and the board's start values also have effects here, while the play
 * and shop reports only leave their line.
 */
#include "game/GameFlowServices.h"

#include "core/Sprintf.h"
#include "core/ThreadsafeTimer.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "platform/MarketingPlugins.h"
#include "platform/SocialLoginPlugin.h"

namespace zb {
namespace {

std::unique_ptr<GameFlowServices>& shared() {
    static std::unique_ptr<GameFlowServices> services;
    return services;
}

// Kept apart from the services object, so handlers linked before an `Install` still apply to the
// object installed after it.
GameFlowServices::ServerLink& serverLink() {
    static GameFlowServices::ServerLink link;
    return link;
}

}  // namespace

GameFlowServices& GameFlowServices::Instance() {
    auto& s = shared();
    if (!s) s = std::make_unique<GameFlowServices>();
    return *s;
}

// Replacing the object destroys the previous one, so a reference obtained earlier from
// `Instance()` must not be kept across this call. Null installs a plain `GameFlowServices`.
void GameFlowServices::Install(std::unique_ptr<GameFlowServices> services) {
    shared() = services ? std::move(services) : std::make_unique<GameFlowServices>();
}

void GameFlowServices::LinkServer(ServerLink link) {
    serverLink() = std::move(link);
}

// Without a linked handler the request is recorded and nothing else happens.
void GameFlowServices::Synchronize() {
    Record("Synchronize()");
    if (serverLink().synchronize) serverLink().synchronize();
}

void GameFlowServices::SendAction(std::shared_ptr<ActionData> action) {
    if (!action) return;
    // The text is built first because both routes below move the action away. A null action
    // returns earlier and leaves no line.
    Record(Sprintf::s("SendAction(%d,%d,%d,%d,%d)", action->action, action->intParam1, action->intParam2,
                      action->intParam3, action->intParam4));
    if (serverLink().sendAction) {
        serverLink().sendAction(std::move(action));
        // The linked handler takes over the action completely; falling through would queue a
        // pointer that has already been moved from.
        return;
    }
    ActionQueue::QueueAction(std::move(action));
}

void GameFlowServices::LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNo, bool cleared) {
    Record(Sprintf::s("LevelStarted(%d,%d,%d,%d,%s)", mapId, levelId, version, tryNo, cleared ? "true" : "false"));
}

void GameFlowServices::LevelFailed(int32_t mapId, int32_t levelId, std::string_view reason, int32_t value,
                                   int32_t version, int32_t tryNo, bool cleared) {
    Record(Sprintf::s("LevelFailed(%d,%d,%s,%d,%d,%d,%s)", mapId, levelId, std::string(reason), value, version, tryNo,
                      cleared ? "true" : "false"));
}

void GameFlowServices::LevelDone(const Texts& table) {
    std::string call = "LevelDone(";
    // The comma goes before every pair but the first: (a,1) and (b,2) give "LevelDone(a=1,b=2)",
    // and an empty table gives "LevelDone()".
    for (size_t i = 0; i < table.size(); ++i) call += (i ? "," : "") + table[i].first + "=" + table[i].second;
    Record(call + ")");
}

void GameFlowServices::CoinsSpent(std::string_view item, int32_t amount) {
    Record(Sprintf::s("CoinsSpent(%s,%d)", std::string(item), amount));
}

void GameFlowServices::AccessoryBought(int32_t petId, int32_t accessoryId, std::string_view name) {
    Record(Sprintf::s("AccessoryBought(%d,%d,%s)", petId, accessoryId, std::string(name)));
}

void GameFlowServices::PowerupUsed(int32_t powerupId, int32_t mapId, int32_t levelId) {
    Record(Sprintf::s("PowerupUsed(%d,%d,%d)", powerupId, mapId, levelId));
}

void GameFlowServices::PowerupBought(std::string_view internalName, int32_t mapId, int32_t levelId) {
    Record(Sprintf::s("PowerupBought(%s,%d,%d)", std::string(internalName), mapId, levelId));
}

void GameFlowServices::CrackersBought(std::string_view referrer) {
    Record(Sprintf::s("CrackersBought(%s)", std::string(referrer)));
}

void GameFlowServices::Nop() {
    Record("Nop()");
}

void GameFlowServices::Loaded(std::string_view name, int32_t seconds) {
    Record(Sprintf::s("Loaded(%s,%d)", std::string(name), seconds));
}

void GameFlowServices::InitRewardedVideo() {
    Record("InitRewardedVideo()");
}

bool GameFlowServices::ShowRewardedVideo(std::function<void(bool)> done, bool isGameEnd) {
    Record(Sprintf::s("ShowRewardedVideo(%s)", isGameEnd ? "true" : "false"));
    // When no video is available, `done` is never called: the false result is the caller's only
    // answer. The initialization requested here can serve a later attempt.
    if (!IsRewardedVideoAvailable()) {
        InitRewardedVideo();
        return false;
    }
    // Read now and captured by value, so changing `videoMode` while the video runs doesn't alter
    // this showing's result. `done` gets true only if the mode was `Complete` and the video ran to
    // its end.
    const bool watched = videoMode == VideoMode::Complete;
    std::function<void(bool)> finished = [done = std::move(done), watched](bool toTheEnd) {
        if (done) done(watched && toTheEnd);
    };
    if (videoScreen) {
        videoScreen(kVideoSeconds, std::move(finished));
    } else if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance()) {
        // The timer can't be interrupted by the player as a screen might be, so it reports a full
        // run and the outcome depends on `watched` alone.
        timer->Later(kVideoSeconds, Callback([finished = std::move(finished)] { finished(true); }));
    }
    return true;
}

void GameFlowServices::WheelShown(std::string_view referrer) {
    Record(Sprintf::s("WheelShown(ref=%s)", std::string(referrer)));
}

void GameFlowServices::WheelSpin(std::string_view referrer) {
    Record(Sprintf::s("WheelSpin(ref=%s)", std::string(referrer)));
}

void GameFlowServices::ShowVideoAd() {
    Record("ShowVideoAd()");
}

bool GameFlowServices::IsFacebookEnabled() const {
    // The game manager is asked only once the login session is valid; both must agree.
    return SocialLoginPlugin::Instance().IsSessionValid() && GameManager::Instance()->IsFacebookValid();
}

void GameFlowServices::InitSocial() {
    SocialLoginPlugin::Instance().Init();
    SocialPlugin& social = SocialPlugin::Instance();
    social.Init();
    social.LogAppEvent(SocialPlugin::kActivateAppEvent);
    Record("InitSocial(fb_mobile_activate_app)");
}

void GameFlowServices::InitAttribution(const std::string& key, const std::string& appId) {
    // Without a key there is nothing to start: the plug-in is left alone.
    attributionStarted = !key.empty();
    // Key and app id are set before `Init()`, so the plug-in starts with both in place. The line
    // recorded below tells only whether an app id was given and leaves the key out.
    if (attributionStarted) {
        AttributionPlugin& attribution = AttributionPlugin::Instance();
        attribution.SetKey(key);
        attribution.SetAppId(appId);
        attribution.Init();
    }
    Record("InitAttribution(app id " + std::string(appId.empty() ? "unset" : "set") + ")");
}

void GameFlowServices::SetBoardStart(std::shared_ptr<Constants::Level> level, int32_t currentTry,
                                     std::vector<int32_t> boosters) {
    // Must come before the moves below, which empty `level` and `boosters`. A null level is
    // recorded as id 0 and still stored, replacing the previous board's level.
    Record(Sprintf::s("SetBoardStart(%d,%d,%d)", level ? level->id : 0, currentTry,
                      static_cast<int32_t>(boosters.size())));
    LevelStartValues::LEVEL_SET = GameUtils::ReadableTable(&Constants::getLEVEL_SET);
    LevelStartValues::LEVEL = std::move(level);
    LevelStartValues::CURRENT_TRY = currentTry;
    LevelStartValues::BOOSTERS = std::move(boosters);
}

}  // namespace zb
