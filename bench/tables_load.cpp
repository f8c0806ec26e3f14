// Loading every shipped table from its resource in the build's resource folder, cold (the registry cleared before
// each load), against a checksum pass over the same resource bytes read the same way; reported in ms and as "ratio",
// the checksum pass's time over the load's (above 1 would mean loading faster than reading the bytes once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/Reference.h"
#include "config/DifficultyItem.h"
#include "config/ExportTranslation.h"
#include "config/IdNameItem.h"
#include "config/LevelSetMap.h"
#include "config/MainTileObject.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"
#include "config/PowerupItem.h"
#include "core/Utils.h"

namespace zb {
namespace {

using C = Constants;

void ClearRegistry() {
    C::clearResourceTableCaches();
}

// Every table through the registry; the containers are handed back so that freeing them stays out of the timing.
std::vector<std::shared_ptr<const void>> LoadAll() {
    std::vector<std::shared_ptr<const void>> held;
    held.reserve(C::ResourceTableNames().size());
    held.push_back(C::getGENERATE_ITEMS_TYPEList());
    held.push_back(C::getGENERATE_ITEMS_GENERATE_TYPEList());
    held.push_back(C::getHELP_DIRECTIONSList());
    held.push_back(C::getDIFFICULTIESList());
    held.push_back(C::getGOALSList());
    held.push_back(C::getBOARD_TYPESList());
    held.push_back(C::getEFFECT_TYPESList());
    held.push_back(C::getMAIN_TILE_OBJECTSList());
    held.push_back(C::getGAME_TYPESList());
    held.push_back(C::getMAPSList());
    held.push_back(C::getPOWERUPSList());
    held.push_back(C::getPET_PROGRESSION());
    held.push_back(C::getPET_PROGRESSION_COLLECT());
    held.push_back(C::getPETSList());
    held.push_back(C::getTRANSLATIONSList());
    return held;
}

// The reference: the same resources read from disk and passed over once.
uint64_t ChecksumAll(size_t* totalBytes = nullptr) {
    uint64_t h = 1469598103934665603ull;
    size_t total = 0;
    for (std::string_view table : C::ResourceTableNames()) {
        const std::vector<uint8_t> bytes = Utils::GetBinaryAsset(C::ResourceName(table));
        total += bytes.size();
        h = bench::Checksum(bytes, h);
    }
    if (totalBytes) *totalBytes = total;
    return h;
}

void BM_ChecksumShippedTables(benchmark::State& state) {
    size_t total = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ChecksumAll(&total));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_ChecksumShippedTables)->Unit(benchmark::kMillisecond);

void BM_LoadShippedTablesCold(benchmark::State& state) {
    size_t total = 0;
    ChecksumAll(&total);
    if (total == 0) {
        state.SkipWithError("no shipped tables in the resource folder; build the 'tables' target first");
        return;
    }
    std::vector<std::shared_ptr<const void>> held;
    for (auto _ : state) {
        auto loaded = LoadAll();
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        held = std::move(loaded);
        ClearRegistry();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));

    const double checksum = bench::BestPassSeconds(
        15, [] { benchmark::DoNotOptimize(ChecksumAll()); }, [] {});
    const double load = bench::BestPassSeconds(
        15, [&] { benchmark::DoNotOptimize(held = LoadAll()); }, [] { ClearRegistry(); });
    state.counters["load_ms"] = load * 1e3;
    state.counters["checksum_ms"] = checksum * 1e3;
    // The cold load's speed over a read-and-checksum pass of the same resources, both measured now on this machine.
    state.counters["ratio"] = checksum / load;
    state.counters["tables_KB"] = static_cast<double>(total) / 1e3;
}
BENCHMARK(BM_LoadShippedTablesCold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
