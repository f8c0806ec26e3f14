#include "game/GameManager.h"

#include "config/Constants.h"
#include "config/Level.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"
#include "game/GameUtils.h"

namespace zb {

GameManager* GameManager::Instance() {
    return ManagerInstance(instance_, "GameManager", {.survivesSceneLoad = true});
}

void GameManager::EnsureLevelMapping() {
    if (data.levelMapping) return;
    auto& mapping = data.levelMapping.emplace();
    for (auto& [id, results] : data.maps) {
        for (auto& result : results) {
            if (!result) continue;
            result->mapId = id;
            mapping[getLevelMappingIndex(id, result->id)] = result;
        }
    }
}

std::shared_ptr<LevelData> GameManager::GetLevel(int32_t mapId, int32_t levelId) {
    auto& list = data.maps[mapId];
    EnsureLevelMapping();
    const int64_t index = getLevelMappingIndex(mapId, levelId);
    if (auto it = data.levelMapping->find(index); it != data.levelMapping->end()) return it->second;
    auto created = std::make_shared<LevelData>();
    created->id = levelId;
    created->mapId = mapId;
    list.push_back(created);
    (*data.levelMapping)[index] = created;
    shouldCommit = true;
    return std::make_shared<LevelData>(*created);
}

bool GameManager::IsLevelCompleted(int32_t mapId, int32_t levelId) {
    return GetLevel(mapId, levelId)->stars > Constants::MIN_STARS;
}

void GameManager::UpdateLevel(std::shared_ptr<LevelData> newInfo) {
    if (!newInfo) return;
    auto& list = data.maps[newInfo->mapId];
    std::shared_ptr<LevelData> stored;
    for (auto& result : list) {
        if (result && result->id == newInfo->id) {
            result->id = newInfo->id;
            result->stars = newInfo->stars;
            result->score = newInfo->score;
            result->tries = newInfo->tries;
            stored = result;
            break;
        }
    }
    if (!stored) {
        list.push_back(newInfo);
        stored = newInfo;
    }
    EnsureLevelMapping();
    (*data.levelMapping)[getLevelMappingIndex(stored->mapId, stored->id)] = stored;
    shouldCommit = true;
}

bool GameManager::CanLevelBeUpdated(int32_t mapId, int32_t levelId) {
    auto level = GameUtils::GetLevel(mapId, levelId);
    if (!level) return false;
    if (level->previousLevelId == Constants::LEVEL_NONE) return true;
    return IsLevelCompleted(mapId, level->previousLevelId);
}

}  // namespace zb
