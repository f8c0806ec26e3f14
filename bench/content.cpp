// The content check's cost: playouts per processor second of shipped levels by the automatic player (each a fresh
// scene "game", headless at 1/60 s), each playout beside its reference, measured right after it in thread time: the
// same level from the same seed, built the same way, idling at rest for as many frames as the playout took. The
// check's time is roughly levels x runs / playouts per second. "ratio" is the idle level's time per frame over the
// playout's: the share of a played frame that the level at rest costs anyway.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "bench/Reference.h"
#include "board/PetBoard.h"
#include "config/Level.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "level/AutoPlayer.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "net/ConnectionManager.h"

namespace zb {
namespace {

// Levels along the first map: an early one, two from the middle and its last.
const std::vector<int32_t> kLevels = {3, 20, 40, 60};
// The levels that bring in the later kinds and goals: ground, marmelade spread over squares, ice, the fishbowl,
// jelly, cupcakes and marble cakes.
const std::vector<int32_t> kNewKindLevels = {61, 66, 78, 88, 98, 120, 150};

void SetUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    SetLogSink([](LogLevel, std::string_view) {});
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "zb-bench-content";
    std::filesystem::create_directories(data);
    Resources::SetFolder(ZB_RESOURCE_DIR);
    Platform::SetDataFolder(data.string());
    RegisterBoardTemplates();
    RegisterBoardScene();
    Prefs::Open();
    GameUtils::InstallTextSource();
    GameManager::Instance()->Restore();
    // Every playout ends a level, which reaches for the game server: a closed local port refuses at once.
    ConnectionManager::UseServer("https://127.0.0.1:9/", "");
}

// Thread seconds of `frames` frames of the level at rest, set up as the automatic player's playout sets it up (its
// camera, the level's statics, the scene "game", the board's start) and left alone; negative when it never rests.
double IdleLevelSeconds(int32_t mapId, int32_t levelId, uint32_t seed, int32_t frames) {
    double seconds = -1;
    WithStartedLevelBoard(
        mapId, levelId, seed, [&](HeadlessRunner& runner, Camera&, PetBoard& b, const Constants::Level&) {
            if (!runner.RunUntil([&] { return b.currentState == GameBoard::GameState::Play && b.AtRest(); }, 6000))
                return;
            const double start = bench::ThreadSeconds();
            runner.StepFrames(frames);
            seconds = bench::ThreadSeconds() - start;
        });
    return seconds;
}

void Playouts(benchmark::State& state, const std::vector<int32_t>& levels) {
    SetUpGame();
    int64_t playouts = 0, frames = 0;
    double playSeconds = 0, idleSeconds = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        for (int32_t level : levels) {
            const double start = bench::ThreadSeconds();
            std::optional<AutoPlayResult> r = AutoplayLevel(Constants::MAP_MAIN, level, seed);
            playSeconds += bench::ThreadSeconds() - start;
            if (!r) {
                state.SkipWithError("a shipped level is missing");
                return;
            }
            ++playouts;
            frames += r->frames;
            state.PauseTiming();
            const double idle = IdleLevelSeconds(Constants::MAP_MAIN, level, seed, r->frames);
            state.ResumeTiming();
            if (idle < 0) {
                state.SkipWithError("a level never came to rest");
                return;
            }
            idleSeconds += idle;
            ++seed;
        }
    }
    state.counters["playouts_per_cpu_s"] = static_cast<double>(playouts) / playSeconds;
    state.counters["frames_per_playout"] = static_cast<double>(frames) / static_cast<double>(playouts);
    state.counters["us_per_frame"] = playSeconds * 1e6 / static_cast<double>(frames);
    state.counters["idle_us_per_frame"] = idleSeconds * 1e6 / static_cast<double>(frames);
    state.counters["ratio"] = idleSeconds / playSeconds;
}
void BM_ContentPlayouts(benchmark::State& state) {
    Playouts(state, kLevels);
}
void BM_ContentPlayoutsNewKinds(benchmark::State& state) {
    Playouts(state, kNewKindLevels);
}
BENCHMARK(BM_ContentPlayouts)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ContentPlayoutsNewKinds)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
