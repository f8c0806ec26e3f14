// The board's match search over a full 8 x 10 board, and a move check that tries every possible slide (each piece
// along its row and column to every square, the pieces between shifting back, a search, then the board restored),
// and the board's own move check with every hint, in microseconds, each beside a reference of plain passes over the
// same squares in the same run: a scan of every square's row and column neighbours for three of a kind, once per
// search. The figures carry their ratio to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardMoveFarType.h"
#include "board/BoardTileInitializer.h"
#include "board/GameBoardMove.h"
#include "engine/Random.h"

namespace zb {
namespace {

constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 10;

// A full board of five kinds from a fixed seed, without scene objects (the search reads only the layers).
std::unique_ptr<GameBoardMove> MakeBoard() {
    Random::InitState(7);
    auto state = std::make_unique<BoardInitialState>();
    state->width = kWidth;
    state->height = kHeight;
    state->matchableParams = {1, 2, 3, 4, 5};
    for (int32_t k : state->matchableParams) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
    for (int32_t i = 0; i < kWidth * kHeight; ++i)
        state->mainTiles.push_back(std::make_shared<BoardTile>(10, BoardConstants::BOARD_LAYER_MAIN,
                                                               BoardConstants::TILE_SPECIAL_MATCHABLE, 0, 0));
    auto board = std::make_unique<GameBoardMove>();
    board->Initialize(std::move(state), {}, nullptr, std::make_unique<BoardMoveFarType>(),
                      std::make_unique<BoardTileInitializer>(), {}, BoardSettings::Played(), nullptr);
    return board;
}

// Every slide of every piece along its row and column: (from, to) square pairs.
struct Slide {
    int32_t fx, fy, tx, ty;
};
std::vector<Slide> AllSlides() {
    std::vector<Slide> out;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            for (int32_t tx = 0; tx < kWidth; ++tx)
                if (tx != x) out.push_back({x, y, tx, y});
            for (int32_t ty = 0; ty < kHeight; ++ty)
                if (ty != y) out.push_back({x, y, x, ty});
        }
    return out;
}

// The slide in the layer only, as a drag does it: the pressed piece to the target, the pieces between one back.
void ApplySlide(GameBoard& b, const Slide& s) {
    auto& m = b.mainTiles;
    const int32_t dx = s.tx > s.fx ? 1 : s.tx < s.fx ? -1 : 0;
    const int32_t dy = s.ty > s.fy ? 1 : s.ty < s.fy ? -1 : 0;
    BoardTilePtr moving = m[static_cast<size_t>(b.GetIndex(s.fx, s.fy))];
    int32_t x = s.fx, y = s.fy;
    while (x != s.tx || y != s.ty) {
        m[static_cast<size_t>(b.GetIndex(x, y))] = m[static_cast<size_t>(b.GetIndex(x + dx, y + dy))];
        x += dx;
        y += dy;
    }
    m[static_cast<size_t>(b.GetIndex(s.tx, s.ty))] = moving;
}

// The plainest pass over the same squares: three of a kind in a row or a column, counted.
int32_t ReferenceScan(const GameBoard& b) {
    int32_t found = 0;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t k = b.mainTiles[static_cast<size_t>(x + y * kWidth)]->param;
            if (x + 2 < kWidth && b.mainTiles[static_cast<size_t>(x + 1 + y * kWidth)]->param == k &&
                b.mainTiles[static_cast<size_t>(x + 2 + y * kWidth)]->param == k)
                ++found;
            if (y + 2 < kHeight && b.mainTiles[static_cast<size_t>(x + (y + 1) * kWidth)]->param == k &&
                b.mainTiles[static_cast<size_t>(x + (y + 2) * kWidth)]->param == k)
                ++found;
        }
    return found;
}

double g_refSearchUs = 0;
double g_refCheckUs = 0;

template <class F>
double MicrosPerIteration(benchmark::State& state, F&& f) {
    int64_t n = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        f();
        ++n;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return n ? us / static_cast<double>(n) : 0;
}

void BM_Reference_Scan(benchmark::State& state) {
    auto board = MakeBoard();
    g_refSearchUs = MicrosPerIteration(state, [&] { benchmark::DoNotOptimize(ReferenceScan(*board)); });
    state.counters["us"] = g_refSearchUs;
}
BENCHMARK(BM_Reference_Scan);

void BM_MatchSearch(benchmark::State& state) {
    auto board = MakeBoard();
    const double us = MicrosPerIteration(state, [&] { benchmark::DoNotOptimize(board->GetMatchedGroups().size()); });
    state.counters["us"] = us;
    if (g_refSearchUs > 0) state.counters["x_reference"] = us / g_refSearchUs;
}
BENCHMARK(BM_MatchSearch);

void BM_Reference_ScanPerSlide(benchmark::State& state) {
    auto board = MakeBoard();
    const std::vector<Slide> slides = AllSlides();
    g_refCheckUs = MicrosPerIteration(state, [&] {
        int32_t lines = 0;
        for (const Slide& s : slides) {
            board->SaveMainTiles();
            ApplySlide(*board, s);
            lines += ReferenceScan(*board) > 0;
            board->RestoreMainTiles();
        }
        benchmark::DoNotOptimize(lines);
    });
    state.counters["us"] = g_refCheckUs;
    state.counters["slides"] = static_cast<double>(slides.size());
}
BENCHMARK(BM_Reference_ScanPerSlide);

void BM_MoveCheckEverySlide(benchmark::State& state) {
    auto board = MakeBoard();
    const std::vector<Slide> slides = AllSlides();
    const double us = MicrosPerIteration(state, [&] {
        int32_t moves = 0;
        for (const Slide& s : slides) {
            board->SaveMainTiles();
            ApplySlide(*board, s);
            moves += !board->GetMatchedGroups().empty();
            board->RestoreMainTiles();
        }
        benchmark::DoNotOptimize(moves);
    });
    state.counters["us"] = us;
    if (g_refCheckUs > 0) state.counters["x_reference"] = us / g_refCheckUs;
}
BENCHMARK(BM_MoveCheckEverySlide);

// The board's own move check: every hint (slide) it can find, as the hint timer asks for them.
void BM_MoveCheckHints(benchmark::State& state) {
    auto board = MakeBoard();
    auto& matcher = *static_cast<BoardMoveFarType*>(board->Matcher());
    size_t hints = 0;
    const double us = MicrosPerIteration(state, [&] { hints = matcher.CheckCanMatch(true, false)->hints.size(); });
    state.counters["us"] = us;
    state.counters["hints"] = static_cast<double>(hints);
    if (g_refSearchUs > 0) state.counters["x_reference"] = us / g_refSearchUs;
}
BENCHMARK(BM_MoveCheckHints);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
