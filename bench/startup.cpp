// Start-up, from the loading screen to the first frame the player can act in: the map's level buttons for a
// returning player, level 1's board taking moves for a new one. The game's own scenes ("init", "menu", the map,
// "game" with the real board) and the shipped tables.
//  - BM_ColdProcessToLevel1: a cold process, as a player starts one: this program started again in a mode that
//    does what the game's main does (a fresh data folder, the stored settings, the player's record) and runs
//    headless frames until level 1 takes moves, then ends at once. Its processor time (user and system, from the
//    kernel's account of the child) beside `zembrolia --version` started the same way, the cost of any process of
//    the game. "cold_cpu_ms" is the figure; "ratio" is the version process's time over the cold start's.
//  - BM_StartUpTo*: the same starts inside this process, each with the table caches and the painted art dropped in
//    the paused set-up (what is left warm is the process itself: its code paged in, its templates registered), in
//    thread processor time; headless and in the SDL2 window.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Reference.h"
#include "bench/Summary.h"
#include "board/PetBoard.h"
#include "config/Constants.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"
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
#include "meta/MapScene.h"
#ifdef ZB_BENCH_SDL
#include "bench/SdlWindow.h"
#endif

extern char** environ;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 900;
// The modes this program is started again in: a cold start to level 1 (with its data folder), and at once ended.
constexpr std::string_view kColdChild = "--zb-cold-start-to-level1";
constexpr std::string_view kExitChild = "--zb-exit-at-once";

void registerScenes() {
    // As the game's main: atlases are painted when a backend first draws them.
    zb::ProceduralArt::SetPaintOnDemandByDefault(true);
    zb::RegisterBoardTemplates();
    zb::MapScene::Register();
    zb::RegisterBoardScene();
    zb::InitScript::RegisterScene();
}

// [SECTION] starts inside this process

// What a cold process would build again: the tables and the painted atlases (a collection without textures is
// drawn again on its next use, as on its first).
void dropCaches() {
    zb::Constants::clearResourceTableCaches();
    for (const std::string& name : zb::ProceduralArt::CollectionNames())
        if (auto c = zb::SpriteCollection::Registered(name)) c->UnloadTextures();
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
    dropCaches();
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
    double threadSeconds = 0, processSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine(backend, kReturning);
        state.ResumeTiming();
        const double t = zb::bench::ThreadSeconds(), p = zb::bench::ProcessSeconds();
        frames = startUp(kReturning);
        threadSeconds += zb::bench::ThreadSeconds() - t;
        processSeconds += zb::bench::ProcessSeconds() - p;
        if (frames < 0) break;
    }
    if (frames < 0) state.SkipWithError(kReturning ? "start-up never reached the map" : "level 1 never took moves");
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frames"] = frames;
    state.counters["cpu_ms"] = threadSeconds * 1e3 / n;
    // The window's renderer may draw on threads of its own: every thread of the process.
    state.counters["process_cpu_ms"] = processSeconds * 1e3 / n;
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
BENCHMARK(BM_StartUpToMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLevel1)->Unit(benchmark::kMillisecond);

#ifdef ZB_BENCH_SDL
// The same starts drawn in the SDL2 window (under Xvfb in the scripts).
void BM_StartUpToMapWindowed(benchmark::State& state) {
    if (auto backend = zb::bench::OpenBenchWindow(state)) startUpOn<true>(state, *backend);
}
void BM_StartUpToLevel1Windowed(benchmark::State& state) {
    if (auto backend = zb::bench::OpenBenchWindow(state)) startUpOn<false>(state, *backend);
}
BENCHMARK(BM_StartUpToMapWindowed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLevel1Windowed)->Unit(benchmark::kMillisecond);
#endif

// [SECTION] a cold process

// The cold child: what the game's main does before its first scene, then frames until level 1 takes moves. It
// writes its processor time before main (loading, static set-up) and in main, in ms, the frames it ran and its peak
// resident kilobytes, then ends without tearing anything down (a player's start ends at the first playable frame).
[[noreturn]] void coldChild(double beforeMainSeconds, const char* dataFolder) {
    zb::SetLogSink([](zb::LogLevel, std::string_view) {});
    zb::Resources::SetFolder(ZB_RESOURCE_DIR);
    zb::Platform::SetDataFolder(dataFolder);
    registerScenes();
    zb::Prefs::Open();
    zb::GameUtils::InstallTextSource();
    zb::GameManager::Instance()->Restore();
    zb::HeadlessBackend backend;
    zb::Engine::Get().setBackend(&backend);
    const int frames = startUp(false);
    // The peak resident size of this program's own memory (the kernel's maximum for the child would also count the
    // parent it was started from).
    long peakKb = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &peakKb) == 1) break;
        std::fclose(status);
    }
    std::printf("%.4f %.4f %d %ld\n", beforeMainSeconds * 1e3, (zb::bench::ProcessSeconds() - beforeMainSeconds) * 1e3,
                frames, peakKb);
    std::fflush(stdout);
    _exit(frames > 0 ? 0 : 3);
}

