// Decode throughput of a large maps-like table (maps of levels, each with goals, a generation rule, belts, zones and
// four layers of placed objects) against a plain checksum pass over the same bytes. "ratio" is the checksum pass's
// time over the decode's (the decode's speed over a single read of its bytes; 1 would mean decoding as fast as
// reading), each the fastest of several passes in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/Reference.h"
#include "config/BJDeserializer.h"
#include "config/BJSerializer.h"
#include "config/TableRecordTypes.h"

namespace zb {
namespace {

// Stand-ins with the shape of a level and a map, built on the same record machinery as the shipped records.
struct BenchLevel final : TableRecord<BenchLevel> {
    int32_t id = 0;
    TableText hash;
    int32_t width = 0;
    int32_t height = 0;
    // MakeLevel never sets this, so it is false in each level of the table.
    bool variantsEnabled = false;
    int32_t movesA = 0;
    int32_t star3ScoreA = 0;
    TableList<int32_t> matchables;
    TableList<double> matchableCoefs;
    TableList<RecordPtr<Constants::GoalParam>> goalParams;
    RecordPtr<Constants::GenerateItemsInfo> generateItems;
    TableList<RecordPtr<Constants::TeleporterItem>> teleporters;
    TableList<RecordPtr<Constants::Conveyor>> conveyors;
    TableList<RecordPtr<Constants::Zone>> zones;
    TableList<RecordPtr<Constants::DifficultyGoal>> difficultyGoals;
    // The four layers and metaTiles run in parallel: each holds width * height entries, one per
    // square, so an index means the same square in all five lists.
    TableList<RecordPtr<Constants::TileObject>> background2Tiles;
    TableList<RecordPtr<Constants::TileObject>> backgroundTiles;
    TableList<RecordPtr<Constants::TileObject>> mainTiles;
    TableList<RecordPtr<Constants::TileObject>> foregroundTiles;
    TableList<int32_t> metaTiles;

    // Pairs each field's name with a pointer to its member. The tuple is constexpr, so a renamed
    // or retyped member is caught or followed at compile time, while the name string has to be
    // kept in step by hand.
    static constexpr auto Fields() {
        return std::tuple{Field("id", &BenchLevel::id),
                          Field("hash", &BenchLevel::hash),
                          Field("width", &BenchLevel::width),
                          Field("height", &BenchLevel::height),
                          Field("variantsEnabled", &BenchLevel::variantsEnabled),
                          Field("movesA", &BenchLevel::movesA),
                          Field("star3ScoreA", &BenchLevel::star3ScoreA),
                          Field("matchables", &BenchLevel::matchables),
                          Field("matchableCoefs", &BenchLevel::matchableCoefs),
                          Field("goalParams", &BenchLevel::goalParams),
                          Field("generateItems", &BenchLevel::generateItems),
                          Field("teleporters", &BenchLevel::teleporters),
                          Field("conveyors", &BenchLevel::conveyors),
                          Field("zones", &BenchLevel::zones),
                          Field("difficultyGoals", &BenchLevel::difficultyGoals),
                          Field("background2Tiles", &BenchLevel::background2Tiles),
                          Field("backgroundTiles", &BenchLevel::backgroundTiles),
                          Field("mainTiles", &BenchLevel::mainTiles),
                          Field("foregroundTiles", &BenchLevel::foregroundTiles),
                          Field("metaTiles", &BenchLevel::metaTiles)};
    }
};

// The outer record of the table. MapsTable puts the levels in levelsList and leaves the levels
// dictionary present but empty, so each level is written once per map.
struct BenchMap final : TableRecord<BenchMap> {
    int32_t id = 0;
    TableDict<RecordPtr<BenchLevel>> levels;
    TableList<RecordPtr<BenchLevel>> levelsList;

