/*
 * Records each achievement or leaderboard report, then passes it on to one of two store managers
 * chosen by androidVersion. The tables are loaded by the first report unless init or SetMappings
 * ran before it, and a debug build stops after that load. An achievement key without an entry in
 * its table reaches neither store.
 */
#include "platform/AchievementsMgr.h"

#include "core/Sprintf.h"
#include "platform/GPSMgr.h"
#include "platform/GameCircleMgr.h"

namespace zb {
namespace {

// The second store's edition of the build.
constexpr int32_t kAndroidVersionAmazon = 1;

}  // namespace

AchievementsMgr& AchievementsMgr::Instance() {
    static AchievementsMgr instance;
    return instance;
}

void AchievementsMgr::init(int32_t edition) {
    AchievementsMapping::Tables tables = AchievementsMapping::GetMappings(edition);
    achievementMapping = std::move(tables.first);
    leaderboardMapping = std::move(tables.second);
    iosPrefix = AchievementsMapping::GetIosPrefix(edition);
    initialized_ = true;
}

// Sets initialized_, so the next report does not load the edition's tables over these; iosPrefix
// keeps its value.
void AchievementsMgr::SetMappings(AchievementsMapping::Tables tables) {
    achievementMapping = std::move(tables.first);
    leaderboardMapping = std::move(tables.second);
    initialized_ = true;
}

// gameId is read at the first report, so it has to be set before that; a later change needs an
// explicit init.
void AchievementsMgr::ensureInit() {
    if (!initialized_) init(gameId);
}

void AchievementsMgr::SetAchievementProgress(std::string_view ident, int32_t current, int32_t max) {
    std::string call = "SetAchievementProgress(";
    call += ident;
    call += Sprintf::s(",%d,%d)", current, max);
    Record(std::move(call));
    ensureInit();
    if (isDebug) return;
    const auto mapped = achievementMapping.find(ident);
    if (mapped == achievementMapping.end()) return;
    // This store gets the game's key and the raw progress. The other gets its own id and only a
    // finished achievement: 4 of 5 sends nothing, 5 of 5 unlocks.
    if (androidVersion == kAndroidVersionAmazon) {
        GameCircleMgr::Instance().SetAchievementProgress(std::string(ident), current, max);
    } else if (current >= max) {
        GPSMgr::Instance().SetAchievement(mapped->second);
    }
}

void AchievementsMgr::SetLeaderboardScore(std::string_view leaderboardId, int32_t score) {
    std::string call = "SetLeaderboardScore(";
    call += leaderboardId;
    call += Sprintf::s(",%d)", score);
    Record(std::move(call));
    ensureInit();
    if (isDebug) return;
    if (androidVersion == kAndroidVersionAmazon) {
        // The second store's leaderboards go by the game's own key.
        if (achievementMapping.empty() && leaderboardMapping.empty()) return;
        GameCircleMgr::Instance().SetLeaderboardScore(std::string(leaderboardId), score);
        return;
    }
    const auto mapped = leaderboardMapping.find(leaderboardId);
    if (mapped != leaderboardMapping.end()) GPSMgr::Instance().SetLeaderboardScore(mapped->second, score);
}

}  // namespace zb
