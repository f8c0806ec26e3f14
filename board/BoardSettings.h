// The motion and timing constants of one board, shared by reference by every part of the board. The member
// initialisers are the values of a new record; the scene's set-up (or a test) gives the played values.
#pragma once

#include <cstdint>

namespace zb {

struct BoardSettings {
    float TILE_SIZE = 0;
    float TILE_ACCELERATION = 10000;
    float TILE_MAX_SPEED = 1000;
    float TILE_SPEED_SELECTION_MOVE = 1200;
    float TILE_REMOVE_DELAY = 0.05f;
    float TILES_REMOVE_DELAY_AFTER = 0.4f;
    float MOVE_SIDE_PROBABILITY = 0.333f;
    float SCALE = 1;
    bool DISABLE_CONVEYOR_BACKGROUND_MOVEMENT = false;
    int32_t EMPTY_TILE_ID = -1;
    int32_t NULL_TILE_ID = -2;

    // The values the board scene plays with (the scale is computed by the scene from the screen).
    static BoardSettings Played() {
        BoardSettings s;
        s.TILE_SIZE = 110;
        s.TILE_MAX_SPEED = 1500;
        s.DISABLE_CONVEYOR_BACKGROUND_MOVEMENT = true;
        s.EMPTY_TILE_ID = 0;
        s.NULL_TILE_ID = 2;
        return s;
    }
};

}  // namespace zb
