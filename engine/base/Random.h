// The one shared, seedable pseudo-random generator of the whole game (the platform's generator).
#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace zb {

class Random {
  public:
    // Re-seeds the shared generator; a seed given at start-up makes a whole run reproducible.
    static void InitState(uint32_t seed);
    // Integer draw on [min, max); min when the range is empty.
    static int32_t Range(int32_t min, int32_t max);
    // Float draw on [min, max], both ends included.
    static float Range(float min, float max);
    // Float on [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    // Raw 32 bits, for engine code that needs its own derived streams.
    static uint32_t NextUInt();
};

}  // namespace zb
