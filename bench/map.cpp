// The level map of 300 levels, headless: building its path (the layout, the control points, the sampled spline and
// the node parameters), and the frame time while a finger drags the map from the first level to the last and lets
// it coast (the buttons near the camera made on demand on the way), beside an idle frame of the same map measured
// in the same run. "ratio" is the idle frame's time over the moving frame's (below 1: moving costs more); the aim is
// a moving frame under 1 ms. Thread processor time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Reference.h"
#include "bench/Summary.h"
#include "core/BSplineAccess.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"
#include "meta/MapController.h"
#include "meta/MapLayout.h"
#include "meta/MapScene.h"

namespace {

constexpr int kLevels = 300;
using zb::bench::ThreadSeconds;

zb::MapLayout layout300() {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= kLevels; ++i) ids.push_back(i);
    return zb::MapLayout::Make(1, ids, {{1, {4}}, {2, {40}}, {3, {120}}});
}

struct Stage {
    Stage() {
        zb::Engine::Reset();
        zb::HeadlessOptions o;
        o.dt = 1.0f / 60.0f;
        o.draw = true;
        runner = std::make_unique<zb::HeadlessRunner>(o);
        zb::Platform::SetScreenSize(1080, 1920);
        zb::GUIManager::Clear();
        zb::MapScene::RegisterTemplates();
    }
    ~Stage() {
        runner.reset();
        zb::GUIManager::Clear();
        zb::Engine::Reset();
    }
    std::unique_ptr<zb::HeadlessRunner> runner;
};

void BM_MapBuildPath(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        zb::GameObject* map = zb::MapScene::BuildWorld(layout300());
        auto* c = map->Find("MapController")->GetComponent<zb::MapController>();
        c->ensureBuilt();
        state.SetIterationTime(ThreadSeconds() - start);
        benchmark::DoNotOptimize(c->access->sumDistance);
        zb::DestroyImmediate(map);
        stage.runner->StepFrames(1);
    }
}

// One pass: idle frames, then a drag from the first level to the last in small moves of the finger and a coast,
// frame by frame; the mean thread time of an idle and of a moving frame.
void BM_MapDragAndCoast(benchmark::State& state) {
    Stage stage;
    double idleTotal = 0, movingTotal = 0;
    int64_t idleFrames = 0, movingFrames = 0;
    for (auto _ : state) {
        zb::GameObject* map = zb::MapScene::BuildWorld(layout300());
        auto* c = map->Find("MapController")->GetComponent<zb::MapController>();
        c->ensureBuilt();
        c->MoveToLevel(1, false, false);
        zb::HeadlessRunner& r = *stage.runner;
        r.StepFrames(2);
        for (int i = 0; i < 120; ++i) {
            const double t = ThreadSeconds();
            r.StepFrames(1);
            idleTotal += ThreadSeconds() - t;
            ++idleFrames;
        }
        // The finger goes down the screen again and again (each stroke carries the map forwards), until the end.
        double passStart = ThreadSeconds();
        int guard = 0;
        while (c->pos < 0.999f && guard++ < 200) {
            const int32_t f = r.frame();
            std::vector<zb::ScriptedInput> stroke{{zb::ScriptedInput::Press, f, 0, {540, 1700}}};
            for (int i = 1; i <= 20; ++i)
                stroke.push_back({zb::ScriptedInput::Move, f + i, 0, {540, 1700.0f - 70.0f * static_cast<float>(i)}});
            stroke.push_back({zb::ScriptedInput::Release, f + 21, 0, {540, 300}});
            r.Script(std::move(stroke));
            for (int i = 0; i < 40 && c->pos < 0.999f; ++i) {
                const double t = ThreadSeconds();
                r.StepFrames(1);
                movingTotal += ThreadSeconds() - t;
                ++movingFrames;
            }
        }
        state.SetIterationTime(ThreadSeconds() - passStart);
        state.counters["buttons"] = static_cast<double>(c->levelController->levelObjects.size());
        zb::DestroyImmediate(map);
        r.StepFrames(2);
    }
    const double idle = idleFrames ? idleTotal / static_cast<double>(idleFrames) : 0;
    const double moving = movingFrames ? movingTotal / static_cast<double>(movingFrames) : 0;
    state.counters["idle_ms"] = idle * 1e3;
    state.counters["frame_ms"] = moving * 1e3;
    state.counters["ratio"] = moving > 0 ? idle / moving : 0;
}

}  // namespace

BENCHMARK(BM_MapBuildPath)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MapDragAndCoast)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* name = "BM_MapDragAndCoast";
    if (reporter.Has(name))
        std::fprintf(
            reporter.out(),
            "map of %d levels: a moving frame %.3f ms CPU, an idle frame %.3f ms, ratio %.3f; %g buttons made\n",
            kLevels, reporter.Counter(name, "frame_ms"), reporter.Counter(name, "idle_ms"),
            reporter.Counter(name, "ratio"), reporter.Counter(name, "buttons"));
    benchmark::Shutdown();
    return 0;
}
