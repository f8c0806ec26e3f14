// The single shared component that owns the player's record for the whole run. (This holds the per-level
// results and the level selection rule; the rest of the manager joins with its users.)
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/GameData.h"

namespace zb {

class GameManager : public Component {
  public:
    static constexpr int32_t LEVEL_MAPPING_COEF = 100000;

    // Made on first use on an object "GameManager" of its own that survives scene loads.
    static GameManager* Instance();

    // The stored result of a level; asking for a level never played stores an empty result and hands out a copy.
    std::shared_ptr<LevelData> GetLevel(int32_t mapId, int32_t levelId);
    bool IsLevelCompleted(int32_t mapId, int32_t levelId);
    void UpdateLevel(std::shared_ptr<LevelData> newInfo);
    // Whether the map lets the player select the level: it exists and its predecessor is none or completed.
    bool CanLevelBeUpdated(int32_t mapId, int32_t levelId);

    static int64_t getLevelMappingIndex(int32_t mapId, int32_t levelId) {
        return static_cast<int64_t>(mapId) * LEVEL_MAPPING_COEF + levelId;
    }

    GameData data;
    bool shouldCommit = false;

  private:
    void EnsureLevelMapping();

    static inline Handle<GameManager> instance_;
};

}  // namespace zb
