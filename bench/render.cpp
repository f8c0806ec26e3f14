// Drawing 5,000 sprites a frame: the thread processor time to build the render list and hand it to the backend,
// headless and (when a display is set) in an SDL window, beside the floor of filling an equally sized plain vector of
// draw items and sorting it, measured in blocks alternating with the frames. "ratio" is the plain vector's time over
// the frame's: below 1 slower than the floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/Reference.h"
#include "bench/Summary.h"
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

// The floor: the same number of draw items pushed into a plain vector and sorted.
void PlainDrawList() {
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

void frameBesidePlain(benchmark::State& state) {
    zb::Engine::Get().RunFrame(1.0f / 60.0f);
    auto ours = [] { zb::Engine::Get().RunFrame(1.0f / 60.0f); };
    for (auto _ : state) ours();
    zb::bench::ReportPair(state, zb::bench::PairedPerCall(ours, PlainDrawList));
}

void BM_RenderListHeadless(benchmark::State& state) {
    buildScene();
    zb::HeadlessBackend backend;
    zb::Engine::Get().setBackend(&backend);
    frameBesidePlain(state);
    state.counters["items"] = static_cast<double>(backend.lastFrame().size());
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

#ifdef ZB_BENCH_SDL
// Thread time: the window's renderer may draw on threads of its own, which this figure leaves out.
void BM_RenderListSdl(benchmark::State& state) {
    auto backend = zb::bench::OpenBenchWindow(state);
    if (!backend) return;
    buildScene();
    zb::Engine::Get().setBackend(backend.get());
    frameBesidePlain(state);
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}
#endif

void BM_PlainVector(benchmark::State& state) {
    for (auto _ : state) PlainDrawList();
}

}  // namespace

BENCHMARK(BM_RenderListHeadless)->Unit(benchmark::kMicrosecond);
#ifdef ZB_BENCH_SDL
BENCHMARK(BM_RenderListSdl)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_PlainVector)->Unit(benchmark::kMicrosecond);

// Prints each frame's time beside the plain vector's and their ratio (thread time; with repetitions, the medians).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_RenderListHeadless", "BM_RenderListSdl"})
        if (reporter.Has(name))
            std::fprintf(reporter.out(), "%s: %.1f us CPU per frame of %d sprites; plain vector %.1f us; ratio %.2f\n",
                         name, reporter.Counter(name, "us"), kSprites, reporter.Counter(name, "ref_us"),
                         reporter.Counter(name, "ratio"));
    benchmark::Shutdown();
    return 0;
}
