// The game's achievement and leaderboard keys, and the store service's id of each for an edition. The ids are the
// deployment's (the text resource "store_ids", never the source): {"<edition>": {"achievements": {key: id},
// "leaderboards": {key: id}}}. An edition without ids, or any edition other than 1 to 3, maps nothing, so nothing is
// reported.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zb {

class AchievementsMapping {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::pair<Table, Table>;  // achievements, leaderboards

    static constexpr std::array<std::string_view, 17> kAchievementKeys = {
        "level_2",     "level_5",      "level_10",       "level_50",        "level_100",       "powerups_5",
        "powerups_25", "powerups_100", "boosters_5",     "boosters_25",     "boosters_100",    "effects_10",
        "effects_100", "effects_1000", "matchables_100", "matchables_1000", "matchables_10000"};
    static constexpr std::array<std::string_view, 2> kLeaderboardKeys = {"leaderboard_level", "leaderboard_score"};

    // The edition's tables from the deployment's ids text. Members that are not one of the keys, ids that are not
    // non-empty texts and a text that does not read are logged and left out.
    static Tables GetMappings(int32_t gameId, std::string_view idsText);
    // The same from the resource "store_ids".
    static Tables GetMappings(int32_t gameId);
    static std::string GetIosPrefix(int32_t gameId);
    // Every key mapped to itself: the local stand-in's tables, which need no deployment.
    static Tables LocalMappings();
};

}  // namespace zb
