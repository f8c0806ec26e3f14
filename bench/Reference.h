// What the benchmarks measure themselves against and how: a plain pass over the same bytes, the best of several
// timed passes, the calling thread's processor clock, percentiles of frame times, and the "ratio" counter every
// benchmark with a reference sets. The machines are shared and loaded, so a wall clock reads the scheduler as much
// as the code: figures are thread processor time, and a reference is measured in the same run, interleaved with
// the code it is set beside.
//
// "ratio" is ours over the reference's speed: the reference's time over ours, so above 1 is faster than the
// reference and below 1 slower.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// Processor seconds the calling thread has run: the time a loaded machine made it wait for a core is not in it.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds of every thread of the process (a renderer's own threads included).
inline double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The nearest-rank percentile `p` (0..100) of `values`; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const size_t k = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// Our time beside the reference's, per call, in thread seconds.
struct Paired {
    double ours = 0;
    double reference = 0;
    double Ratio() const { return ours > 0 ? reference / ours : 0; }
};

// Thread seconds of one block of `n` calls of `f`.
template <class F>
double BlockSeconds(F& f, int64_t n) {
    const double start = ThreadSeconds();
    for (int64_t i = 0; i < n; ++i) f();
    return ThreadSeconds() - start;
}

// Calls of `f` that take about `seconds`.
template <class F>
int64_t CallsFor(F& f, double seconds) {
    int64_t n = 1;
    for (;;) {
        const double took = BlockSeconds(f, n);
        if (took >= seconds / 8 || n >= (int64_t{1} << 26))
            return std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(n) * seconds / std::max(took, 1e-9)));
        n *= 8;
    }
}

// Per-call thread seconds of `ours` and of `reference`, each the fastest of `rounds` blocks of about `blockSeconds`;
// the blocks alternate, so that both meet the same machine. A block of the slower one holds at least one call.
template <class A, class B>
Paired PairedPerCall(A&& ours, B&& reference, int rounds = 7, double blockSeconds = 4e-3) {
    const int64_t nOurs = CallsFor(ours, blockSeconds);
    const int64_t nRef = CallsFor(reference, blockSeconds);
    Paired best{1e30, 1e30};
    for (int r = 0; r < rounds; ++r) {
        best.ours = std::min(best.ours, BlockSeconds(ours, nOurs) / static_cast<double>(nOurs));
        best.reference = std::min(best.reference, BlockSeconds(reference, nRef) / static_cast<double>(nRef));
    }
    return best;
}

// The counters of a pair: "us" and "ref_us" per call (thread time), and "ratio".
inline void ReportPair(benchmark::State& state, const Paired& p) {
    state.counters["us"] = p.ours * 1e6;
    state.counters["ref_us"] = p.reference * 1e6;
    state.counters["ratio"] = p.Ratio();
}

}  // namespace zb::bench
