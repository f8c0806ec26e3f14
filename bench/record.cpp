// The player record of a player with 300 completed levels and 20 pets: writing it, reading it back, and a full
// commit of the stored settings with its flush to disk. Each figure (best pass, in µs) stands beside a reference
// measured in the same run that does the same work in the plainest way:
//   write  - the JSON writer over the same tree (the record's text parsed into a JSON tree);
//   read   - the JSON reader over the same text (the record's reader parses it too, then fills the record);
//   commit - the record's text written to a file and flushed (write, fsync, rename, fsync of the folder), the
//            least that any durable save of it costs.
// "ratio" is ours over the reference (1 means as fast; the record's read and commit do more than their reference).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/Reference.h"
#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "game/GameData.h"
#include "game/MobilePrefs.h"

namespace {

using namespace zb;

GameData MakeRecord() {
    GameData d;
    d.userId = 1234567890123;
    d.firstName = "Ada";
    d.fullName = "Ada Lovelace";
    d.email = "ada@example.org";
    d.coins = 48250;
    d.crackers = 730;
    d.lives = 5;
    d.lastLifeTime = 1767000000;
    d.registeredTime = 1760000000;
    d.difficultyHistory = 0.35f;
    for (int32_t id = 1; id <= 300; ++id) {
        d.maps[1].push_back(std::make_shared<LevelData>(id, 1 + id % 3, 1000 + 37 * id, 1 + id % 7));
    }
    for (int32_t id = 1; id <= 20; ++id) {
        auto pet = std::make_shared<PetData>();
        pet->id = id;
        pet->isUnlocked = true;
        pet->state = id % 8;
        pet->nextCollectTime = 1767000000 + id;
        d.pets.push_back(pet);
        auto acc = std::make_shared<PetAccessoriesData>();
        acc->petId = id;
        acc->accessoriesOwned = {1, 2, 3};
        acc->accessoriesActive = {2};
        d.petAccessories.push_back(acc);
    }
    for (int32_t id = 1; id <= 7; ++id) d.powerups.push_back(std::make_shared<PowerupData>(id, 3 * id));
    for (int32_t id = 1; id <= 30; ++id) d.tutorialsDone.push_back(id);
    d.pushTokensAndroid = {"token-0123456789abcdef"};
    d.petHappiness->happiness = 800;
    return d;
}

constexpr int kPasses = 200;

void Report(benchmark::State& state, double ours, double reference, size_t bytes) {
    state.counters["us"] = ours * 1e6;
    state.counters["ref_us"] = reference * 1e6;
    state.counters["ratio"] = ours / reference;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RecordWrite(benchmark::State& state) {
    const GameData record = MakeRecord();
    const JsonValue tree = Json::Deserialize(record.Serialize());
    std::string out;
    for (auto _ : state) {
        out = record.Serialize();
        benchmark::DoNotOptimize(out);
    }
    const double ours = bench::BestPassSeconds(
        kPasses, [&] { out = record.Serialize(); }, [] {});
    const double reference = bench::BestPassSeconds(
        kPasses, [&] { out = Json::Serialize(tree); }, [] {});
    Report(state, ours, reference, out.size());
}
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMicrosecond);

void BM_RecordRead(benchmark::State& state) {
    const std::string text = MakeRecord().Serialize();
    for (auto _ : state) {
        GameData d = GameData::FromText(text);
        benchmark::DoNotOptimize(d.coins);
    }
    const double ours = bench::BestPassSeconds(
        kPasses, [&] { benchmark::DoNotOptimize(GameData::FromText(text).coins); }, [] {});
    const double reference = bench::BestPassSeconds(
        kPasses, [&] { benchmark::DoNotOptimize(Json::Deserialize(text)); }, [] {});
    Report(state, ours, reference, text.size());
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMicrosecond);

// Write `text` to folder/name durably, as plainly as that can be done.
void PlainDurableWrite(const std::filesystem::path& folder, const std::string& text) {
    const std::string temp = (folder / "plain.tmp").string();
    const std::string target = (folder / "plain").string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::perror("write");
    ::fsync(fd);
    ::close(fd);
    std::rename(temp.c_str(), target.c_str());
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void BM_RecordCommit(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zb-bench-record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Prefs::Open(folder / "settings");
    const std::string text = MakeRecord().Serialize();
    Prefs::SetString("gameData", text);  // a returning player: no new record to make
    MobilePrefs::ForgetInstance();
    MobilePrefs& prefs = MobilePrefs::Instance();
    // Alternate two valid texts so that every commit really changes the stored record.
    std::string other = text;
    other.replace(other.find("\"coins\":48250"), 13, "\"coins\":48251");
    bool flip = false;
    auto commit = [&] {
        prefs.SetGameDataString(flip ? other : text);
        flip = !flip;
    };
    for (auto _ : state) commit();
    constexpr int kDiskPasses = 20;
    const double ours = bench::BestPassSeconds(kDiskPasses, commit, [] {});
    const double reference = bench::BestPassSeconds(
        kDiskPasses, [&] { PlainDurableWrite(folder, text); }, [] {});
    Report(state, ours, reference, text.size());
    MobilePrefs::ForgetInstance();
    Prefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordCommit)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
