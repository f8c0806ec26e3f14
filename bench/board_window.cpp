// The windowed frame of the largest shipped board (the level set allows up to 8 x 10) during cascades of special
// pieces (the start's boosters place six; each move sets one off while any is left), as --level shows it in the SDL
// window, with vsync off and on. Needs a display (the scripts use Xvfb).
//
// Every frame is taken apart: the wall time and the main thread's processor time of the whole frame, of the event
// poll and of the present (the backend's Present: the renderer's draw calls, the texture uploads, the swap), the
// processor time of every thread of the process (a software renderer draws on threads of its own), the main
// thread's waits (voluntary context switches: blocked on the X server or the renderer) and preemptions (involuntary
// ones: the machine's load), and what the present had to do: draw items, texture batches, textures uploaded and
// their kilobytes, new text lines. After the cascade frames the last frame's list is presented again on its own
// ("present_alone": the renderer with every texture on the card), and then the same window runs frames of an empty
// scene, the reference. "ratio" is the empty frame's main-thread time over the board frame's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/Summary.h"

#ifdef ZB_BENCH_SDL
#include "app/DirectLevel.h"
#include "bench/Reference.h"
#include "bench/SdlWindow.h"
#include "board/BoardTileObject.h"
#include "board/CanMatchInfo.h"
#include "board/PetBoard.h"
#include "board/SquareTile.h"
#include "config/Constants.h"
#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "engine/base/Random.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MaskSet.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/InitScript.h"
#include "meta/MapScene.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

using S = GameBoard::GameState;

// [SECTION] the frame's clocks

// The clocks a frame is read on: wall, this thread's and the process's processor time, and this thread's context
// switches.
struct Clocks {
    double wall = 0, thread = 0, process = 0;
    long waits = 0, preemptions = 0;

    static Clocks Now() {
        Clocks c;
        c.wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        c.thread = bench::ThreadSeconds();
        c.process = bench::ProcessSeconds();
        rusage ru{};
        getrusage(RUSAGE_THREAD, &ru);
        c.waits = ru.ru_nvcsw;
        c.preemptions = ru.ru_nivcsw;
        return c;
    }
    Clocks operator-(const Clocks& o) const {
        return {wall - o.wall, thread - o.thread, process - o.process, waits - o.waits, preemptions - o.preemptions};
    }
};

// The backend the engine presents through: the window's own, with each Present's clocks kept.
class TimedPresent : public Backend {
  public:
    explicit TimedPresent(Backend& window) : window_(window) {}
    bool Poll() override { return window_.Poll(); }
    float FrameTime() override { return window_.FrameTime(); }
    void Present(const RenderList& list) override {
        const Clocks start = Clocks::Now();
        window_.Present(list);
        last = Clocks::Now() - start;
    }
    bool headless() const override { return window_.headless(); }
    bool drawsFrames() const override { return window_.drawsFrames(); }
    void RenderToTexture(const RenderList& list, const CameraView& view, RenderTexture& target) override {
        window_.RenderToTexture(list, view, target);
    }
    Clocks last;

  private:
    Backend& window_;
};

// What a present had to do, read off its render list after the frame: the batches the renderer submits (a run of
// items with one texture and blend; each text a batch of its own), the textures it had to upload (not seen before,
// or painted again since) and the text lines it had not drawn before.
class PresentWork {
  public:
    struct Frame {
        int64_t batches = 0, uploads = 0, uploadBytes = 0, newTexts = 0;
    };
    Frame Read(const RenderList& list) {
        Frame f;
        for (const CameraView* view : list.CamerasInOrder()) {
            const Texture* current = nullptr;
            BlendMode blend = BlendMode::Straight;
            bool open = false;
            for (const DrawItem* item : list.ItemsFor(*view)) {
                if (MaskSet::IsMask(*item)) continue;
                if (item->kind == DrawKind::Text) {
                    ++f.batches;
                    open = false;
                    if (texts_.insert({item->text, static_cast<int32_t>(item->fontSize)}).second) ++f.newTexts;
                    continue;
                }
                const Texture* tex = item->texture.get();
                if (tex) {
                    const Texture* alpha = item->material ? item->material->alphaTexture().get() : nullptr;
                    const std::pair<uint64_t, uint64_t> key{tex->id(), alpha ? alpha->id() : 0};
                    const uint64_t revision = tex->revision() * 1000003u + (alpha ? alpha->revision() : 0);
                    auto [it, added] = revisions_.try_emplace(key, revision);
                    if (added || it->second != revision) {
                        it->second = revision;
                        ++f.uploads;
                        f.uploadBytes += int64_t{tex->width()} * tex->height() * 4;
                    }
                }
                if (!open || tex != current || item->blend != blend) ++f.batches;
                open = true;
                current = tex;
                blend = item->blend;
            }
        }
        return f;
    }

