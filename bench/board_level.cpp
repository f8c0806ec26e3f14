// The level board played by the automatic player on an 8 x 10 level (the level set's largest size), headless at a
// fixed frame time of 1/60 s: simulated seconds per wall-clock second, moves per second, and the worst single board
// frame (the board's own frame work, cascades of special pieces included). Beside a reference that steps the same
// number of frames on an empty scene in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BoardBenchStage.h"
#include "board/BoardMoveFarType.h"
#include "board/PetBoard.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "level/AutoPlayer.h"
#include "level/PetTileInitializer.h"
#include "tests/board/StandInBoard.h"

namespace zb {
namespace {

constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 10;

// Forwards the frame to the board and keeps the slowest one.
struct TimedDriver : Component {
    GameBoard* board = nullptr;
    double worstSeconds = 0;
    void Update() override {
        if (!board) return;
        const auto start = std::chrono::steady_clock::now();
        board->Update();
        worstSeconds =
            std::max(worstSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
};

// The level board with the game's own pieces and a row of special pieces at the bottom.
class LevelRig {
  public:
    LevelRig() : stage(7, false), runner(stage.runner), cam(stage.cam), conts(stage.conts) {
        driver = conts.boardCont->AddComponent<TimedDriver>();
    }
    ~LevelRig() {
        driver->board = nullptr;
        board.reset();
        stage.runner.reset();
        Engine::Reset();
    }

    PetBoard& Build(uint32_t seed) {
        Random::InitState(seed);
        conts.boardCont->SetActive(true);
        auto state = std::make_unique<BoardInitialState>();
        state->width = kWidth;
        state->height = kHeight;
        for (int32_t i = 0; i < kWidth * kHeight; ++i) {
            const bool special = i >= kWidth * (kHeight - 1) && i % 2 == 0;
            state->mainTiles.push_back(
                special
                    ? std::make_shared<BoardTile>(
                          Constants::TILE_OBJECT_EFFECT_STANDALONE, BoardConstants::BOARD_LAYER_MAIN,
                          BoardConstants::TILE_SPECIAL_EFFECT_STANDALONE, BoardConstants::TILE_EFFECT_BOMB_MEDIUM, 0)
                    : std::make_shared<BoardTile>(Constants::TILE_OBJECT_MATCHABLE, BoardConstants::BOARD_LAYER_MAIN,
                                                  BoardConstants::TILE_SPECIAL_MATCHABLE, 0, 0));
            if (special) state->mainTiles.back()->effectId = BoardConstants::TILE_EFFECT_BOMB_MEDIUM;
        }
        state->metaTiles.assign(state->mainTiles.size(), 0);
        for (int32_t x = 0; x < kWidth; ++x)
            state->metaTiles[static_cast<size_t>(x)] = BoardConstants::META_GENERATE_TILE;
        state->matchableParams = {1, 2, 3, 4, 5};
        for (int32_t k : state->matchableParams) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
        state->moves = 25;
        driver->board = nullptr;
        board = std::make_unique<PetBoard>();
        BoardGoals goals;
        goals.type = Constants::GOAL_COLLECT;
        BoardGoals::GoalItem g;
        g.id = Constants::TILE_OBJECT_MATCHABLE;
        g.type = 1;
        g.left = g.max = 40;
        goals.goals.push_back(g);
        board->SetHelpers(goals, std::make_unique<DynamicDifficulty>(board.get(), 1, 2, false),
                          Constants::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, std::make_shared<LevelServices>());
        board->Initialize(std::move(state), conts, nullptr, std::make_unique<BoardMoveFarType>(),
                          std::make_unique<PetTileInitializer>(3), {}, BoardSettings::Played(), cam);
        board->Start({});
        driver->board = board.get();
        return *board;
    }

    bench::BoardStage stage;
    std::unique_ptr<HeadlessRunner>& runner;
    Camera* cam;
    BoardConts& conts;
    TimedDriver* driver = nullptr;
    std::unique_ptr<PetBoard> board;
};

int64_t g_frames = 0;
double g_seconds = 0;

void BM_AutoplayLevel(benchmark::State& state) {
    LevelRig rig;
    int64_t frames = 0, moves = 0, won = 0, games = 0;
    double seconds = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        PetBoard& b = rig.Build(seed);
        AutoPlayer player(*rig.runner, rig.cam, static_cast<int32_t>(seed));
        ++seed;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const AutoPlayResult r = player.Play(b, 60 * 300);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += r.frames;
        moves += r.movesUsed;
        won += r.won ? 1 : 0;
        ++games;
    }
    g_frames = frames;
    g_seconds = seconds;
    const double simulated = static_cast<double>(frames) / 60.0;
    state.counters["sim_s_per_wall_s"] = seconds > 0 ? simulated / seconds : 0;
    state.counters["moves_per_s"] = seconds > 0 ? static_cast<double>(moves) / seconds : 0;
    state.counters["worst_board_frame_us"] = rig.driver->worstSeconds * 1e6;
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["won_of_games"] = games ? static_cast<double>(won) / static_cast<double>(games) : 0;
}
BENCHMARK(BM_AutoplayLevel)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Reference_EmptySceneSameFrames(benchmark::State& state) {
    const int64_t frames = g_frames > 0 ? g_frames : 1000;
    double seconds = 0;
    for (auto _ : state) seconds += bench::EmptySceneSeconds(frames, 1, false);
    const double usPerFrame = seconds * 1e6 / static_cast<double>(frames * state.iterations());
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["sim_s_per_wall_s"] = usPerFrame > 0 ? 1e6 / (60.0 * usPerFrame) : 0;
    if (g_frames > 0 && usPerFrame > 0)
        state.counters["level_x_reference"] = (g_seconds * 1e6 / static_cast<double>(g_frames)) / usPerFrame;
}
BENCHMARK(BM_Reference_EmptySceneSameFrames)->Iterations(3);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
