// Start-up headless, from the loading screen to the first interactive frame (the map for a returning player, level 1
// for a new one), with small stand-ins for the scenes it loads, beside a start into an empty scene.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/InitScript.h"
#include "game/MobilePrefs.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#ifdef ZB_BENCH_SDL
#include "bench/SdlWindow.h"
#endif

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;

// Answers the map's one question.
class MapStandIn : public zb::SafeEventListener {
  public:
    void Awake() override { zb::EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const zb::IEvent& evt) override {
        const auto* e = dynamic_cast<const zb::WindowEvent*>(&evt);
        if (e && e->name == "MapManager" && e->action == "IsMapLoaded" && e->callback) e->callback(true);
    }
};

void registerScenes() {
    zb::SceneManager::Register("empty", [] { zb::GameObject::Create("Nothing"); });
    zb::SceneManager::Register("menu", [] {
        zb::GameObject* camObj = zb::GameObject::Create("GUICamera");
        camObj->setLocalPosition({0, 0, -1000});
        camObj->AddComponent<zb::Camera>()->orthographicSize = 960.0f;
        zb::GameObject* gui = zb::GameObject::Create("GUI");
        gui->AddComponent<zb::GUIContainer>();
        zb::GUIBuilder::WindowBg(gui);
        for (int i = 0; i < 12; ++i)
            zb::GUIBuilder::Button("B", "Button", gui, {270.0f + 540.0f * static_cast<float>(i % 2), -300.0f, 400},
                                   {400, 100}, nullptr, nullptr);
    });
    zb::SceneManager::Register("map_export", [] {
        zb::GameObject* map = zb::GameObject::Create("MapManager");
        map->AddComponent<MapStandIn>();
        for (int i = 0; i < 40; ++i)
            zb::GUIBuilder::Panel("Level", map, {static_cast<float>(i % 5) * 200.0f, static_cast<float>(i) * 150.0f, 0},
                                  {120, 120}, {0.9f, 0.6f, 0.3f, 1.0f});
    });
    // The board's stand-in: built, it says so.
    zb::SceneManager::Register(
        "game", [] { zb::EventManager::Instance()->QueueEvent(zb::WindowEvent("InitScript", "Call", 0.0f)); });
    zb::InitScript::RegisterScene();
}

void freshEngine(zb::Backend& backend, bool returning) {
    zb::Engine::Reset();
    zb::Engine::Get().setBackend(&backend);
    zb::InitScript::ResetStatics();
    zb::GUIManager::Clear();
    zb::Prefs::OpenInMemory();
    zb::MobilePrefs::ForgetInstance();
    if (returning) {
        zb::GameManager::Instance()->SetTutorialDone(1);
        zb::GameManager::Instance()->SaveNow();
        zb::MobilePrefs::ForgetInstance();
    }
}

// Frames from loading the first scene until the start-up component has gone.
int startUp() {
    zb::SceneManager::LoadScene(zb::InitScript::kSceneName);
    for (int f = 1; f <= kMaxFrames; ++f) {
        zb::Engine::Get().RunFrame(kDt);
        if (zb::GameObject::FindGlobal("InitScript") == nullptr) return f;
    }
    return -1;
}

void BM_StartUpToMap(benchmark::State& state) {
    zb::HeadlessBackend backend;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine(backend, true);
        state.ResumeTiming();
        frames = startUp();
    }
    if (frames < 0) state.SkipWithError("start-up never reached the map");
    state.counters["frames"] = frames;
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

void BM_StartUpToLevel1(benchmark::State& state) {
    zb::HeadlessBackend backend;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine(backend, false);
        state.ResumeTiming();
        frames = startUp();
    }
    if (frames < 0) state.SkipWithError("start-up never reached level 1");
    state.counters["frames"] = frames;
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

// The reference: the same fresh engine into an empty scene and its first frame.
void BM_EmptyStart(benchmark::State& state) {
    zb::HeadlessBackend backend;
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

#ifdef ZB_BENCH_SDL
// The same two starts drawn in the SDL2 window (under Xvfb in the scripts).
template <bool kStartUp>
void windowed(benchmark::State& state) {
    auto backend = zb::bench::OpenBenchWindow(state);
    if (!backend) return;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine(*backend, true);
        state.ResumeTiming();
        if (kStartUp) {
            frames = startUp();
        } else {
            zb::SceneManager::LoadScene("empty");
            zb::Engine::Get().RunFrame(kDt);
        }
    }
    if (frames < 0) state.SkipWithError("start-up never reached the map");
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}
void BM_StartUpToMapWindowed(benchmark::State& state) {
    windowed<true>(state);
}
void BM_EmptyStartWindowed(benchmark::State& state) {
    windowed<false>(state);
}
BENCHMARK(BM_StartUpToMapWindowed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyStartWindowed)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_StartUpToMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyStart)->Unit(benchmark::kMillisecond);

// Reports each start-up beside the empty start, as a ratio.
int main(int argc, char** argv) {
    zb::Resources::SetFolder(ZB_RESOURCE_DIR);
    // The start-up's log lines would be timed with it; the figures are about the start, not the terminal.
    zb::SetLogSink([](zb::LogLevel, std::string_view) {});
    registerScenes();
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        double map = 0, level = 0, empty = 0, mapWindowed = 0, emptyWindowed = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                const std::string n = r.benchmark_name();
                if (n.find("BM_StartUpToMapWindowed") == 0) {
                    mapWindowed = r.GetAdjustedRealTime();
                } else if (n.find("BM_StartUpToMap") == 0) {
                    map = r.GetAdjustedRealTime();
                }
                if (n.find("BM_EmptyStartWindowed") == 0) emptyWindowed = r.GetAdjustedRealTime();
                if (n.find("BM_StartUpToLevel1") == 0) level = r.GetAdjustedRealTime();
                if (n == "BM_EmptyStart") empty = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.empty > 0)
        std::printf(
            "start-up to the map: %.2f ms (ratio %.1f), to level 1: %.2f ms (ratio %.1f); empty start %.3f ms\n",
            reporter.map, reporter.map / reporter.empty, reporter.level, reporter.level / reporter.empty,
            reporter.empty);
    if (reporter.emptyWindowed > 0)
        std::printf("windowed: start-up to the map %.2f ms (ratio %.1f); empty start %.3f ms\n", reporter.mapWindowed,
                    reporter.mapWindowed / reporter.emptyWindowed, reporter.emptyWindowed);
    benchmark::Shutdown();
    zb::Prefs::Close();
    return 0;
}