  private:
    std::map<std::pair<uint64_t, uint64_t>, uint64_t> revisions_;
    std::set<std::pair<std::string, int32_t>> texts_;
};

// Every measured frame's figures, and the counters they make.
struct FrameLog {
    std::vector<double> wallMs, cpuMs, presentMs;
    double processMs = 0, pollMs = 0, pollCpuMs = 0, presentCpuMs = 0, presentProcessMs = 0;
    double waits = 0, preemptions = 0, items = 0;
    PresentWork::Frame work;

    void Add(const Clocks& whole, const Clocks& poll, const Clocks& present, const PresentWork::Frame& w,
             size_t drawItems) {
        wallMs.push_back(whole.wall * 1e3);
        cpuMs.push_back(whole.thread * 1e3);
        presentMs.push_back(present.wall * 1e3);
        processMs += whole.process * 1e3;
        pollMs += poll.wall * 1e3;
        pollCpuMs += poll.thread * 1e3;
        presentCpuMs += present.thread * 1e3;
        presentProcessMs += present.process * 1e3;
        waits += static_cast<double>(whole.waits);
        preemptions += static_cast<double>(whole.preemptions);
        items += static_cast<double>(drawItems);
        work.batches += w.batches;
        work.uploads += w.uploads;
        work.uploadBytes += w.uploadBytes;
        work.newTexts += w.newTexts;
    }
    double Frames() const { return std::max<double>(1.0, static_cast<double>(wallMs.size())); }
    static double Mean(const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0 : sum / static_cast<double>(v.size());
    }
    double MeanCpuMs() const { return Mean(cpuMs); }

    void Report(benchmark::State& state) const {
        const double n = Frames();
        auto share = [&](double ms) {
            return static_cast<double>(std::count_if(wallMs.begin(), wallMs.end(), [ms](double f) { return f > ms; })) /
                   n;
        };
        state.counters["ms_per_frame"] = Mean(wallMs);
        state.counters["p99_frame_ms"] = bench::Percentile(wallMs, 99);
        state.counters["max_frame_ms"] = wallMs.empty() ? 0 : *std::max_element(wallMs.begin(), wallMs.end());
        // Longer than a 60 Hz frame; with vsync on, longer than one and a half (a vertical blank missed).
        state.counters["over_16ms_share"] = share(1000.0 / 60.0);
        state.counters["over_25ms_share"] = share(1500.0 / 60.0);
        state.counters["cpu_ms_per_frame"] = Mean(cpuMs);
        state.counters["p99_frame_cpu_ms"] = bench::Percentile(cpuMs, 99);
        state.counters["max_frame_cpu_ms"] = cpuMs.empty() ? 0 : *std::max_element(cpuMs.begin(), cpuMs.end());
        state.counters["process_cpu_ms_per_frame"] = processMs / n;
        state.counters["poll_ms"] = pollMs / n;
        state.counters["present_ms"] = Mean(presentMs);
        state.counters["p99_present_ms"] = bench::Percentile(presentMs, 99);
        state.counters["present_cpu_ms"] = presentCpuMs / n;
        state.counters["present_process_cpu_ms"] = presentProcessMs / n;
        // The main thread's own work outside the poll and the present: the board, the interface, the draw list.
        state.counters["game_cpu_ms"] = Mean(cpuMs) - pollCpuMs / n - presentCpuMs / n;
        // Wall time the main thread spent off the processor: waiting for the X server or the renderer, or for a core.
        state.counters["off_cpu_ms"] = Mean(wallMs) - Mean(cpuMs);
        state.counters["waits_per_frame"] = waits / n;
        state.counters["preemptions_per_frame"] = preemptions / n;
        state.counters["draw_items"] = items / n;
        state.counters["batches_per_frame"] = static_cast<double>(work.batches) / n;
        state.counters["uploads_per_frame"] = static_cast<double>(work.uploads) / n;
        state.counters["upload_kb_per_frame"] = static_cast<double>(work.uploadBytes) / 1024.0 / n;
        state.counters["new_texts_per_frame"] = static_cast<double>(work.newTexts) / n;
    }
};

