// The player's record. (This holds the per-level results; the rest of the record joins with its users.)
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zb {

// One level's result.
struct LevelData {
    int32_t id = 0;  // the level id
    int32_t mapId = 0;
    int32_t stars = 0;
    int32_t score = 0;
    int32_t tries = 0;
};

class GameData {
  public:
    // Map id -> the results of its levels.
    std::map<int32_t, std::vector<std::shared_ptr<LevelData>>> maps;
    // Level index (map id x 100000 + level id) -> the stored result; built on first use, never written.
    std::optional<std::unordered_map<int64_t, std::shared_ptr<LevelData>>> levelMapping;
};

}  // namespace zb
