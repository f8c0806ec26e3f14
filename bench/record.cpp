// The player record of a player with 300 completed levels and 20 pets: writing it, reading it back, a full
// commit of the stored settings with its flush to disk, and what a save of the device's settings costs the frame.
//
// The first three figures (best pass, in µs) stand beside a reference measured in the same run that does the same
// work in the plainest way:
//   write  - the JSON writer over the same tree (the record's text parsed into a JSON tree);
//   read   - the JSON reader over the same text (the record's reader parses it too, then fills the record);
//   commit - the record's text written to a file and flushed (write, fsync, rename, fsync of the folder), the
//            least that any durable save of it costs. Ours waits for the store's writer, so that it is the whole
//            save, commit to disk, as the reference is.
// "ratio" is the reference's time over ours, as in every benchmark (above 1 is faster; the record's read and commit do
// more than their reference).
//
// BM_RecordSave: the settings store writes on its own thread, so a save costs the frame only the hand-over; the
// durable write beside it, in the same run, is what the frame no longer waits for. Two players: a fresh one
// (unsent:0) and one with 1,000 unsent level-completed actions in "localHistory" (unsent:1000, ~400 bytes each as
// JSON). Main-thread CPU time (CLOCK_THREAD_CPUTIME_ID) per call, in µs, p50/p99/max over many samples:
//   handover_* - Prefs::Save() after one changed value: the values handed to the writer;
//   frame_*    - a MobilePrefs setter (SetLastWheelTime), i.e. MobilePrefs::commit(): every key written into the
//                store, the lists serialised to JSON on the main thread, then the hand-over;
//   json_p50_us - of the frame: Json::Serialize of "localHistory" alone, the list that grows with unsent actions.
// Each sample waits for the writer outside the timed region, so a hand-over never finds a write in progress or
// content still pending. Wall time, in µs:
//   write_p50_us, write_p99_us - Prefs::Save() then Prefs::WaitForSaves(): the whole durable write (temporary
//                file, fsync, rename, fsync of the folder) as the writer does it, wake-ups included.
// "ratio" is write_p50_us over handover_p99_us (far above 1: the frame no longer waits on the disk); "bytes" is the
// settings file's size, "action_bytes" one unsent action's share of "localHistory". The loop's own time is one
// setter's save carried through to the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/Reference.h"
#include "config/Constants.h"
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
    state.counters["ratio"] = ours > 0 ? reference / ours : 0;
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
        Prefs::WaitForSaves();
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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The nearest-rank percentiles of the samples, in µs: a frame budget is about its worst frames, not the mean.
struct Spread {
    double p50 = 0, p99 = 0, max = 0;
};

Spread SpreadOf(std::vector<double> seconds) {
    Spread s;
    if (seconds.empty()) return s;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        const size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(seconds.size())));
        return seconds[std::clamp<size_t>(rank, 1, seconds.size()) - 1] * 1e6;
    };
    s.p50 = at(0.50);
    s.p99 = at(0.99);
    s.max = seconds.back() * 1e6;
    return s;
}

// `samples` runs of `timed`, each after an untimed `prepare` and followed by an untimed wait for the writer, so that
// every run finds the writer idle; `clock` measures the runs.
template <class Clock, class Prepare, class Timed>
std::vector<double> Sample(int samples, Clock&& clock, Prepare&& prepare, Timed&& timed, bool& ok) {
    std::vector<double> out;
    out.reserve(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        prepare(i);
        const double start = clock();
        timed();
        out.push_back(clock() - start);
        ok = Prefs::WaitForSaves() && ok;
    }
    return out;
}

