// The board's goal list as the level's interface shows it: the goal type and, per goal, the tile id, the tile's
// parameter filter, what is left and the amount wanted. The board hands its goal list to the interface in this
// form; the transition's preview reads it from the level's table before the board exists.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardGoals.h"
#include "config/GoalParam.h"
#include "config/Level.h"

namespace zb {

struct UIGoals {
    struct Item {
        int32_t id = 0;
        int32_t type = 0;
        int32_t left = 0;
        int32_t max = 0;
    };
    int32_t type = 0;
    std::vector<Item> goals;

    // The goals of a level as its import makes them: one item per goal parameter, left = max = the wanted amount.
    static UIGoals FromLevel(const Constants::Level& level) {
        UIGoals g;
        g.type = level.goalType;
        if (level.goalParams)
            for (const auto& p : *level.goalParams)
                if (p) g.goals.push_back({p->id, p->type, p->param, p->param});
        return g;
    }
    // The board's own list, as it stands.
    static UIGoals FromBoard(const BoardGoals& board) {
        UIGoals g;
        g.type = board.type;
        for (const BoardGoals::GoalItem& i : board.goals) g.goals.push_back({i.id, i.type, i.left, i.max});
        return g;
    }
};

}  // namespace zb
