// The level board played by the automatic player on an 8 x 10 level (the level set's largest size), headless at a
// fixed frame time of 1/60 s, in thread processor time: simulated seconds per processor second, moves per second,
// and every board frame's own work (board->Update, cascades of special pieces included) with its p99 and maximum
// over all the games of the run. Each game is set beside its reference, measured right after it: the same board,
// built from the same seed, idling at rest for as many frames as the game took (the frame loop, the board's rest
// checks and its hint timer, with nothing moving).
//
// Counters: "sim_s_per_cpu_s", "worst_frame_cpu_us", "p99_frame_cpu_us" (and p99.9), "us_per_frame" and
// "idle_us_per_frame" (whole frames, the automatic player's choices included), and "ratio": the idle board's time
// per frame over the played board's, so the share of a played frame that the board's rest costs anyway (1 would
// mean moves cost nothing over idling).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BoardBenchStage.h"
#include "bench/Reference.h"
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

// Forwards the frame to the board and keeps the thread time of each board frame, in microseconds.
struct TimedDriver : Component {
    GameBoard* board = nullptr;
    std::vector<double>* frameUs = nullptr;
    void Update() override {
        if (!board) return;
        const double start = bench::ThreadSeconds();
        board->Update();
        if (frameUs) frameUs->push_back((bench::ThreadSeconds() - start) * 1e6);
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

// Steps frames until the board rests in play (the start's falls and its first cascades); false when it never does.
bool SettleAtRest(LevelRig& rig, PetBoard& b) {
    for (int i = 0; i < 6000; ++i) {
        if (b.currentState == GameBoard::GameState::Play && b.AtRest()) return true;
        rig.runner->Step();
    }
    return false;
}

void BM_AutoplayLevel(benchmark::State& state) {
    LevelRig rig;
    int64_t frames = 0, moves = 0, won = 0, games = 0;
    double playSeconds = 0, idleSeconds = 0;
    std::vector<double> playFrameUs, idleFrameUs;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        PetBoard& b = rig.Build(seed);
        AutoPlayer player(*rig.runner, rig.cam, static_cast<int32_t>(seed));
        rig.driver->frameUs = &playFrameUs;
        state.ResumeTiming();
        const double start = bench::ThreadSeconds();
        const AutoPlayResult r = player.Play(b, 60 * 300);
        playSeconds += bench::ThreadSeconds() - start;
        state.PauseTiming();
        frames += r.frames;
        moves += r.movesUsed;
        won += r.won ? 1 : 0;
        ++games;
        // The reference: the same board from the same seed, at rest, for as many frames.
        rig.driver->frameUs = nullptr;
        PetBoard& idle = rig.Build(seed);
        if (!SettleAtRest(rig, idle)) {
            state.SkipWithError("the idle board never came to rest");
            break;
        }
        rig.driver->frameUs = &idleFrameUs;
        const double idleStart = bench::ThreadSeconds();
        for (int32_t f = 0; f < r.frames; ++f) rig.runner->Step();
        idleSeconds += bench::ThreadSeconds() - idleStart;
        rig.driver->frameUs = nullptr;
        ++seed;
        state.ResumeTiming();
    }
    const double simulated = static_cast<double>(frames) / 60.0;
    const double usPerFrame = frames ? playSeconds * 1e6 / static_cast<double>(frames) : 0;
    const double idleUsPerFrame = frames ? idleSeconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["sim_s_per_cpu_s"] = playSeconds > 0 ? simulated / playSeconds : 0;
    state.counters["moves_per_cpu_s"] = playSeconds > 0 ? static_cast<double>(moves) / playSeconds : 0;
    state.counters["worst_frame_cpu_us"] =
        playFrameUs.empty() ? 0 : *std::max_element(playFrameUs.begin(), playFrameUs.end());
    state.counters["p99_frame_cpu_us"] = bench::Percentile(playFrameUs, 99);
    state.counters["p999_frame_cpu_us"] = bench::Percentile(playFrameUs, 99.9);
    state.counters["idle_p99_frame_cpu_us"] = bench::Percentile(idleFrameUs, 99);
    state.counters["board_frames"] = static_cast<double>(playFrameUs.size());
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["idle_us_per_frame"] = idleUsPerFrame;
    state.counters["ratio"] = usPerFrame > 0 ? idleUsPerFrame / usPerFrame : 0;
    state.counters["won_of_games"] = games ? static_cast<double>(won) / static_cast<double>(games) : 0;
}
BENCHMARK(BM_AutoplayLevel)->Iterations(10)->Unit(benchmark::kMillisecond);

// The same games played several times over: a game from a given seed is the same sequence of frames each time, so
// each frame's least time over the replays is its own work, and what one play adds above it is the machine
// (interrupts, page faults, a neighbour's cache). "worst_frame_cpu_us" is the single largest frame of every play;
// "worst_frame_least_cpu_us" the largest of the frames' least times, with its game's seed and the frame's index;
// "replays_differ" counts games whose replays took different frame counts (then nothing is
// reported for them).
void BM_WorstFrameReplayed(benchmark::State& state) {
    constexpr int kReplays = 5;
    LevelRig rig;
    double worstSingle = 0, worstLeast = 0, worstIndex = 0, worstSeed = 0;
    int64_t differ = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        std::vector<double> least;
        bool same = true;
        for (int rep = 0; rep < kReplays && same; ++rep) {
            std::vector<double> frameUs;
            PetBoard& b = rig.Build(seed);
            AutoPlayer player(*rig.runner, rig.cam, static_cast<int32_t>(seed));
            rig.driver->frameUs = &frameUs;
            player.Play(b, 60 * 300);
            rig.driver->frameUs = nullptr;
            if (rep == 0) {
                least = frameUs;
            } else if (frameUs.size() != least.size()) {
                same = false;
            } else {
                for (size_t i = 0; i < frameUs.size(); ++i) least[i] = std::min(least[i], frameUs[i]);
            }
            for (double us : frameUs) worstSingle = std::max(worstSingle, us);
        }
        if (!same) {
            ++differ;
        } else {
            const auto it = std::max_element(least.begin(), least.end());
            if (it != least.end() && *it > worstLeast) {
                worstLeast = *it;
                worstIndex = static_cast<double>(it - least.begin());
                worstSeed = seed;
            }
        }
        ++seed;
    }
    state.counters["worst_frame_cpu_us"] = worstSingle;
    state.counters["worst_frame_least_cpu_us"] = worstLeast;
    state.counters["worst_frame_index"] = worstIndex;
    state.counters["worst_frame_seed"] = worstSeed;
    state.counters["replays_differ"] = static_cast<double>(differ);
}
BENCHMARK(BM_WorstFrameReplayed)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
