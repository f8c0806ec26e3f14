// The windowed frame of the largest shipped board (the level set allows up to 8 x 10) during cascades of special
// pieces (the start's boosters place six; each move sets one off while any is left), as --level shows it in the SDL
// window: the draw list's size and the whole frame's time (board, interface, drawing and presenting), beside the
// frame of an empty scene in the same window and the same run. Needs a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>

#ifdef ZB_BENCH_SDL
#include "app/DirectLevel.h"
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
#include "level/MapManagerStandIn.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

using S = GameBoard::GameState;

// Wall-clock and main-thread processor seconds of the board's frame, for the reference's ratios. Under a software X
// server the wall clock also holds the server's and the software rasteriser's drawing, which varies from run to run;
// the main thread's time is the game's own frame work.
double g_boardFrameSeconds = 0;
double g_boardFrameCpuSeconds = 0;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameClock {
    double wall = 0, cpu = 0;
    int64_t frames = 0;
    template <class F>
    void Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        const double c = threadSeconds();
        f();
        cpu += threadSeconds() - c;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    double WallPerFrame() const { return frames ? wall / static_cast<double>(frames) : 0; }
    double CpuPerFrame() const { return frames ? cpu / static_cast<double>(frames) : 0; }
};

void frame(Backend& backend) {
    backend.Poll();
    Engine::Get().RunFrame(1.0f / 60.0f);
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
void slide(Backend& backend, const PetBoard& b, int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
    auto* sdl = static_cast<SdlBackend*>(&backend);
    auto point = [&](int32_t x, int32_t y) {
        const Vector2 s = test::ScreenOfSquare(b, x, y);
        const float k = sdl->pixelScale() > 0 ? sdl->pixelScale() : 1.0f;
        return std::pair<int, int>{static_cast<int>(s.x / k),
                                   static_cast<int>((static_cast<float>(sdl->pixelHeight()) - s.y) / k)};
    };
    const auto [ax, ay] = point(fx, fy);
    const auto [bx, by] = point(tx, ty);
    SdlBackend::PushMouseMotion(ax, ay, false);
    SdlBackend::PushMouseButton(true, ax, ay);
    frame(backend);
    frame(backend);
    SdlBackend::PushMouseMotion(bx, by, true);
    frame(backend);
    SdlBackend::PushMouseButton(false, bx, by);
    frame(backend);
}

// The next move: a special piece slid into its neighbour when there is one, else the board's biggest match.
void startMove(Backend& backend, const PetBoard& b) {
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            const BoardTile* t = b.GetMainTile(x, y);
            if (!t || !(t->IsEffect() || t->IsEffectStandalone()) || !b.CanMainTileBeSelected(t)) continue;
            const int32_t ny = y + 1 < b.Height() && b.GetMainTile(x, y + 1) ? y + 1 : y - 1;
            slide(backend, b, x, y, x, ny);
            return;
        }
    std::optional<CanMatchInfo> info = b.Matcher() ? b.Matcher()->CheckCanMatch(true, false) : std::nullopt;
    if (!info) return;
    const HintInfo* best = nullptr;
    for (const HintInfo& h : info->hints)
        if (h.moveFrom && h.moveTo && (!best || h.baseTiles.size() > best->baseTiles.size())) best = &h;
    if (best) slide(backend, b, best->moveFrom->X(), best->moveFrom->Y(), best->moveTo->X(), best->moveTo->Y());
}

void BM_BoardWindowCascadeFrame(benchmark::State& state) {
    std::unique_ptr<Backend> backend = bench::OpenBenchWindow(state);
    if (!backend) return;
    Engine::Reset();
    test::StartLevelServices();
    Engine::Get().setBackend(backend.get());
    Random::InitState(5);
    const auto [map, level] = largestLevel();
    if (!DirectLevel::Prepare(map, level,
                              {Constants::POWERUP_BOOSTER1, Constants::POWERUP_BOOSTER2, Constants::POWERUP_BOOSTER3})
             .empty()) {
        state.SkipWithError("the level could not be prepared");
        return;
    }
    SceneManager::LoadScene(DirectLevel::kSceneName);
    for (int i = 0; i < 600 && !atRest(); ++i) frame(*backend);
    for (int i = 0; i < 120; ++i) frame(*backend);  // the boosters' special pieces land
    int64_t items = 0;
    FrameClock clock;
    for (auto _ : state) {
        PetBoard* b = board();
        if (!b || b->levelDone || (b->currentState == S::Done && !b->gameHasEnded)) {
            state.SkipWithError("the level ended before the measured frames were done");
            break;
        }
        if (b->currentState == S::Play) {
            state.PauseTiming();
            for (int i = 0; i < 300 && !atRest(); ++i) frame(*backend);
            if (atRest()) startMove(*backend, *board());
            state.ResumeTiming();
        }
        clock.Time([&] { frame(*backend); });
        items += static_cast<int64_t>(Engine::Get().renderList().size());
    }
    g_boardFrameSeconds = clock.WallPerFrame();
    g_boardFrameCpuSeconds = clock.CpuPerFrame();
    state.counters["ms_per_frame"] = g_boardFrameSeconds * 1e3;
    state.counters["cpu_ms_per_frame"] = g_boardFrameCpuSeconds * 1e3;
    state.counters["draw_items"] = clock.frames ? static_cast<double>(items) / static_cast<double>(clock.frames) : 0;
    state.counters["board_squares"] = board() ? board()->Width() * board()->Height() : 0;
    Engine::Get().setBackend(nullptr);
    Engine::Get().Shutdown();
    Engine::Reset();
    test::StopLevelServices();
}
BENCHMARK(BM_BoardWindowCascadeFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// The reference: the same window with nothing but the interface's camera, one frame at a time.
void BM_Reference_EmptySceneFrame(benchmark::State& state) {
    std::unique_ptr<Backend> backend = bench::OpenBenchWindow(state);
    if (!backend) return;
    Engine::Reset();
    Engine::Get().setBackend(backend.get());
    GameObject* cam = GameObject::Create("Camera");
    cam->setLocalPosition({0, 0, -1000});
    cam->AddComponent<Camera>()->orthographicSize = 960;
    frame(*backend);
    FrameClock clock;
    for (auto _ : state) clock.Time([&] { frame(*backend); });
    state.counters["ms_per_frame"] = clock.WallPerFrame() * 1e3;
    state.counters["cpu_ms_per_frame"] = clock.CpuPerFrame() * 1e3;
    state.counters["draw_items"] = static_cast<double>(Engine::Get().renderList().size());
    if (clock.WallPerFrame() > 0 && g_boardFrameSeconds > 0)
        state.counters["board_x_empty"] = g_boardFrameSeconds / clock.WallPerFrame();
    if (clock.CpuPerFrame() > 0 && g_boardFrameCpuSeconds > 0)
        state.counters["board_x_empty_cpu"] = g_boardFrameCpuSeconds / clock.CpuPerFrame();
    Engine::Get().setBackend(nullptr);
    Engine::Reset();
}
BENCHMARK(BM_Reference_EmptySceneFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb
#endif

BENCHMARK_MAIN();
