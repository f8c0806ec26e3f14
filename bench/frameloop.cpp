// Frame-loop overhead headless: 10,000 objects with 3 components each, against a plain loop making the same virtual
// calls on the same components (the floor any frame loop pays), measured in blocks alternating with the frames, in
// thread processor time. "ratio" is the plain loop's time over the engine frame's: above 1 faster than the plain loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Reference.h"
#include "bench/Summary.h"

#include "engine/scene/Engine.h"

namespace {

struct Spin : zb::Component {
    float acc = 0;
    void Update() override { acc += 1.0f; }
    void LateUpdate() override { acc -= 0.5f; }
};

constexpr int kObjects = 10000;

// The same components' Update and LateUpdate called through a plain list.
class PlainLoop {
  public:
    PlainLoop() {
        for (int i = 0; i < kObjects * 3; ++i) comps_.push_back(std::make_unique<Spin>());
        for (auto& c : comps_) list_.push_back(c.get());
    }
    void Frame() {
        for (zb::Component* c : list_) c->Update();
        for (zb::Component* c : list_) c->LateUpdate();
        benchmark::ClobberMemory();
    }

  private:
    std::vector<std::unique_ptr<Spin>> comps_;
    std::vector<zb::Component*> list_;
};

void BM_EngineFrame(benchmark::State& state) {
    zb::Engine::Reset();
    for (int i = 0; i < kObjects; ++i) {
        zb::GameObject* g = zb::GameObject::Create("o");
        for (int c = 0; c < 3; ++c) g->AddComponent<Spin>();
    }
    zb::Engine::Get().RunFrame(1.0f / 60.0f);  // joins and starts everything
    auto ours = [] { zb::Engine::Get().RunFrame(1.0f / 60.0f); };
    for (auto _ : state) ours();
    PlainLoop plain;
    zb::bench::ReportPair(state, zb::bench::PairedPerCall(ours, [&] { plain.Frame(); }));
    zb::Engine::Reset();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    PlainLoop plain;
    for (auto _ : state) plain.Frame();
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// Reports the engine's frame beside the plain loop's and their ratio (thread time; with repetitions, the medians).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.Has("BM_EngineFrame"))
        std::fprintf(reporter.out(), "engine frame: %.1f us (aim < 1000 us); plain virtual loop: %.1f us; ratio %.2f\n",
                     reporter.Counter("BM_EngineFrame", "us"), reporter.Counter("BM_EngineFrame", "ref_us"),
                     reporter.Counter("BM_EngineFrame", "ratio"));
    benchmark::Shutdown();
    return 0;
}
