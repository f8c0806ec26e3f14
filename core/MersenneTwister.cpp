/*
 * Draws integers from a table of N words that is refilled in place once used up, each word being
 * tempered on its way out; seeding marks the table as used up, so the first draw refills it.
 */
#include "core/MersenneTwister.h"

#include <cstdlib>

namespace zb {

namespace {
constexpr uint64_t kWord = 0xFFFFFFFFull;
}

MersenneTwister::MersenneTwister() {
    seedMT(DEFAULT_SEED);
}

MersenneTwister::MersenneTwister(int32_t seed) {
    seedMT(static_cast<uint32_t>(seed));
}

void MersenneTwister::seedMT(uint64_t seed) {
    mt.assign(N, 0);
    mt[0] = seed & kWord;
    for (int32_t i = 1; i < N; ++i) mt[i] = (69069ull * mt[i - 1]) & kWord;
    mti = N;
}

uint64_t MersenneTwister::RandomInt() {
    if (mti >= N) {
        for (int32_t k = 0; k < N; ++k) {
            const uint64_t y = (mt[k] & UPPER_MASK) | (mt[(k + 1) % N] & LOWER_MASK);
            // The order of k matters: from k = 227 on, (k + M) % N wraps to words this pass has
            // already replaced.
            mt[k] = mt[(k + M) % N] ^ (y >> 1) ^ ((y & 1u) != 0 ? MATRIX_A : 0);
        }
        mti = 0;
    }
    uint64_t y = mt[mti++];
    y ^= TEMPERING_SHIFT_U(y);
    y ^= TEMPERING_SHIFT_S(y) & TEMPERING_MASK_B;
    y ^= TEMPERING_SHIFT_T(y) & TEMPERING_MASK_C;
    y ^= TEMPERING_SHIFT_L(y);
    return y & kWord;
}

int32_t MersenneTwister::RandomRange(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    const int64_t r = static_cast<int32_t>(static_cast<uint32_t>(RandomInt()));
    // The span is taken in 64 bits so that a range wider than 2^31 - 1 neither overflows nor leaves lo .. hi - 1.
    const int64_t span = static_cast<int64_t>(hi) - lo;
    // The remainder takes the sign of r, hence the absolute value: for lo 10, hi 15 and r -7 it is
    // -2, giving 12.
    return static_cast<int32_t>(lo + std::llabs(r % span));
}

}  // namespace zb
