// What the tutorials know of the end-of-level window ("EndGameWindow", built with the level as played): the record
// of the won level it shows, which is the board's own (`EndGameWindow::LevelDoneInfo` names the same record), and
// where its content sits.
#pragma once

#include <cstdint>

#include "board/LevelDoneData.h"

namespace zb {

using LevelDoneInfo = LevelDoneData;

// The end-of-level window's name, as commands address it.
inline constexpr const char* kEndGameWindowName = "EndGameWindow";

// The end-of-level window's content offset: 110 with the social login on, else 0 (`EndGameWindow::GetContOffset`).
int32_t EndGameContOffset();

}  // namespace zb
