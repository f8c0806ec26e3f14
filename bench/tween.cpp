// Animation costs headless, in thread processor time, each beside the plain way of the same work, measured in
// blocks alternating with it:
//  - 10,000 running tweens advanced by one frame: named delivery "qtuLocalPosition" (a 3-D value eased and the
//    object moved) beside three eased values written into 10,000 positions of a plain array; a typed float
//    callback beside one eased value handed to a std::function for 10,000 entries;
//  - building a B-spline map path through 1,000 nodes (10 points per segment) beside sampling the same spline
//    plainly (de Boor on each sample's knot span), its lines with their arc-length table and the nodes'
//    parameters by a walk along the lines;
//  - taking a copy from the object pool and giving it back, beside instantiating the template and destroying it.
//
// "ratio" is the reference's time over ours: ours over the plain way's speed, above 1 faster.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/Reference.h"
#include "bench/Summary.h"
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
constexpr float kTweenSeconds = 1e9f;  // the tweens never finish while measured

// The plain way of the named tweens' frame: per entry, three eased values of its own easing into its position.
class PlainPositions {
  public:
    PlainPositions() : entries_(kTweens), positions_(kTweens) {}
    void Frame() {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            e.current += kDt;
            const float t = e.current / kTweenSeconds;
            positions_[i] = {e.ease->GetValue(e.from.x, e.to.x, t), e.ease->GetValue(e.from.y, e.to.y, t),
                             e.ease->GetValue(e.from.z, e.to.z, t)};
        }
        benchmark::ClobberMemory();
    }

  private:
    struct Entry {
        Vector3 from{0, 0, 0}, to{100, 50, 0};
        float current = 0;
        std::unique_ptr<qEasing::EasingMethod> ease = qEasing::GetEasingMethod(EaseType::easeOutQuad);
    };
    std::vector<Entry> entries_;
    std::vector<Vector3> positions_;
};

// The plain way of the typed tweens' frame: per entry, one eased value handed to its callback.
class PlainEasedCallbacks {
  public:
    PlainEasedCallbacks() : entries_(kTweens) {
        for (Entry& e : entries_) e.cb = [this](float v) { sink_ += v; };
    }
    void Frame() {
        for (Entry& e : entries_) {
            e.current += kDt;
            e.cb(e.ease->GetValue(0, 100, e.current / kTweenSeconds));
        }
        benchmark::ClobberMemory();
    }
    float sink() const { return sink_; }

  private:
    struct Entry {
        float current = 0;
        std::unique_ptr<qEasing::EasingMethod> ease = qEasing::GetEasingMethod(EaseType::easeOutQuad);
        std::function<void(float)> cb;
    };
    std::vector<Entry> entries_;
    float sink_ = 0;
};

void BM_Tweens10kNamed(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < kTweens; ++i) {
        GameObject* g = GameObject::Create("t");
        qTween::AddTween(
            g, qTweenParams::Build3({0, 0, 0}, {100, 50, 0}, kTweenSeconds, EaseType::easeOutQuad, "qtuLocalPosition"));
    }
    Engine::Get().RunFrame(kDt);
    auto ours = [] { Engine::Get().RunFrame(kDt); };
    for (auto _ : state) ours();
    PlainPositions plain;
    bench::ReportPair(state, bench::PairedPerCall(ours, [&] { plain.Frame(); }));
    state.counters["tweens"] = kTweens;
    Engine::Reset();
}

void BM_Tweens10kTyped(benchmark::State& state) {
    Engine::Reset();
    float sink = 0;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* g = GameObject::Create("t");
        qTween::AddTween(
            g, qTweenParams::BuildF(0, 100, kTweenSeconds, EaseType::easeOutQuad, [&sink](float v) { sink += v; }));
    }
    Engine::Get().RunFrame(kDt);
    auto ours = [] { Engine::Get().RunFrame(kDt); };
    for (auto _ : state) ours();
    PlainEasedCallbacks plain;
    bench::ReportPair(state, bench::PairedPerCall(ours, [&] { plain.Frame(); }));
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(plain.sink());
    Engine::Reset();
}

