// The content check's cost: playouts per second of shipped levels by the automatic player (each a fresh scene
// "game", headless at 1/60 s), beside a reference measured in the same run that steps the same number of frames on
// an empty headless scene. The ratio says how many empty frames one playout frame costs; the check's time is
// roughly levels x runs / playouts per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "level/AutoPlayer.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"

namespace zb {
namespace {

// Levels along the map: an early one, two from the middle and the last.
constexpr int32_t kLevels[] = {3, 20, 40, 60};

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
}

void BM_ContentPlayouts(benchmark::State& state) {
    SetUpGame();
    int64_t playouts = 0, frames = 0;
    double playSeconds = 0, emptySeconds = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        for (int32_t level : kLevels) {
            const auto start = std::chrono::steady_clock::now();
            std::optional<AutoPlayResult> r = AutoplayLevel(Constants::MAP_MAIN, level, seed++);
            playSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!r) {
                state.SkipWithError("a shipped level is missing");
                return;
            }
            ++playouts;
            frames += r->frames;
            // The reference: as many frames of an empty scene, from a fresh runner.
            HeadlessOptions ho;
            ho.draw = false;
            HeadlessRunner runner(ho);
            const auto emptyStart = std::chrono::steady_clock::now();
            runner.StepFrames(r->frames);
            emptySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - emptyStart).count();
        }
    }
    state.counters["playouts_per_s"] = static_cast<double>(playouts) / playSeconds;
    state.counters["frames_per_playout"] = static_cast<double>(frames) / static_cast<double>(playouts);
    state.counters["empty_frames_per_s"] = static_cast<double>(frames) / emptySeconds;
    state.counters["playout_frame_vs_empty"] = playSeconds / emptySeconds;
}
BENCHMARK(BM_ContentPlayouts)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
