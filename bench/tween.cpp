// Animation costs headless, each beside a reference measured in the same run:
//  - 10,000 running tweens advanced by one frame (named delivery "qtuLocalPosition", and a typed float callback),
//    against a plain loop doing the same easing and callback for 10,000 values;
//  - building a B-spline map path through 1,000 nodes (10 points per segment), against building the same number of
//    lines with their arc-length table from ready samples;
//  - taking a copy from the object pool and giving it back, against instantiating the template and destroying it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BSplineAccess.h"
#include "core/ObjectPool.h"
#include "core/qEasing.h"
#include "core/qTween.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"

namespace {

using namespace zb;

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

void BM_Tweens10kNamed(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < kTweens; ++i) {
        GameObject* g = GameObject::Create("t");
        qTween::AddTween(
            g, qTweenParams::Build3({0, 0, 0}, {100, 50, 0}, 1e9f, EaseType::easeOutQuad, "qtuLocalPosition"));
    }
    Engine::Get().RunFrame(kDt);
    for (auto _ : state) Engine::Get().RunFrame(kDt);
    state.counters["tweens"] = kTweens;
    Engine::Reset();
}

void BM_Tweens10kTyped(benchmark::State& state) {
    Engine::Reset();
    float sink = 0;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* g = GameObject::Create("t");
        qTween::AddTween(g, qTweenParams::BuildF(0, 100, 1e9f, EaseType::easeOutQuad, [&sink](float v) { sink += v; }));
    }
    Engine::Get().RunFrame(kDt);
    for (auto _ : state) Engine::Get().RunFrame(kDt);
    benchmark::DoNotOptimize(sink);
    Engine::Reset();
}

// The floor: the same eased values and callbacks for 10,000 entries in a plain array.
void BM_PlainEasedLoop(benchmark::State& state) {
    struct Entry {
        float current = 0, end = 1e9f;
        std::unique_ptr<qEasing::EasingMethod> ease = qEasing::GetEasingMethod(EaseType::easeOutQuad);
        std::function<void(float)> cb;
    };
    float sink = 0;
    std::vector<Entry> entries(kTweens);
    for (Entry& e : entries) e.cb = [&sink](float v) { sink += v; };
    for (auto _ : state) {
        for (Entry& e : entries) {
            e.current += kDt;
            e.cb(e.ease->GetValue(0, 100, e.current / e.end));
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
}

std::vector<Vector3> MapNodes(int n) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back({(i % 4 < 2 ? 1.0f : -1.0f) * 3.0f + (i % 3) * 0.5f, static_cast<float>(i) * 2.0f, 0});
    return nodes;
}

void BM_MapPath1000(benchmark::State& state) {
    const auto nodes = std::make_shared<const std::vector<Vector3>>(MapNodes(1000));
    size_t lines = 0;
    for (auto _ : state) {
        BSplineAccess path(nodes, 10);
        lines = path.lines.size();
        benchmark::DoNotOptimize(path.nodesToParams.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// The floor: lines and their arc-length table from ready samples (what the path builds after sampling).
void BM_PolylineFromSamples(benchmark::State& state) {
    const std::vector<Vector3> samples = BSplines::bspline3d(3, MapNodes(1000), 10000);
    for (auto _ : state) {
        std::vector<BSplineAccess::SplineLine> lines;
        lines.reserve(samples.size());
        float sum = 0;
        for (size_t i = 1; i < samples.size(); ++i) {
            BSplineAccess::SplineLine l;
            l.lineFrom = samples[i - 1];
            l.lineTo = samples[i];
            l.diff = l.lineTo - l.lineFrom;
            l.tangentFrom = l.tangentTo = l.diff;
            l.distance = l.diff.magnitude();
            l.start = sum;
            sum += l.distance;
            lines.push_back(l);
        }
        benchmark::DoNotOptimize(lines.data());
    }
}

const Template* BenchPiece() {
    // Shaped like a board piece: a sprite with a few drawn parts and a label.
    static const Template* t = Template::Register("BenchPoolPiece", [](GameObject& root) {
        root.AddComponent<Sprite>();
        for (int i = 0; i < 3; ++i) {
            GameObject* child = GameObject::Create("part", &root);
            child->AddComponent<Sprite>();
            GameObject::Create("label", child)->AddComponent<TextMesh>();
        }
    });
    return t;
}

void BM_PoolTakeReclaim(benchmark::State& state) {
    Engine::Reset();
    ObjectPool* pool = ObjectPool::Instance();
    pool->setPreinitEnabled(false);
    pool->Reclaim(pool->GetObject(BenchPiece()));
    int n = 0;
    for (auto _ : state) {
        GameObject* g = pool->GetObject(BenchPiece());
        pool->Reclaim(g);
        if (++n % 256 == 0) Engine::Get().RunFrame(kDt);
    }
    Engine::Reset();
}

void BM_InstantiateDestroy(benchmark::State& state) {
    Engine::Reset();
    const Template* t = BenchPiece();
    int n = 0;
    for (auto _ : state) {
        GameObject* g = t->Instantiate();
        DestroyImmediate(g);
        if (++n % 256 == 0) Engine::Get().RunFrame(kDt);  // frees what was destroyed
    }
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_Tweens10kNamed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweens10kTyped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainEasedLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPath1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolylineFromSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolTakeReclaim)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateDestroy)->Unit(benchmark::kMicrosecond);

// Prints each figure beside its reference, as a ratio, in one run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::map<std::string, double> us;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                const double t = r.GetAdjustedRealTime();
                const double scale = r.time_unit == benchmark::kMillisecond ? 1000.0 : 1.0;
                us[r.benchmark_name()] = t * scale;
            }
            ConsoleReporter::ReportRuns(runs);
        }
        void Pair(const char* what, const char* a, const char* b, const char* note) {
            if (!us.count(a) || !us.count(b) || us[b] <= 0) return;
            std::printf("%s: %.1f us, reference %.1f us, ratio %.2f%s\n", what, us[a], us[b], us[a] / us[b], note);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Pair("10,000 tweens per frame, named", "BM_Tweens10kNamed", "BM_PlainEasedLoop", " (aim < 2000 us)");
    reporter.Pair("10,000 tweens per frame, typed", "BM_Tweens10kTyped", "BM_PlainEasedLoop", " (aim < 2000 us)");
    reporter.Pair("map path through 1,000 nodes", "BM_MapPath1000", "BM_PolylineFromSamples", "");
    reporter.Pair("pool take + reclaim", "BM_PoolTakeReclaim", "BM_InstantiateDestroy",
                  " (against instantiate + destroy)");
    benchmark::Shutdown();
    return 0;
}
