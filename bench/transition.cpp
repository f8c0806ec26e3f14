// The level transition headless: the thread processor time from "Show" to the board's "Call" (the cover's pictures,
// the goal preview, the previous board destroyed, the pool filled, the scene "game" loaded and a stand-in board of
// 9 x 9 pooled pieces built), each pass beside the load of an empty scene over the same number of loading frames on
// the same stage, measured right after it. The transition waits 1.4 s before it loads; the figure says how much of
// that cover the work itself takes. "ratio" is the empty load's time over the transition's: the share of the
// transition that loading any scene costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Reference.h"
#include "bench/Summary.h"
#include "config/Constants.h"
#include "config/GoalParam.h"
#include "core/EventManager.h"
#include "core/ObjectPool.h"
#include "core/SafeEventListener.h"
#include "core/WindowEvent.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/LevelStartValues.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "level/LevelArt.h"
#include "level/TransitionScript.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLoadFrames = 4;

using zb::bench::ThreadSeconds;

// Hears the board's "Call" to the transition.
class CallListener : public zb::SafeEventListener {
  public:
    bool called = false;
    void Awake() override { zb::EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const zb::IEvent& evt) override {
        if (const auto* e = dynamic_cast<const zb::WindowEvent*>(&evt);
            e && e->name == "Transition" && e->action == "Call")
            called = true;
    }
};

// A board of pooled pieces that reports itself built.
void buildBoard() {
    zb::GameObject* board = zb::GameObject::Create("GameBoard");
    zb::ObjectPool* pool = zb::ObjectPool::Instance();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const int kind = 1 + (x + 2 * y) % 6;
            zb::GameObject* piece =
                pool->GetObject(zb::LevelArt::TilePictureName(zb::Constants::TILE_OBJECT_MATCHABLE, kind));
            if (piece == nullptr) continue;
            piece->SetParent(board);
            piece->setLocalPosition({110.0f * static_cast<float>(x), -110.0f * static_cast<float>(y), 0});
        }
    zb::EventManager::Instance()->QueueEvent(zb::WindowEvent("Transition", "Call", 0.0f));
}

struct Stage {
    zb::HeadlessBackend backend;
    CallListener* calls = nullptr;

    Stage() {
        zb::Engine::Reset();
        zb::Engine::Get().setBackend(&backend);
        zb::Prefs::OpenInMemory();
        zb::SceneManager::SetLoadFrames(kLoadFrames);
        zb::SceneManager::Register("game", buildBoard);
        zb::SceneManager::Register("empty", [] {});
        zb::GameObject* gui = zb::GameObject::Create("GUI");
        gui->AddComponent<zb::GUIContainer>();
        zb::TransitionScript::Build(gui);
        calls = zb::GameObject::Create("Calls")->AddComponent<CallListener>();
        auto level = std::make_shared<zb::Constants::Level>();
        level->id = 1;
        level->goalParams = std::make_shared<std::vector<zb::RecordPtr<zb::Constants::GoalParam>>>();
        for (int k = 0; k < 3; ++k)
            level->goalParams->push_back(std::make_shared<zb::Constants::GoalParam>(10, k + 1, 20));
        zb::LevelStartValues::LEVEL = level;
        for (int i = 0; i < 3; ++i) zb::Engine::Get().RunFrame(kDt);
    }
    ~Stage() {
        zb::LevelStartValues::Clear();
        zb::Engine::Get().setBackend(nullptr);
        zb::Engine::Reset();
        zb::Prefs::Close();
    }
    void frame() { zb::Engine::Get().RunFrame(kDt); }
};

// Thread seconds of an empty scene's load on the stage, unloaded afterwards (untimed).
double EmptyLoadSeconds(Stage& stage) {
    const double start = ThreadSeconds();
    auto op = zb::SceneManager::LoadSceneAsync("empty", zb::LoadSceneMode::Additive);
    while (op && !op->isDone()) stage.frame();
    const double seconds = ThreadSeconds() - start;
    zb::SceneManager::UnloadSceneAsync("empty");
    for (int i = 0; i < kLoadFrames + 2; ++i) stage.frame();
    return seconds;
}

void BM_TransitionShowToCall(benchmark::State& state) {
    Stage stage;
    zb::EventManager* bus = zb::EventManager::Instance();
    double transition = 0, empty = 0;
    for (auto _ : state) {
        stage.calls->called = false;
        const double start = ThreadSeconds();
        bus->TriggerEvent(zb::WindowEvent("Transition", "Show", 0.0f));
        int frames = 0;
        while (!stage.calls->called && frames < 1000) {
            stage.frame();
            ++frames;
        }
        const double took = ThreadSeconds() - start;
        state.SetIterationTime(took);
        transition += took;
        if (!stage.calls->called) state.SkipWithError("the board never reported itself built");
        // Untimed: the cover goes, the board starts, and the level scene is unloaded for the next pass.
        for (int i = 0; i < 60; ++i) stage.frame();
        zb::SceneManager::UnloadSceneAsync("game");
        for (int i = 0; i < kLoadFrames + 2; ++i) stage.frame();
        empty += EmptyLoadSeconds(stage);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = transition * 1e3 / n;
    state.counters["ref_ms"] = empty * 1e3 / n;
    state.counters["cover_share"] = transition / n / 1.4;
    state.counters["ratio"] = transition > 0 ? empty / transition : 0;
}

void BM_EmptySceneLoad(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) state.SetIterationTime(EmptyLoadSeconds(stage));
}

}  // namespace

BENCHMARK(BM_TransitionShowToCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EmptySceneLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Reports the transition's time beside the empty scene's load and against the 1.4 s cover (thread time; with
// repetitions, the medians).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* name = "BM_TransitionShowToCall";
    if (reporter.Has(name))
        std::fprintf(reporter.out(),
                     "Show to Call: %.2f ms CPU (%.1f%% of the 1.4 s cover); empty scene load: %.3f ms; ratio %.3f\n",
                     reporter.Counter(name, "cpu_ms"), reporter.Counter(name, "cover_share") * 100,
                     reporter.Counter(name, "ref_ms"), reporter.Counter(name, "ratio"));
    benchmark::Shutdown();
    return 0;
}
