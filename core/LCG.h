// A linear congruential generator whose whole state is one 32-bit value, so a roll sequence can be stored and resumed.
#pragma once

#include <cstdint>

namespace zb {

class LCG {
  public:
    static constexpr int32_t MASK = 2147483647;

    explicit LCG(int32_t state) : state(state) {}

    // Advances the state and returns it (0 .. 2147483647).
    int32_t NextInt();
    // Advances the state and returns a percentage (0 .. 99).
    int32_t NextInt100();
    // The state to store and later hand back to the constructor.
    int32_t GetState() const { return state; }

  private:
    void Step();

    int32_t state;
};

}  // namespace zb