// A player's finished level as the end window queues it, with the level's summary as a text parameter (~250 bytes,
// ~280 with its quotes escaped), so that each action takes about 400 bytes of "localHistory".
MobilePrefs::Actions UnsentActions(int count) {
    MobilePrefs::Actions actions;
    for (int32_t i = 1; i <= count; ++i) {
        auto a = std::make_shared<ActionData>(Constants::ACTION_LEVEL_COMPLETED);
        a->id = i;
        a->intParam1 = 1;
        a->intParam2 = i % 300 + 1;
        a->intParam3 = 1 + i % 3;
        a->intParam4 = 1000 + 37 * i;
        a->timeParam1 = 1767000000 + 90 * i;
        a->stringParam1 = "{\"mapId\":1,\"levelId\":" + std::to_string(i % 300 + 1) +
                          ",\"try\":" + std::to_string(1 + i % 5) + ",\"score\":" + std::to_string(1000 + 37 * i) +
                          ",\"stars\":" + std::to_string(1 + i % 3) +
                          ",\"movesLeft\":4,\"movesUsed\":21,\"powerups\":[1,0,2,0,0,1,0],"
                          "\"goals\":[{\"kind\":4,\"count\":30},{\"kind\":7,\"count\":12}],"
                          "\"difficultyHistory\":0.350000,\"firstUnlock\":false,\"version\":3,"
                          "\"durationSeconds\":" +
                          std::to_string(60 + i % 240) + "}";
        actions.push_back(std::move(a));
    }
    return actions;
}

void BM_RecordSave(benchmark::State& state) {
    const int unsent = static_cast<int>(state.range(0));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zb-bench-save-" + std::to_string(::getpid()) + "-" + std::to_string(unsent));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Prefs::Open(folder / "settings");
    MobilePrefs::ForgetInstance();
    MobilePrefs& prefs = MobilePrefs::Instance();  // a new folder: a fresh player's record is made and saved
    if (unsent > 0) prefs.SetLocalHistory(UnsentActions(unsent));
    bool ok = Prefs::WaitForSaves();

    // Every sample changes a value first, so that each save has something new to hand over and write.
    int32_t tick = 0;
    for (auto _ : state) {
        prefs.SetLastWheelTime(++tick);
        ok = Prefs::WaitForSaves() && ok;
    }

    constexpr int kHandoverSamples = 2000;
    constexpr int kFrameSamples = 1000;
    constexpr int kWriteSamples = 200;
    const auto changeValue = [&](int) { Prefs::SetInt("lastWheelTime", ++tick); };
    const Spread handover = SpreadOf(Sample(
        kHandoverSamples, ThreadCpuSeconds, changeValue, [&] { ok = Prefs::Save() && ok; }, ok));
    const Spread frame = SpreadOf(Sample(
        kFrameSamples, ThreadCpuSeconds, [](int) {}, [&] { prefs.SetLastWheelTime(++tick); }, ok));
    std::string json;
    const Spread history = SpreadOf(Sample(
        kFrameSamples, ThreadCpuSeconds, [](int) {}, [&] { json = Json::Serialize(prefs.LocalHistory()); }, ok));
    const Spread write = SpreadOf(Sample(
        kWriteSamples, WallSeconds, changeValue, [&] { ok = Prefs::Save() && Prefs::WaitForSaves() && ok; }, ok));

    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(Prefs::Store().filePath(), error);
    state.counters["handover_p50_us"] = handover.p50;
    state.counters["handover_p99_us"] = handover.p99;
    state.counters["handover_max_us"] = handover.max;
    state.counters["frame_p50_us"] = frame.p50;
    state.counters["frame_p99_us"] = frame.p99;
    state.counters["frame_max_us"] = frame.max;
    state.counters["json_p50_us"] = history.p50;
    state.counters["write_p50_us"] = write.p50;
    state.counters["write_p99_us"] = write.p99;
    state.counters["ratio"] = handover.p99 > 0 ? write.p50 / handover.p99 : 0;
    state.counters["bytes"] = error ? 0 : static_cast<double>(bytes);
    state.counters["action_bytes"] = unsent > 0 ? static_cast<double>(json.size()) / unsent : 0;
    if (!ok || error) state.SkipWithError("the settings did not reach the disk");

    MobilePrefs::ForgetInstance();
    Prefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordSave)->ArgName("unsent")->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