// One frame: the window's events, then the engine's frame (which presents through `timed`); logged when `log` is set.
void frame(TimedPresent& timed, FrameLog* log = nullptr, PresentWork* work = nullptr) {
    const Clocks start = Clocks::Now();
    timed.Poll();
    const Clocks polled = Clocks::Now();
    Engine::Get().RunFrame(1.0f / 60.0f);
    const Clocks end = Clocks::Now();
    if (log && work)
        log->Add(end - start, polled - start, timed.last, work->Read(Engine::Get().renderList()),
                 Engine::Get().renderList().size());
}

PetBoard* board() {
    return test::LevelBoard();
}

bool atRest() {
    return test::LevelAtRest();
}

// The shipped level with the most squares (the first of them), over every map.
std::pair<int32_t, int32_t> largestLevel() {
    std::pair<int32_t, int32_t> best{1, 1};
    int32_t most = 0;
    const auto maps = GameUtils::ReadableTable(&Constants::getMAPSList);
    if (!maps) return best;
    for (const auto& map : *maps)
        for (const auto& level : GameUtils::GetLevelsList(map->id))
            if (level->width * level->height > most) {
                most = level->width * level->height;
                best = {map->id, level->id};
            }
    return best;
}

// A slide in window points from one square to another (the board's own move, through SDL's event queue).
void slide(TimedPresent& timed, SdlBackend& sdl, const PetBoard& b, int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
    auto point = [&](int32_t x, int32_t y) {
        const Vector2 s = test::ScreenOfSquare(b, x, y);
        const float k = sdl.pixelScale() > 0 ? sdl.pixelScale() : 1.0f;
        return std::pair<int, int>{static_cast<int>(s.x / k),
                                   static_cast<int>((static_cast<float>(sdl.pixelHeight()) - s.y) / k)};
    };
    const auto [ax, ay] = point(fx, fy);
    const auto [bx, by] = point(tx, ty);
    SdlBackend::PushMouseMotion(ax, ay, false);
    SdlBackend::PushMouseButton(true, ax, ay);
    frame(timed);
    frame(timed);
    SdlBackend::PushMouseMotion(bx, by, true);
    frame(timed);
    SdlBackend::PushMouseButton(false, bx, by);
    frame(timed);
}

// The next move: a special piece slid into its neighbour when there is one, else the board's biggest match.
void startMove(TimedPresent& timed, SdlBackend& sdl, const PetBoard& b) {
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            const BoardTile* t = b.GetMainTile(x, y);
            if (!t || !(t->IsEffect() || t->IsEffectStandalone()) || !b.CanMainTileBeSelected(t)) continue;
            const int32_t ny = y + 1 < b.Height() && b.GetMainTile(x, y + 1) ? y + 1 : y - 1;
            slide(timed, sdl, b, x, y, x, ny);
            return;
        }
    std::optional<CanMatchInfo> info = b.Matcher() ? b.Matcher()->CheckCanMatch(true, false) : std::nullopt;
    if (!info) return;
    const HintInfo* best = nullptr;
    for (const HintInfo& h : info->hints)
        if (h.moveFrom && h.moveTo && (!best || h.baseTiles.size() > best->baseTiles.size())) best = &h;
    if (best) slide(timed, sdl, b, best->moveFrom->X(), best->moveFrom->Y(), best->moveTo->X(), best->moveTo->Y());
}

// The last frame's list presented again, `times` times: the renderer alone, every texture already on the card.
void PresentAlone(benchmark::State& state, Backend& window, int times) {
    std::vector<double> wallMs;
    double cpuMs = 0, processMs = 0;
    for (int i = 0; i < times; ++i) {
        const Clocks start = Clocks::Now();
        window.Present(Engine::Get().renderList());
        const Clocks took = Clocks::Now() - start;
        wallMs.push_back(took.wall * 1e3);
        cpuMs += took.thread * 1e3;
        processMs += took.process * 1e3;
    }
    state.counters["present_alone_ms"] = FrameLog::Mean(wallMs);
    state.counters["present_alone_p99_ms"] = bench::Percentile(wallMs, 99);
    state.counters["present_alone_cpu_ms"] = cpuMs / times;
    state.counters["present_alone_process_cpu_ms"] = processMs / times;
}

