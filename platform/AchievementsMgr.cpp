#include "platform/AchievementsMgr.h"

#include <string>

namespace zb {

AchievementsMgr& AchievementsMgr::Instance() {
    static AchievementsMgr instance;
    return instance;
}

void AchievementsMgr::SetAchievementProgress(std::string_view id, int32_t value, int32_t target) {
    Record("SetAchievementProgress(" + std::string(id) + "," + std::to_string(value) + "," + std::to_string(target) +
           ")");
}

void AchievementsMgr::SetLeaderboardScore(std::string_view id, int32_t value) {
    Record("SetLeaderboardScore(" + std::string(id) + "," + std::to_string(value) + ")");
}

}  // namespace zb
