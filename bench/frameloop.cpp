// Frame-loop overhead headless: 10,000 objects with 3 components each, against a plain loop making the same virtual
// calls on the same components (the floor any frame loop pays).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/Engine.h"

namespace {

struct Spin : zb::Component {
    float acc = 0;
    void Update() override { acc += 1.0f; }
    void LateUpdate() override { acc -= 0.5f; }
};

constexpr int kObjects = 10000;

void BM_EngineFrame(benchmark::State& state) {
    zb::Engine::Reset();
    for (int i = 0; i < kObjects; ++i) {
        zb::GameObject* g = zb::GameObject::Create("o");
        for (int c = 0; c < 3; ++c) g->AddComponent<Spin>();
    }
    zb::Engine::Get().RunFrame(1.0f / 60.0f);  // joins and starts everything
    for (auto _ : state) zb::Engine::Get().RunFrame(1.0f / 60.0f);
    zb::Engine::Reset();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Spin>> comps;
    for (int i = 0; i < kObjects * 3; ++i) comps.push_back(std::make_unique<Spin>());
    std::vector<zb::Component*> list;
    for (auto& c : comps) list.push_back(c.get());
    for (auto _ : state) {
        for (zb::Component* c : list) c->Update();
        for (zb::Component* c : list) c->LateUpdate();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// Reports the engine's frame time beside the plain loop's, as a ratio, in one run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        double engine = 0, plain = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                if (r.benchmark_name().find("BM_EngineFrame") == 0) engine = r.GetAdjustedRealTime();
                if (r.benchmark_name().find("BM_PlainVirtualLoop") == 0) plain = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.plain > 0)
        std::printf("engine frame: %.1f us (aim < 1000 us); plain virtual loop: %.1f us; ratio %.2f\n", reporter.engine,
                    reporter.plain, reporter.engine / reporter.plain);
    benchmark::Shutdown();
    return 0;
}
