// One whole move on an 8 x 10 board, headless at a fixed frame time of 1/60 s: the slide through the scripted
// pointer, the matches and cascades (special pieces fire when reached), falls and refill until the board rests in
// play. Reports thread processor time per move and per frame, each move beside its reference measured right after
// it: the same board, now at rest, idling for as many frames as the move took.
//
// "ratio" is the idle board's time per frame over the moving board's: the share of a move's frame that the board
// at rest costs anyway (1 would mean the move's matches, falls and refill cost nothing over idling).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BoardBenchStage.h"
#include "bench/Reference.h"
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

void BM_WholeMove(benchmark::State& state) {
    MoveRig rig;
    int64_t frames = 0, moves = 0;
    double seconds = 0, idleSeconds = 0;
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        const int32_t f = rig.Move();
        seconds += bench::ThreadSeconds() - start;
        state.PauseTiming();
        if (f == 0) {
            rig.Rebuild();
            state.ResumeTiming();
            continue;
        }
        frames += f;
        ++moves;
        // The reference: the board, at rest again, idling for as many frames.
        const double idleStart = bench::ThreadSeconds();
        for (int32_t i = 0; i < f; ++i, ++rig.frame) rig.runner->Step();
        idleSeconds += bench::ThreadSeconds() - idleStart;
        state.ResumeTiming();
    }
    const double usPerFrame = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
    const double idleUsPerFrame = frames ? idleSeconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["us_per_move"] = moves ? seconds * 1e6 / static_cast<double>(moves) : 0;
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["idle_us_per_frame"] = idleUsPerFrame;
    state.counters["frames_per_move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0;
    state.counters["ratio"] = usPerFrame > 0 ? idleUsPerFrame / usPerFrame : 0;
}
BENCHMARK(BM_WholeMove)->Iterations(60);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
