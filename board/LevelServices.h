// What the level board needs of the player's state, the server queue, the sound and the map: the active level, the
// try count, statistics, the end-of-level figures and the way back to the map. The scene entry hands the board the
// game's own; the default does nothing, so a board runs on its own in tests and tools.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/LevelDoneData.h"
#include "engine/base/Math.h"

namespace zb {

class LevelServices {
  public:
    virtual ~LevelServices() = default;

    virtual int32_t ActiveMapId() const { return 0; }
    virtual int32_t ActiveLevelId() const { return 0; }
    virtual void PlaySound(std::string_view /*name*/) {}
    // The player's level record gets one more try, the server its action, the statistics one more level played.
    virtual void CountTry(int32_t /*mapId*/, int32_t /*levelId*/) {}
    virtual void AddCollectedMatchables(int32_t /*count*/) {}
    virtual void AddEffectUsed() {}
    virtual void UpdateStats() {}
    // Fills tryNo, stars, crackers, bandAid and bandAidCollected of the record from the player's state.
    virtual void FillLevelDone(LevelDoneData& data) { data.stars = data.stars > 0 ? data.stars : 1; }
    // Back to the map with this level's start window open.
    virtual void ReturnToMapWithLevel(int32_t /*mapId*/, int32_t /*levelId*/) {}
    // The interface's virtual screen (a rocket flies as far as its larger side); the smallest one by default.
    virtual Vector2 VirtualScreenSize() const { return {1080, 1920}; }
};

}  // namespace zb
