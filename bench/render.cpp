// Drawing 5,000 sprites a frame: the CPU time to build the render list and hand it to the backend, headless and (when
// a display is set) in an SDL window, beside the floor of filling an equally sized plain vector of draw items.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#ifdef ZB_BENCH_SDL
#include "bench/SdlWindow.h"
#endif

namespace {

constexpr int kSprites = 5000;

void buildScene() {
    zb::Engine::Reset();
    zb::Platform::SetScreenSize(720, 1280);
    for (int k = 0; k < 6; ++k) {
        zb::FrameRecipe r;
        r.shape = zb::ProceduralArt::KindShape(k);
        r.fill = zb::ProceduralArt::KindColor(k);
        zb::ProceduralArt::RegisterFrame("bench", "piece" + std::to_string(k), r);
    }
    zb::GameObject* cam = zb::GameObject::Create("Cam");
    cam->setLocalPosition({0, 0, -100});
    cam->AddComponent<zb::Camera>()->orthographicSize = 640;
    for (int i = 0; i < kSprites; ++i) {
        zb::GameObject* g = zb::GameObject::Create("s");
        g->setLocalPosition(
            {static_cast<float>(i % 70) * 10 - 350, static_cast<float>(i / 70) * 17 - 600, static_cast<float>(i % 13)});
        g->AddComponent<zb::Sprite>()->SetSprite("bench", "piece" + std::to_string(i % 6));
    }
}

void BM_RenderListHeadless(benchmark::State& state) {
    buildScene();
    zb::HeadlessBackend backend;
    zb::Engine::Get().setBackend(&backend);
    zb::Engine::Get().RunFrame(1.0f / 60.0f);
    for (auto _ : state) zb::Engine::Get().RunFrame(1.0f / 60.0f);
    state.counters["items"] = static_cast<double>(backend.lastFrame().size());
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

#ifdef ZB_BENCH_SDL
void BM_RenderListSdl(benchmark::State& state) {
    auto backend = zb::bench::OpenBenchWindow(state);
    if (!backend) return;
    buildScene();
    zb::Engine::Get().setBackend(backend.get());
    zb::Engine::Get().RunFrame(1.0f / 60.0f);
    for (auto _ : state) zb::Engine::Get().RunFrame(1.0f / 60.0f);
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}
#endif

// The floor: the same number of draw items pushed into a plain vector and sorted.
void BM_PlainVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<zb::DrawItem> items;
        items.reserve(kSprites);
        for (int i = 0; i < kSprites; ++i) {
            zb::DrawItem d;
            d.frame = "piece";
            d.collection = "bench";
            d.depth = static_cast<float>(i % 13);
            d.sequence = static_cast<uint64_t>(i);
            items.push_back(std::move(d));
        }
        std::stable_sort(items.begin(), items.end(),
                         [](const zb::DrawItem& a, const zb::DrawItem& b) { return a.depth > b.depth; });
        benchmark::DoNotOptimize(items.data());
    }
}

}  // namespace

BENCHMARK(BM_RenderListHeadless)->Unit(benchmark::kMicrosecond);
#ifdef ZB_BENCH_SDL
BENCHMARK(BM_RenderListSdl)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_PlainVector)->Unit(benchmark::kMicrosecond);

// Prints each frame's CPU time beside the plain vector's, as ratios, from one run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::map<std::string, double> cpu;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs)
                if (!r.error_occurred) cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.cpu["BM_PlainVector"];
    for (const char* name : {"BM_RenderListHeadless", "BM_RenderListSdl"}) {
        auto it = reporter.cpu.find(name);
        if (it != reporter.cpu.end() && plain > 0)
            std::printf("%s: %.1f us CPU per frame of %d sprites; plain vector %.1f us; ratio %.2f\n", name, it->second,
                        kSprites, plain, it->second / plain);
    }
    benchmark::Shutdown();
    return 0;
}
