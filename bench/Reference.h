// What the table benchmarks measure themselves against: a plain pass over the same bytes, and the best of several
// timed passes (the machines are shared, so the fastest pass is the least disturbed one).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace zb::bench {

// FNV-1a over the bytes, folded into `h`: one read of each byte, as cheap as reading them can be.
inline uint64_t Checksum(const std::vector<uint8_t>& bytes, uint64_t h = 1469598103934665603ull) {
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Seconds of the fastest of `passes` single passes of `f`; `after` runs untimed after each pass.
template <class F, class G>
double BestPassSeconds(int passes, F&& f, G&& after) {
    double best = 1e30;
    for (int pass = 0; pass < passes; ++pass) {
        auto start = std::chrono::steady_clock::now();
        f();
        std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        best = std::min(best, d.count());
        after();
    }
    return best;
}

}  // namespace zb::bench