// The reference: the same window with nothing but the interface's camera, `frames` frames.
FrameLog EmptySceneFrames(TimedPresent& timed, int frames) {
    Engine::Reset();
    Engine::Get().setBackend(&timed);
    GameObject* cam = GameObject::Create("Camera");
    cam->setLocalPosition({0, 0, -1000});
    cam->AddComponent<Camera>()->orthographicSize = 960;
    frame(timed);
    FrameLog log;
    PresentWork work;
    for (int i = 0; i < frames; ++i) frame(timed, &log, &work);
    Engine::Get().setBackend(nullptr);
    Engine::Reset();
    return log;
}

constexpr int kMeasuredFrames = 600;

void BM_BoardWindowCascadeFrame(benchmark::State& state) {
    std::unique_ptr<Backend> window = bench::OpenBenchWindow(state, state.range(0) != 0);
    if (!window) return;
    auto& sdl = static_cast<SdlBackend&>(*window);
    TimedPresent timed(*window);
    Engine::Reset();
    test::StartLevelServices();
    Engine::Get().setBackend(&timed);
    Random::InitState(5);
    const auto [map, level] = largestLevel();
    if (!DirectLevel::Prepare(map, level,
                              {Constants::POWERUP_BOOSTER1, Constants::POWERUP_BOOSTER2, Constants::POWERUP_BOOSTER3})
             .empty()) {
        state.SkipWithError("the level could not be prepared");
        return;
    }
    SceneManager::LoadScene(DirectLevel::kSceneName);
    for (int i = 0; i < 600 && !atRest(); ++i) frame(timed);
    for (int i = 0; i < 120; ++i) frame(timed);  // the boosters' special pieces land
    FrameLog log;
    PresentWork work;
    work.Read(Engine::Get().renderList());  // what is on the card already
    for (auto _ : state) {
        PetBoard* b = board();
        if (!b || b->levelDone || (b->currentState == S::Done && !b->gameHasEnded)) {
            state.SkipWithError("the level ended before the measured frames were done");
            break;
        }
        if (b->currentState == S::Play) {
            state.PauseTiming();
            for (int i = 0; i < 300 && !atRest(); ++i) frame(timed);
            if (atRest()) startMove(timed, sdl, *board());
            work.Read(Engine::Get().renderList());
            state.ResumeTiming();
        }
        frame(timed, &log, &work);
    }
    log.Report(state);
    state.counters["board_squares"] = board() ? board()->Width() * board()->Height() : 0;
    PresentAlone(state, *window, 120);
    Engine::Get().setBackend(nullptr);
    Engine::Get().Shutdown();
    Engine::Reset();
    test::StopLevelServices();
    const FrameLog empty = EmptySceneFrames(timed, kMeasuredFrames);
    state.counters["empty_ms_per_frame"] = FrameLog::Mean(empty.wallMs);
    state.counters["empty_cpu_ms_per_frame"] = empty.MeanCpuMs();
    state.counters["empty_present_ms"] = FrameLog::Mean(empty.presentMs);
    state.counters["ratio"] = log.MeanCpuMs() > 0 ? empty.MeanCpuMs() / log.MeanCpuMs() : 0;
}
BENCHMARK(BM_BoardWindowCascadeFrame)
    ->ArgName("vsync")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb
#endif

// The closing lines: where a board frame's wall time goes (with repetitions, the medians of the runs).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* vsync : {"vsync:0", "vsync:1"}) {
        const std::string name = std::string("BM_BoardWindowCascadeFrame/") + vsync;
        if (!reporter.Has(name)) continue;
        auto c = [&](const char* counter) { return reporter.Counter(name, counter); };
        std::fprintf(reporter.out(),
                     "%s: %.2f ms a frame (p99 %.2f, %.1f%% over 16.7 ms); main thread %.2f ms CPU (game %.2f, "
                     "present %.2f), off the processor %.2f ms; the renderer's other threads %.2f ms CPU; present "
                     "%.2f ms wall for %.0f items in %.0f batches, %.3f uploads; empty frame %.2f ms; ratio %.3f\n",
                     vsync, c("ms_per_frame"), c("p99_frame_ms"), c("over_16ms_share") * 100, c("cpu_ms_per_frame"),
                     c("game_cpu_ms"), c("present_cpu_ms"), c("off_cpu_ms"),
                     c("process_cpu_ms_per_frame") - c("cpu_ms_per_frame"), c("present_ms"), c("draw_items"),
                     c("batches_per_frame"), c("uploads_per_frame"), c("empty_ms_per_frame"), c("ratio"));
    }
    benchmark::Shutdown();
    return 0;
}
