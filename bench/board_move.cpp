// One whole move on an 8 x 10 board, headless at a fixed frame time of 1/60 s: the slide through the scripted
// pointer, the matches and cascades (special pieces fire when reached), falls and refill until the board rests in
// play. Reports wall time per simulated move and per board frame, beside a reference loop that steps the same number
// of frames on an empty scene in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BoardBenchStage.h"
#include "board/BoardMoveFarType.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "level/BoardRegistration.h"
#include "level/PetTileInitializer.h"
#include "tests/board/StandInBoard.h"

namespace zb {
namespace {

constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 10;

struct Driver : Component {
    GameBoard* board = nullptr;
    void Update() override {
        if (board) board->Update();
    }
};

// A level of random pieces with generators along the top, a camera, and the frame driver.
class MoveRig {
  public:
    MoveRig() : stage(99), runner(stage.runner), cam(stage.cam), conts(stage.conts) {
        driver = conts.boardCont->AddComponent<Driver>();
        Rebuild();
    }
    ~MoveRig() {
        driver->board = nullptr;
        board.reset();
        stage.runner.reset();
        Engine::Reset();
    }

    void Rebuild() {
        auto state = std::make_unique<BoardInitialState>();
        state->width = kWidth;
        state->height = kHeight;
        for (int32_t i = 0; i < kWidth * kHeight; ++i)
            state->mainTiles.push_back(std::make_shared<BoardTile>(Constants::TILE_OBJECT_MATCHABLE,
                                                                   BoardConstants::BOARD_LAYER_MAIN,
                                                                   BoardConstants::TILE_SPECIAL_MATCHABLE, 0, 0));
        state->metaTiles.assign(state->mainTiles.size(), 0);
        for (int32_t x = 0; x < kWidth; ++x)
            state->metaTiles[static_cast<size_t>(x)] = BoardConstants::META_GENERATE_TILE;
        state->matchableParams = {1, 2, 3, 4, 5};
        for (int32_t k : state->matchableParams) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
        state->moves = 1000000;
        driver->board = nullptr;
        board = std::make_unique<test::TestLevelBoard>();
        board->Initialize(std::move(state), conts, nullptr, std::make_unique<BoardMoveFarType>(),
                          std::make_unique<PetTileInitializer>(3), {}, BoardSettings::Played(), cam);
        board->currentState = GameBoard::GameState::Play;
        driver->board = board.get();
    }

    Vector2 Screen(SquareTile* s) const {
        const Vector3 p = cam->WorldToScreenPoint(
            board->GetWorldFromBoardCoords(board->GetCenterPositionFromCoordinates(s->X(), s->Y())));
        return {p.x, p.y};
    }
    bool AtRest() const { return board->AtRest(); }
    // One move from the first hint; the frames it took, or 0 when no move is left.
    int32_t Move() {
        const auto info = static_cast<BoardMoveFarType*>(board->Matcher())->CheckCanMatch(true, false);
        if (!info || info->hints.empty()) return 0;
        const HintInfo h = info->hints.front();
        runner->Script({{ScriptedInput::Press, frame + 1, 0, Screen(h.moveFrom)},
                        {ScriptedInput::Move, frame + 3, 0, Screen(h.moveTo)},
                        {ScriptedInput::Release, frame + 6, 0, Screen(h.moveTo)}});
        int32_t frames = 0;
        for (; frames < 8 || (!AtRest() && frames < 5000); ++frames, ++frame) runner->Step();
        return frames;
    }

    bench::BoardStage stage;
    std::unique_ptr<HeadlessRunner>& runner;
    Camera* cam;
    BoardConts& conts;
    Driver* driver = nullptr;
    std::unique_ptr<test::TestLevelBoard> board;
    int32_t frame = 0;
};

int64_t g_frames = 0;
double g_moveSeconds = 0;

void BM_WholeMove(benchmark::State& state) {
    MoveRig rig;
    int64_t frames = 0, moves = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int32_t f = rig.Move();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (f == 0) {
            state.PauseTiming();
            rig.Rebuild();
            state.ResumeTiming();
            continue;
        }
        frames += f;
        ++moves;
    }
    g_frames = frames;
    g_moveSeconds = seconds;
    state.counters["us_per_move"] = moves ? seconds * 1e6 / static_cast<double>(moves) : 0;
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["frames_per_move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_WholeMove)->Iterations(60);

void BM_Reference_EmptySceneSameFrames(benchmark::State& state) {
    const int64_t frames = g_frames > 0 ? g_frames : 1000;
    double seconds = 0;
    for (auto _ : state) seconds += bench::EmptySceneSeconds(frames, 1);
    const double usPerFrame = seconds * 1e6 / static_cast<double>(frames * state.iterations());
    state.counters["us_per_frame"] = usPerFrame;
    if (g_frames > 0 && usPerFrame > 0)
        state.counters["move_x_reference"] = (g_moveSeconds * 1e6 / static_cast<double>(g_frames)) / usPerFrame;
}
BENCHMARK(BM_Reference_EmptySceneSameFrames)->Iterations(3);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
