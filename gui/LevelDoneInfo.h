// What the tutorials know of the end-of-level window ("EndGameWindow", built with the level as played): the record
// of the won level it shows and where its content sits. The window names the same record
// `EndGameWindow::LevelDoneInfo`.
#pragma once

#include <cstdint>

namespace zb {

// What the board reports of a won level (the window command's object; the board's own `LevelDoneData` is taken
// too, field by field).
struct LevelDoneInfo {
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

// The end-of-level window's name, as commands address it.
inline constexpr const char* kEndGameWindowName = "EndGameWindow";

// The end-of-level window's content offset: 110 with the social login on, else 0 (`EndGameWindow::GetContOffset`).
int32_t EndGameContOffset();

}  // namespace zb
