// Whether a level's goals can ever count down to nothing, read from its record before any board is built: a goal
// on a kind that never leaves the board, or on more tiles than the board holds and the level releases, would leave
// the player a level that cannot be won. The content check refuses such a level by its number.
#pragma once

#include <string>
#include <vector>

#include "config/Level.h"

namespace zb {

class GoalCountCheck {
  public:
    // One line per goal that cannot reach 0 ("level 7: goal crate 12: ..."); empty when every goal can.
    static std::vector<std::string> Problems(const Constants::Level& level);
};

}  // namespace zb