// The references on their own, for their rows in the table.
void BM_PlainEasedPositions(benchmark::State& state) {
    PlainPositions plain;
    for (auto _ : state) plain.Frame();
}

void BM_PlainEasedLoop(benchmark::State& state) {
    PlainEasedCallbacks plain;
    for (auto _ : state) plain.Frame();
    benchmark::DoNotOptimize(plain.sink());
}

std::vector<Vector3> MapNodes(int n) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back({(i % 4 < 2 ? 1.0f : -1.0f) * 3.0f + (i % 3) * 0.5f, static_cast<float>(i) * 2.0f, 0});
    return nodes;
}

constexpr int kPathNodes = 1000;
constexpr int kPointsPerNode = 10;

// The map path's work done plainly: the open uniform order-3 B-spline through the nodes sampled at the same
// parameters (de Boor on the one knot span each sample lies in; the knots are whole numbers, so the span is the
// parameter's floor), the lines with their arc-length table, and each node's parameter found by walking on along
// the lines while they come closer.
struct PlainPath {
    std::vector<Vector3> points;
    std::vector<BSplineAccess::SplineLine> lines;
    std::vector<float> nodesToParams;
    float sumDistance = 0;

    PlainPath(const std::vector<Vector3>& P, int32_t count) {
        const int32_t n = static_cast<int32_t>(P.size()) - 1;
        auto knot = [n](int32_t j) { return static_cast<float>(std::clamp(j - 2, 0, n - 1)); };
        points.reserve(static_cast<size_t>(count));
        const float h = static_cast<float>(n - 1) / static_cast<float>(count - 1);
        float v = 0;
        for (int32_t i = 0; i + 1 < count; ++i, v += h) {
            const int32_t k = std::min(static_cast<int32_t>(v) + 2, n);
            Vector3 d[3] = {P[static_cast<size_t>(k - 2)], P[static_cast<size_t>(k - 1)], P[static_cast<size_t>(k)]};
            for (int32_t r = 1; r <= 2; ++r)
                for (int32_t j = 2; j >= r; --j) {
                    const float a = (v - knot(j + k - 2)) / (knot(j + 1 + k - r) - knot(j + k - 2));
                    d[j] = d[j - 1] * (1 - a) + d[j] * a;
                }
            points.push_back(d[2]);
        }
        points.push_back(P.back());

        lines.reserve(points.size() - 1);
        for (size_t i = 1; i < points.size(); ++i) {
            BSplineAccess::SplineLine l;
            l.lineFrom = points[i - 1];
            l.lineTo = points[i];
            l.diff = l.lineTo - l.lineFrom;
            l.tangentFrom = l.tangentTo = l.diff;
            if (!lines.empty()) {
                lines.back().tangentTo = l.diff;
                lines.back().diffTangent = l.diff - lines.back().tangentFrom;
            }
            l.indexFrom = static_cast<int32_t>(i) - 1;
            l.indexTo = static_cast<int32_t>(i);
            l.distance = l.diff.magnitude();
            l.start = sumDistance;
            sumDistance += l.distance;
            lines.push_back(l);
        }

        nodesToParams.push_back(0.0f);
        size_t s = 0;
        auto along = [&](size_t i, Vector3 q) {
            const BSplineAccess::SplineLine& l = lines[i];
            return std::clamp(Vector3::Dot(q - l.lineFrom, l.diff) / std::max(l.distance * l.distance, 1e-12f), 0.0f,
                              1.0f);
        };
        auto away = [&](size_t i, Vector3 q) {
            const BSplineAccess::SplineLine& l = lines[i];
            return (l.lineFrom + l.diff * along(i, q) - q).sqrMagnitude();
        };
        for (size_t k = 1; k + 1 < P.size(); ++k) {
            float best = away(s, P[k]);
            while (s + 1 < lines.size()) {
                const float next = away(s + 1, P[k]);
                if (next > best) break;
                best = next;
                ++s;
            }
            nodesToParams.push_back((lines[s].start + lines[s].distance * along(s, P[k])) / sumDistance);
        }
        nodesToParams.push_back(1.0f);
    }
};

