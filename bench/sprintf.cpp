// Sprintf::s against C's snprintf for the formats the game uses most: %d, %s, %.2f, %05d and a mixed line.
// Each benchmark times Sprintf::s and reports "ratio": snprintf's time over ours for the same format and values
// (above 1 is faster), measured side by side after the timed loop in thread processor time, in alternating rounds,
// so that a loaded machine's waits and swings fall on both alike.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "bench/Reference.h"
#include "core/Sprintf.h"

namespace {

using zb::bench::ThreadSeconds;

// Thread seconds per call of one round of `run`.
double SecondsPerCall(const std::function<void()>& run) {
    constexpr int Calls = 20000;
    const double start = ThreadSeconds();
    for (int i = 0; i < Calls; ++i) run();
    return (ThreadSeconds() - start) / Calls;
}

// Times `ours` in the benchmark loop; snprintf's form of the same line is the reference.
void Run(benchmark::State& state, const std::function<std::string()>& ours, const std::function<int(char*)>& c) {
    for (auto _ : state) benchmark::DoNotOptimize(ours());
    char buffer[256];
    double tOurs = 1e30, tC = 1e30;
    for (int round = 0; round < 7; ++round) {
        tOurs = std::min(tOurs, SecondsPerCall([&] { benchmark::DoNotOptimize(ours()); }));
        // A std::string is built from the C result as well, since callers of both want one.
        tC = std::min(tC, SecondsPerCall([&] {
                          const int n = c(buffer);
                          benchmark::DoNotOptimize(std::string(buffer, static_cast<size_t>(n)));
                      }));
    }
    state.counters["ratio"] = tC / tOurs;
}

int value = 12345;
double price = 3.14159;
std::string name = "Whiskers";

void BM_Sprintf_d(benchmark::State& state) {
    Run(
        state, [] { return zb::Sprintf::s("%d", value); }, [](char* b) { return std::snprintf(b, 256, "%d", value); });
}

void BM_Sprintf_s(benchmark::State& state) {
    Run(
        state, [] { return zb::Sprintf::s("Hello %s!", name); },
        [](char* b) { return std::snprintf(b, 256, "Hello %s!", name.c_str()); });
}

void BM_Sprintf_2f(benchmark::State& state) {
    Run(
        state, [] { return zb::Sprintf::s("%.2f", price); },
        [](char* b) { return std::snprintf(b, 256, "%.2f", price); });
}

void BM_Sprintf_05d(benchmark::State& state) {
    Run(
        state, [] { return zb::Sprintf::s("%05d", value); },
        [](char* b) { return std::snprintf(b, 256, "%05d", value); });
}

void BM_Sprintf_mixed(benchmark::State& state) {
    Run(
        state, [] { return zb::Sprintf::s("%s scored %d (%.1f%%) in %02d:%02d", name, value, price, 4, 7); },
        [](char* b) {
            return std::snprintf(b, 256, "%s scored %d (%.1f%%) in %02d:%02d", name.c_str(), value, price, 4, 7);
        });
}

}  // namespace

BENCHMARK(BM_Sprintf_d);
BENCHMARK(BM_Sprintf_s);
BENCHMARK(BM_Sprintf_2f);
BENCHMARK(BM_Sprintf_05d);
BENCHMARK(BM_Sprintf_mixed);

BENCHMARK_MAIN();
