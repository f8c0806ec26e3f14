/*
 * Keeps one generator state for the whole process, created on first use, and builds the integer,
 * float, sphere and circle draws on it. InitState spreads a seed over the state through splitmix,
 * and NextUInt advances it. Because the draws share that state, adding or removing one shifts the
 * results of those after it.
 */
#include "engine/base/Random.h"

#include <cmath>

namespace zb {
namespace {

// xoshiro128** : small state, good quality, and identical on every platform we build for.
struct State {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};

State& state() {
    static State st;
    return st;
}

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    State& st = state();
    for (auto& v : st.s) v = splitmix(x);
    // An all-zero state would stay zero for ever, and every draw with it.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t* s = state().s;
    const uint32_t result = rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw by taking the high half of a 64-bit product, so r stays below span: span 10
    // and draw 0x80000000 give 5.
    const uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int32_t>(min + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, which fixes which draw becomes x, y and z. Rejected
        // points cost three more draws.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

}  // namespace zb
