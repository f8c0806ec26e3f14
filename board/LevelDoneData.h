// The record of a finished level that the level board hands the end-of-level window ("EndGameWindow", action
// "Show", as the event's obj).
#pragma once

#include <cstdint>

namespace zb {

struct LevelDoneData {
    int32_t mapId = 0;
    int32_t levelId = 0;
    int32_t tryNo = 0;
    int32_t score = 0;
    int32_t stars = 0;     // 0..3
    int32_t crackers = 0;  // won
    int32_t bandAid = 0;   // the star (1..3) at which the level's band aid shows; 0 for none
    bool bandAidCollected = false;
    int32_t powerups = 0;  // used in the level
};

}  // namespace zb
