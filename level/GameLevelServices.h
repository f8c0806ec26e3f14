// The level board's services from the game itself: the active level, the player's record and statistics, the
// server's action queue, the sound bank and the way back to the map.
#pragma once

#include "board/LevelServices.h"

namespace zb {

class GameLevelServices : public LevelServices {
  public:
    int32_t ActiveMapId() const override;
    int32_t ActiveLevelId() const override;
    void PlaySound(std::string_view name) override;
    void CountTry(int32_t mapId, int32_t levelId) override;
    void AddCollectedMatchables(int32_t count) override;
    void AddEffectUsed() override;
    void UpdateStats() override;
    void FillLevelDone(LevelDoneData& data) override;
    void ReturnToMapWithLevel(int32_t mapId, int32_t levelId) override;
    // The interface's virtual screen: taller than the design screen on a tall phone.
    Vector2 VirtualScreenSize() const override;
};

}  // namespace zb
