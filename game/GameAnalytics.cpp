#include "game/GameAnalytics.h"

namespace zb {
namespace {

std::string num(int32_t v) {
    return std::to_string(v);
}

}  // namespace

GameAnalytics& GameAnalytics::Instance() {
    static GameAnalytics instance;
    return instance;
}

AdsStandIn& AdsStandIn::Instance() {
    static AdsStandIn instance;
    return instance;
}

// Power-up 3 on map 1, level 20 is recorded as PowerupUsed(3,1,20).
void GameAnalytics::PowerupUsed(int32_t powerupId, int32_t mapId, int32_t levelId) {
    Record("PowerupUsed(" + num(powerupId) + "," + num(mapId) + "," + num(levelId) + ")");
}

// cleared is written as a word; through num() it would come out as 1 or 0.
void GameAnalytics::LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNumber, bool cleared) {
    Record("LevelStarted(" + num(mapId) + "," + num(levelId) + "," + num(version) + "," + num(tryNumber) + "," +
           (cleared ? "true" : "false") + ")");
}

void GameAnalytics::LevelFailed(int32_t mapId, int32_t levelId, const std::string& reason, int32_t param,
                                int32_t version, int32_t tries, bool cleared) {
    Record("LevelFailed(" + num(mapId) + "," + num(levelId) + "," + reason + "," + num(param) + "," + num(version) +
           "," + num(tries) + "," + (cleared ? "true" : "false") + ")");
}

void GameAnalytics::CoinsSpent(const std::string& item, int32_t amount) {
    Record("CoinsSpent(" + item + "," + num(amount) + ")");
}

void GameAnalytics::PowerupBought(const std::string& internalName, int32_t mapId, int32_t gameId) {
    Record("PowerupBought(" + internalName + "," + num(mapId) + "," + num(gameId) + ")");
}

void GameAnalytics::CrackersBought(const std::string& referrer) {
    Record("CrackersBought(" + referrer + ")");
}

}  // namespace zb
