// The 32-bit Mersenne Twister (MT19937) with the original 1998 seeding, for reproducible integers in a range.
// Not interchangeable with std::mt19937, which seeds differently.
#pragma once

#include <cstdint>
#include <vector>

namespace zb {

class MersenneTwister {
  public:
    static constexpr int32_t N = 624;
    static constexpr int32_t M = 397;
    static constexpr uint64_t MATRIX_A = 0x9908B0DFull;
    static constexpr uint64_t UPPER_MASK = 0x80000000ull;
    static constexpr uint64_t LOWER_MASK = 0x7FFFFFFFull;
    static constexpr uint64_t DEFAULT_SEED = 4357;
    static constexpr uint64_t TEMPERING_MASK_B = 0x9D2C5680ull;
    static constexpr uint64_t TEMPERING_MASK_C = 0xEFC60000ull;

    MersenneTwister();
    // Seeds with the seed's two's-complement bit pattern (-1 seeds as 0xFFFFFFFF).
    explicit MersenneTwister(int32_t seed);

    // lo + |r mod (hi - lo)| with r the next output read as signed; lo when hi <= lo.
    int32_t RandomRange(int32_t lo, int32_t hi);

  private:
    void seedMT(uint64_t seed);
    uint64_t RandomInt();

    static uint64_t TEMPERING_SHIFT_U(uint64_t y) { return y >> 11; }
    static uint64_t TEMPERING_SHIFT_S(uint64_t y) { return y << 7; }
    static uint64_t TEMPERING_SHIFT_T(uint64_t y) { return y << 15; }
    static uint64_t TEMPERING_SHIFT_L(uint64_t y) { return y >> 18; }

    std::vector<uint64_t> mt;
    int32_t mti = N + 1;
};

}  // namespace zb
