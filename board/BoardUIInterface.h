// What the level board asks of the board's interface (moves, score, goals, power-ups). The interface component at
// "/GUI/BoardUI" implements it; with none there the board runs on without one (a collect goal then counts down at
// once, with no flight). It listens on the bus like the game's other interface components, so it leaves the bus when
// destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardGoals.h"
#include "core/SafeEventListener.h"

namespace zb {

class BoardTileInitializer;
class GameObject;

class BoardUIInterface : public SafeEventListener {
  public:
    static constexpr const char* kPath = "/GUI/BoardUI";

    virtual void Init(const BoardGoals& goals, BoardTileInitializer* tileInitializer,
                      const std::vector<int32_t>& starScores) = 0;
    virtual void SetMoves(int32_t moves) = 0;
    virtual void SetScore(int32_t score) = 0;
    virtual void SetGoalValue(const BoardGoals::GoalItem& goal) = 0;
    // The scene object of the goal icon for a tile id and param, or null.
    virtual GameObject* GetGoalPosition(int32_t id, int32_t param) = 0;
    virtual void DeactivatePowerup() = 0;
    virtual void DecrementPowerup() = 0;
};

}  // namespace zb