    static constexpr auto Fields() {
        return std::tuple{Field("id", &BenchMap::id), Field("levels", &BenchMap::levels),
                          Field("levelsList", &BenchMap::levelsList)};
    }
};

// Makes an empty list. MakeLevel pushes through the list members, so each one has to be given a
// list from here before its first push_back.
template <class T>
TableList<T> NewList() {
    return std::make_shared<std::vector<T>>();
}

// Builds one level from its id alone, with no randomness, so the table has the same content on
// each run and decode times can be compared.
RecordPtr<BenchLevel> MakeLevel(int32_t id) {
    auto level = std::make_shared<BenchLevel>();
    level->id = id;
    std::string hash = "h";
    // The product is a 32-bit int: id 400 gives 3167600, and ids above 271181 would overflow.
    hash += std::to_string(id * 7919);  // not "h" + ...: g++ 12 at -O2 warns falsely on that form
    level->hash = std::move(hash);
    level->width = 9;
    level->height = 9;
    // Cycles through 20 to 34: id 14 gives 34, id 15 is back at 20.
    level->movesA = 20 + id % 15;
    level->star3ScoreA = 30000 + id * 10;
    level->matchables = NewList<int32_t>();
    level->matchableCoefs = NewList<double>();
    // Fills the two lists side by side, so entry i of one belongs with entry i of the other: 1
    // with 0.5, up to 5 with 2.5.
    for (int k = 1; k <= 5; ++k) {
        level->matchables->push_back(k);
        level->matchableCoefs->push_back(0.5 * k);
    }
    level->goalParams = NewList<RecordPtr<Constants::GoalParam>>();
    level->goalParams->push_back(std::make_shared<Constants::GoalParam>(10, id % 6, 25));
    level->goalParams->push_back(std::make_shared<Constants::GoalParam>(50, 0, 3));
    auto items = NewList<RecordPtr<Constants::GenerateItemsInfoItem>>();
    items->push_back(std::make_shared<Constants::GenerateItemsInfoItem>(3, 50, 0, 0, 2));
    level->generateItems = std::make_shared<Constants::GenerateItemsInfo>(1, 0, 0, 0, 0, 0, items);
    level->teleporters = NewList<RecordPtr<Constants::TeleporterItem>>();
    level->teleporters->push_back(std::make_shared<Constants::TeleporterItem>(3, 0, 3, 5));
    auto belt = NewList<RecordPtr<Constants::ConveyorItem>>();
    for (int k = 0; k < 4; ++k) belt->push_back(std::make_shared<Constants::ConveyorItem>(k, 8, 1, false, 0, 0));
    level->conveyors = NewList<RecordPtr<Constants::Conveyor>>();
    level->conveyors->push_back(std::make_shared<Constants::Conveyor>(belt));
    // Left empty on purpose of shape: the member refers to a list with no entries, not to no list
    // at all.
    level->zones = NewList<RecordPtr<Constants::Zone>>();
    level->difficultyGoals = NewList<RecordPtr<Constants::DifficultyGoal>>();
    level->difficultyGoals->push_back(std::make_shared<Constants::DifficultyGoal>(10, 0, 0.5));
    const int squares = level->width * level->height;
    // Walks pointers to the level's own members, so that assigning *layer fills the level; a loop
    // over copies of the members would leave them unset.
    for (auto* layer :
         {&level->background2Tiles, &level->backgroundTiles, &level->mainTiles, &level->foregroundTiles}) {
        *layer = NewList<RecordPtr<Constants::TileObject>>();
        for (int s = 0; s < squares; ++s) {
            // The main layer has object 10 on each square. The other three have 40 on squares 0,
            // 11, 22 up to 77, which is 8 of the 81, and 0 elsewhere.
            int32_t objectId = layer == &level->mainTiles ? 10 : (s % 11 == 0 ? 40 : 0);
            (*layer)->push_back(std::make_shared<Constants::TileObject>(
                objectId, s % 7, 0, false, s % 13 == 0, NewList<RecordPtr<Constants::TileObjectParam>>()));
        }
    }
    level->metaTiles = NewList<int32_t>();
    // The first width entries, 0 to 8, get 5001 and the remaining 72 get 5000.
    for (int s = 0; s < squares; ++s) level->metaTiles->push_back(s < level->width ? 5001 : 5000);
    return level;
}

// A table of 5 maps with 400 levels each.
const std::vector<uint8_t>& MapsTable() {
    // Built on the first call and kept, so later calls only return the reference. The records
    // themselves are dropped when the lambda ends; just the bytes stay.
    static const std::vector<uint8_t> bytes = [] {
        auto maps = std::make_shared<TableDictionary<RecordPtr<BenchMap>>>();
        for (int32_t m = 1; m <= 5; ++m) {
            auto map = std::make_shared<BenchMap>();
            map->id = m;
            map->levels = std::make_shared<TableDictionary<RecordPtr<BenchLevel>>>();
            map->levelsList = NewList<RecordPtr<BenchLevel>>();
            // Ids restart at 1 in each map, so the five maps hold equal levels in separate
            // records: 2,000 levels with 324 placed objects each, 648,000 in all.
            for (int32_t l = 1; l <= 400; ++l) map->levelsList->push_back(MakeLevel(l));
            maps->Set(m, map);
        }
        BJSerializer ser;
        BenchMap::BinarySerializeDictionary(ser, maps);
        return ser.TakeBytes();
    }();
    return bytes;
}

using bench::BestPassSeconds;
using bench::Checksum;

// Measured on the first call and cached, so the checksum_ms and ratio counters rest on the same
// figure, even if the library runs the benchmark function more than once.
double ChecksumSeconds() {
    static const double seconds = BestPassSeconds(
        7, [] { benchmark::DoNotOptimize(Checksum(MapsTable())); }, [] {});
    return seconds;
}

void BM_ChecksumPass(benchmark::State& state) {
    // Fetched before the loop, because the first call builds the whole table and would otherwise
    // be timed.
    const auto& bytes = MapsTable();
    for (auto _ : state) benchmark::DoNotOptimize(Checksum(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ChecksumPass)->Unit(benchmark::kMillisecond);

// A loaded table stays for the run, so freeing the decoded records is kept out of the timings.
void BM_DecodeMapsTable(benchmark::State& state) {
    const auto& bytes = MapsTable();
    // Declared outside the lambda so the decoded records outlive the call. A local there would be
    // freed inside the timed part.
    TableDict<RecordPtr<BenchMap>> maps;
    auto decode = [&] {
        // A new deserializer for each pass, so each one reads the table from its start.
        BJDeserializer des(bytes);
        maps = BenchMap::BinaryDeserializeDictionary(des);
        benchmark::DoNotOptimize(maps);
    };
    for (auto _ : state) {
        decode();
        state.PauseTiming();
        // Must happen while timing is paused. Without it, the next decode's assignment would free
        // the old records on the clock.
        maps.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    // The fastest decode beside the fastest checksum pass, both measured now on this machine.
    const double decodeSeconds = BestPassSeconds(7, decode, [&] { maps.reset(); });
    state.counters["decode_ms"] = decodeSeconds * 1e3;
    state.counters["checksum_ms"] = ChecksumSeconds() * 1e3;
    // For example, a 2 ms checksum pass and an 8 ms decode give 0.25.
    state.counters["ratio"] = ChecksumSeconds() / decodeSeconds;
    // Decimal megabytes, 1e6 bytes each.
    state.counters["table_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_DecodeMapsTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

// Defines main, so it has to stay outside the namespaces. The BENCHMARK lines register their
// functions during static initialisation, before main runs them.
BENCHMARK_MAIN();
