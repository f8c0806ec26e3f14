// A level's goals: the goal type and, per goal, the tile id (and param) to count, what is left and the total.
#pragma once

#include <cstdint>
#include <vector>

namespace zb {

class BoardTile;

class BoardGoals {
  public:
    struct GoalItem {
        int32_t id = 0;
        int32_t type = 0;  // 0: any param of the id; else the tile's param must equal it
        int32_t left = 0;
        int32_t max = 0;
        bool allOnScreen = false;
        int32_t initialOnScreenValue = 0;

        int32_t done() const { return max - left; }
        bool Contains(const BoardTile& tile) const;
    };

    int32_t type = 0;
    std::vector<GoalItem> goals;
};

}  // namespace zb
