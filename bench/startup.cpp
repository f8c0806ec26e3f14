// Start-up, from the loading screen to the first frame the player can act in: the map's level buttons for a
// returning player, level 1's board taking moves for a new one. The game's own scenes ("init", "menu", the map,
// "game" with the real board) and the shipped tables, headless and in the SDL2 window, each beside a start into an
// empty scene on the same engine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "board/PetBoard.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIManager.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/InitScript.h"
#include "level/MapManagerStandIn.h"
#ifdef ZB_BENCH_SDL
#include "bench/SdlWindow.h"
#endif

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 900;

void registerScenes() {
    zb::SceneManager::Register("empty", [] { zb::GameObject::Create("Nothing"); });
    zb::RegisterBoardTemplates();
    zb::RegisterMapStandInScene();
    zb::RegisterBoardScene();
    zb::InitScript::RegisterScene();
}

void freshEngine(zb::Backend& backend, bool returning) {
    zb::Engine::Reset();
    zb::Engine::Get().setBackend(&backend);
    zb::InitScript::ResetStatics();
    zb::GUIWindow::ClearWindowsOpen();
    zb::GUIManager::Clear();
    zb::UIManager::uiCameras().clear();
    zb::LevelStartValues::Clear();
    zb::GameUtils::SetGameActive(false);
    zb::Prefs::OpenInMemory();
    zb::MobilePrefs::ForgetInstance();
    if (returning) {
        zb::GameManager::Instance()->SetTutorialDone(1);
        zb::GameManager::Instance()->SaveNow();
        zb::MobilePrefs::ForgetInstance();
    }
}

// The player can act: the map shows its level buttons, or level 1's board takes moves.
bool interactive(bool returning) {
    if (zb::GameObject::FindGlobal("InitScript") != nullptr) return false;
    if (returning) {
        zb::GameObject* levels = zb::GameObject::FindGlobal("/MapUI/MapContainer/Map/Levels");
        return levels != nullptr && !levels->children().empty();
    }
    zb::GameObject* holder = zb::GameObject::FindGlobal("/Game/BoardInitializer");
    auto* init = holder ? holder->GetComponent<zb::BoardInitializer>() : nullptr;
    return init && init->gameBoard && init->gameBoard->currentState == zb::GameBoard::GameState::Play;
}

// Frames from loading the first scene to the first interactive one; -1 when it never comes.
int startUp(bool returning) {
    zb::SceneManager::LoadScene(zb::InitScript::kSceneName);
    for (int f = 1; f <= kMaxFrames; ++f) {
        zb::Engine::Get().RunFrame(kDt);
        if (interactive(returning)) return f;
    }
    return -1;
}

template <bool kReturning>
void startUpOn(benchmark::State& state, zb::Backend& backend) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine(backend, kReturning);
        state.ResumeTiming();
        frames = startUp(kReturning);
    }
    if (frames < 0) state.SkipWithError(kReturning ? "start-up never reached the map" : "level 1 never took moves");
    state.counters["frames"] = frames;
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

// The reference: the same fresh engine into an empty scene and its first frame.
void emptyStartOn(benchmark::State& state, zb::Backend& backend) {
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine(backend, false);
        state.ResumeTiming();
        zb::SceneManager::LoadScene("empty");
        zb::Engine::Get().RunFrame(kDt);
    }
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

void BM_StartUpToMap(benchmark::State& state) {
    zb::HeadlessBackend backend;
    startUpOn<true>(state, backend);
}
void BM_StartUpToLevel1(benchmark::State& state) {
    zb::HeadlessBackend backend;
    startUpOn<false>(state, backend);
}
void BM_EmptyStart(benchmark::State& state) {
    zb::HeadlessBackend backend;
    emptyStartOn(state, backend);
}
BENCHMARK(BM_StartUpToMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyStart)->Unit(benchmark::kMillisecond);

#ifdef ZB_BENCH_SDL
// The same starts drawn in the SDL2 window (under Xvfb in the scripts).
void BM_StartUpToMapWindowed(benchmark::State& state) {
    if (auto backend = zb::bench::OpenBenchWindow(state)) startUpOn<true>(state, *backend);
}
void BM_StartUpToLevel1Windowed(benchmark::State& state) {
    if (auto backend = zb::bench::OpenBenchWindow(state)) startUpOn<false>(state, *backend);
}
void BM_EmptyStartWindowed(benchmark::State& state) {
    if (auto backend = zb::bench::OpenBenchWindow(state)) emptyStartOn(state, *backend);
}
BENCHMARK(BM_StartUpToMapWindowed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLevel1Windowed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyStartWindowed)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Reports each start-up beside the empty start of the same backend, as a ratio.
int main(int argc, char** argv) {
    zb::Resources::SetFolder(ZB_RESOURCE_DIR);
    // The start-up's log lines would be timed with it; the figures are about the start, not the terminal.
    zb::SetLogSink([](zb::LogLevel, std::string_view) {});
    registerScenes();
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        double time[2][3] = {};  // [headless, windowed][map, level 1, empty]
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                const std::string n = r.benchmark_name();
                const int windowed = n.find("Windowed") != std::string::npos ? 1 : 0;
                const int which = n.find("ToMap") != std::string::npos      ? 0
                                  : n.find("ToLevel1") != std::string::npos ? 1
                                                                            : 2;
                if (!r.error_occurred) time[windowed][which] = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int w = 0; w < 2; ++w) {
        const double* t = reporter.time[w];
        if (t[2] <= 0) continue;
        std::printf(
            "%s: start-up to the map %.2f ms (ratio %.1f), to level 1 %.2f ms (ratio %.1f); empty start %.3f ms\n",
            w ? "windowed" : "headless", t[0], t[0] / t[2], t[1], t[1] / t[2], t[2]);
    }
    benchmark::Shutdown();
    zb::Prefs::Close();
    return 0;
}