void BM_MapPath1000(benchmark::State& state) {
    const std::vector<Vector3> control = MapNodes(kPathNodes);
    const auto nodes = std::make_shared<const std::vector<Vector3>>(control);
    size_t lines = 0;
    auto ours = [&] {
        BSplineAccess path(nodes, kPointsPerNode);
        lines = path.lines.size();
        benchmark::DoNotOptimize(path.nodesToParams.data());
    };
    for (auto _ : state) ours();
    auto plain = [&] {
        PlainPath path(control, kPathNodes * kPointsPerNode);
        benchmark::DoNotOptimize(path.nodesToParams.data());
    };
    // The reference must be the same path: its samples and node parameters against the path's own.
    const BSplineAccess path(nodes, kPointsPerNode);
    const PlainPath check(control, kPathNodes * kPointsPerNode);
    float pointGap = check.points.size() == path.points.size() ? 0.0f : 1e9f;
    for (size_t i = 0; pointGap < 1e9f && i < path.points.size(); ++i)
        pointGap = std::max(pointGap, (path.points[i] - check.points[i]).magnitude());
    float paramGap = check.nodesToParams.size() == path.nodesToParams.size() ? 0.0f : 1e9f;
    for (size_t i = 0; paramGap < 1e9f && i < path.nodesToParams.size(); ++i)
        paramGap = std::max(paramGap, std::fabs(path.nodesToParams[i] - check.nodesToParams[i]));
    if (pointGap > 1e-3f || paramGap > 1e-3f) state.SkipWithError("the plain path is not the same path");
    bench::ReportPair(state, bench::PairedPerCall(ours, plain, 7, 20e-3));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["point_gap"] = pointGap;
    state.counters["param_gap"] = paramGap;
}

void BM_PlainSplinePath(benchmark::State& state) {
    const std::vector<Vector3> control = MapNodes(kPathNodes);
    for (auto _ : state) {
        PlainPath path(control, kPathNodes * kPointsPerNode);
        benchmark::DoNotOptimize(path.nodesToParams.data());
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
    const Template* t = BenchPiece();
    int n = 0;
    auto ours = [&] {
        pool->Reclaim(pool->GetObject(t));
        if (++n % 256 == 0) Engine::Get().RunFrame(kDt);
    };
    auto plain = [&] {
        DestroyImmediate(t->Instantiate());
        if (++n % 256 == 0) Engine::Get().RunFrame(kDt);  // frees what was destroyed
    };
    for (auto _ : state) ours();
    bench::ReportPair(state, bench::PairedPerCall(ours, plain));
    Engine::Reset();
}

void BM_InstantiateDestroy(benchmark::State& state) {
    Engine::Reset();
    const Template* t = BenchPiece();
    int n = 0;
    for (auto _ : state) {
        DestroyImmediate(t->Instantiate());
        if (++n % 256 == 0) Engine::Get().RunFrame(kDt);  // frees what was destroyed
    }
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_Tweens10kNamed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweens10kTyped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainEasedPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainEasedLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPath1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplinePath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolTakeReclaim)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateDestroy)->Unit(benchmark::kMicrosecond);

// Prints each figure beside its reference and their ratio (thread time; with repetitions, the medians).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto pair = [&](const char* what, const char* name, const char* note) {
        if (!reporter.Has(name)) return;
        std::fprintf(reporter.out(), "%s: %.1f us, reference %.1f us, ratio %.2f%s\n", what,
                     reporter.Counter(name, "us"), reporter.Counter(name, "ref_us"), reporter.Counter(name, "ratio"),
                     note);
    };
    pair("10,000 tweens per frame, named (reference: 3 eased values into 10,000 positions)", "BM_Tweens10kNamed",
         " (aim < 2000 us)");
    pair("10,000 tweens per frame, typed (reference: 10,000 eased float callbacks)", "BM_Tweens10kTyped",
         " (aim < 2000 us)");
    pair("map path through 1,000 nodes (reference: the same spline sampled plainly)", "BM_MapPath1000", "");
    pair("pool take + reclaim (reference: instantiate + destroy)", "BM_PoolTakeReclaim", "");
    benchmark::Shutdown();
    return 0;
}
