// The behaviour of a conveyor belt's background tile: its picture is turned to the way the belt runs (the corner
// pictures already show their bend). `param` is the belt kind (CONVEYOR_*), `param2` the square's direction.
#pragma once

#include "board/BoardTileBehavior.h"

namespace zb {

class ConveyorBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    // The turn about z in degrees for a belt kind running in a table direction (DIRECTION_*).
    static float Rotation(int32_t kind, int32_t direction);
};

}  // namespace zb