struct ChildRun {
    bool ok = false;
    double cpuMs = 0, userMs = 0, systemMs = 0, wallMs = 0;
    long minorFaults = 0;
    std::string out;  // what it wrote
};

double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
}

// Starts `args[0]` with `args`, its output read through a pipe and its errors dropped, and takes the kernel's
// account of it when it ends.
ChildRun Spawn(const std::vector<std::string>& args) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    char buf[256];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) run.out.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.userMs = Ms(ru.ru_utime);
    run.systemMs = Ms(ru.ru_stime);
    run.cpuMs = run.userMs + run.systemMs;
    run.minorFaults = ru.ru_minflt;
    return run;
}

std::string SelfPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_ColdProcessToLevel1(benchmark::State& state) {
    const std::string self = SelfPath();
#ifdef ZB_GAME_EXE
    const std::vector<std::string> version = {ZB_GAME_EXE, "--version"};
#else
    const std::vector<std::string> version = {self, std::string(kExitChild)};
#endif
    std::vector<double> cpu, user, sys, wall, beforeMain, inMain, versionCpu, emptyCpu, faults, rss;
    int frames = 0;
    for (auto _ : state) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("zb-bench-cold-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const ChildRun cold = Spawn({self, std::string(kColdChild), data.string()});
        std::filesystem::remove_all(data);
        double before = 0, inside = 0;
        long peakKb = 0;
        if (!cold.ok || std::sscanf(cold.out.c_str(), "%lf %lf %d %ld", &before, &inside, &frames, &peakKb) != 4) {
            state.SkipWithError("the cold start never reached a playable level 1");
            return;
        }
        state.SetIterationTime(cold.cpuMs * 1e-3);
        cpu.push_back(cold.cpuMs);
        user.push_back(cold.userMs);
        sys.push_back(cold.systemMs);
        wall.push_back(cold.wallMs);
        beforeMain.push_back(before);
        inMain.push_back(inside);
        faults.push_back(static_cast<double>(cold.minorFaults));
        rss.push_back(static_cast<double>(peakKb) / 1024.0);
        // The references, started right after it: the game's own version process, and this program ended at once.
        const ChildRun v = Spawn(version);
        const ChildRun e = Spawn({self, std::string(kExitChild)});
        if (!v.ok || !e.ok) {
            state.SkipWithError("the reference process did not run");
            return;
        }
        versionCpu.push_back(v.cpuMs);
        emptyCpu.push_back(e.cpuMs);
    }
    // Medians: one slow start on a loaded machine says little.
    state.counters["cold_cpu_ms"] = Median(cpu);
    state.counters["cold_user_ms"] = Median(user);
    state.counters["cold_system_ms"] = Median(sys);
    state.counters["cold_wall_ms"] = Median(wall);
    state.counters["before_main_cpu_ms"] = Median(beforeMain);
    state.counters["main_to_level1_cpu_ms"] = Median(inMain);
    state.counters["minor_faults"] = Median(faults);
    state.counters["peak_rss_MB"] = Median(rss);
    state.counters["version_cpu_ms"] = Median(versionCpu);
    state.counters["empty_process_cpu_ms"] = Median(emptyCpu);
    state.counters["frames"] = frames;
    state.counters["ratio"] = Median(cpu) > 0 ? Median(versionCpu) / Median(cpu) : 0;
}
BENCHMARK(BM_ColdProcessToLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

// The closing lines: each start's processor time (with repetitions, the medians of the runs).
int main(int argc, char** argv) {
    const double beforeMain = zb::bench::ProcessSeconds();
    if (argc >= 2 && argv[1] == kExitChild) return 0;
    if (argc >= 3 && argv[1] == kColdChild) coldChild(beforeMain, argv[2]);
    zb::Resources::SetFolder(ZB_RESOURCE_DIR);
    // The start-up's log lines would be timed with it; the figures are about the start, not the terminal.
    zb::SetLogSink([](zb::LogLevel, std::string_view) {});
    registerScenes();
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* where : {"", "Windowed"}) {
        const std::string map = std::string("BM_StartUpToMap") + where,
                          level = std::string("BM_StartUpToLevel1") + where;
        if (!reporter.Has(map) && !reporter.Has(level)) continue;
        std::fprintf(
            reporter.out(), "%s, caches dropped before each: start-up to the map %.2f ms CPU, to level 1 %.2f ms CPU\n",
            *where ? "windowed" : "headless", reporter.Counter(map, "cpu_ms"), reporter.Counter(level, "cpu_ms"));
    }
    const char* cold = "BM_ColdProcessToLevel1";
    if (reporter.Has(cold))
        std::fprintf(reporter.out(),
                     "cold process to a playable level 1: %.1f ms CPU (%.1f before main), %.1f ms wall; "
                     "zembrolia --version %.1f ms CPU; ratio %.3f\n",
                     reporter.Counter(cold, "cold_cpu_ms"), reporter.Counter(cold, "before_main_cpu_ms"),
                     reporter.Counter(cold, "cold_wall_ms"), reporter.Counter(cold, "version_cpu_ms"),
                     reporter.Counter(cold, "ratio"));
    benchmark::Shutdown();
    zb::Prefs::Close();
    return 0;
}
