// Full builds of the game's own sprite meshes, in thread processor time, each beside a plain quad's build in the
// same run (the frame's corners, colours, texture coordinates and triangles committed to an engine mesh):
//  - a tiled panel (SlicedRepeatSprite) of 20 × 20 tiles: 16 + 8 × 40 = 336 vertices, rebuilt whole;
//  - the score meter (ClippedRadialSprite) whose progress changes on every call, as during its fill animation.
// "builds_per_s" is ours, "ref_builds_per_s" the plain quad's; "ratio" is the reference's time over ours (below 1:
// these builds do more than a quad's).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/Reference.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "sprites/ClippedRadialSprite.h"
#include "sprites/SlicedRepeatSprite.h"
#include "sprites/SpriteMeshAnimation.h"

namespace {

using namespace zb;

std::shared_ptr<SpriteCollection> Source() {
    auto c = std::make_shared<SpriteCollection>("bench");
    auto tex = std::make_shared<Texture>("bench", 100, 50);
    c->AddDefinition("a", tex, {0, 0, 1, 1}, {100, 50}, SpriteAnchor::MiddleCenter);
    return c;
}

void Report(benchmark::State& state, const bench::Paired& p) {
    bench::ReportPair(state, p);
    state.counters["builds_per_s"] = p.ours > 0 ? 1.0 / p.ours : 0;
    state.counters["ref_builds_per_s"] = p.reference > 0 ? 1.0 / p.reference : 0;
}

void BM_SlicedRepeat20x20(benchmark::State& state) {
    Engine::Reset();
    auto coll = Source();
    auto* panel = GameObject::Create("Panel")->AddComponent<SlicedRepeatSprite>();
    panel->SetSprite(coll, 0);
    panel->setDimensions({40 + 20 * 60, 20 + 20 * 30});  // borders 0.2: tiles of 60 × 30
    auto* quad = GameObject::Create("Quad")->AddComponent<SpriteMeshAnimation>();
    quad->SetSprite(coll, 0);
    bench::Paired p;
    for (auto _ : state) {
        p = bench::PairedPerCall([&] { panel->Build(); }, [&] { quad->Build(); });
        benchmark::DoNotOptimize(panel->mesh->vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(panel->mesh->vertices.size());
    Report(state, p);
    Engine::Reset();
}
BENCHMARK(BM_SlicedRepeat20x20)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ScoreMeterProgress(benchmark::State& state) {
    Engine::Reset();
    auto coll = Source();
    auto* meter = GameObject::Create("Meter")->AddComponent<ClippedRadialSprite>();
    meter->setClipAngleFrom(90);
    meter->setClipAngleTo(-270);
    meter->SetSprite(coll, 0);
    auto* quad = GameObject::Create("Quad")->AddComponent<SpriteMeshAnimation>();
    quad->SetSprite(coll, 0);
    float progress = 0;
    bench::Paired p;
    for (auto _ : state) {
        p = bench::PairedPerCall(
            [&] {
                progress = progress >= 1.0f ? 0.0f : progress + 1.0f / 64;
                meter->setProgress(progress);
            },
            [&] { quad->Build(); });
        benchmark::DoNotOptimize(meter->mesh->vertices.data());
    }
    Report(state, p);
    Engine::Reset();
}
BENCHMARK(BM_ScoreMeterProgress)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
