// The board's match search over a full 8 x 10 board, a move check that tries every possible slide (each piece
// along its row and column to every square, the pieces between shifting back, a search, then the board restored),
// and the board's own move check with every hint, in microseconds of thread time, each beside the plain way of the
// same work, measured in blocks alternating with it: the search beside one scan of every square's row and column
// neighbours for three of a kind; both move checks beside that scan after every slide (a move check has to try
// the slides, so one scan of the board is no reference for it).
//
// "ratio" is the reference's time over ours: ours over the plain way's speed, above 1 faster.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/Reference.h"
#include "board/BoardMoveFarType.h"
#include "board/BoardTileInitializer.h"
#include "board/GameBoardMove.h"
#include "engine/base/Random.h"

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

// The reference of both move checks: every slide tried, the plain scan after each.
int32_t ReferenceScanPerSlide(GameBoard& b, const std::vector<Slide>& slides) {
    int32_t lines = 0;
    for (const Slide& s : slides) {
        b.SaveMainTiles();
        ApplySlide(b, s);
        lines += ReferenceScan(b) > 0;
        b.RestoreMainTiles();
    }
    return lines;
}

void BM_Reference_Scan(benchmark::State& state) {
    auto board = MakeBoard();
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceScan(*board));
}
BENCHMARK(BM_Reference_Scan);

void BM_MatchSearch(benchmark::State& state) {
    auto board = MakeBoard();
    auto ours = [&] { benchmark::DoNotOptimize(board->GetMatchedGroups().size()); };
    for (auto _ : state) ours();
    bench::ReportPair(state, bench::PairedPerCall(ours, [&] { benchmark::DoNotOptimize(ReferenceScan(*board)); }));
}
BENCHMARK(BM_MatchSearch);

void BM_Reference_ScanPerSlide(benchmark::State& state) {
    auto board = MakeBoard();
    const std::vector<Slide> slides = AllSlides();
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceScanPerSlide(*board, slides));
    state.counters["slides"] = static_cast<double>(slides.size());
}
BENCHMARK(BM_Reference_ScanPerSlide);

void BM_MoveCheckEverySlide(benchmark::State& state) {
    auto board = MakeBoard();
    const std::vector<Slide> slides = AllSlides();
    auto ours = [&] {
        int32_t moves = 0;
        for (const Slide& s : slides) {
            board->SaveMainTiles();
            ApplySlide(*board, s);
            moves += !board->GetMatchedGroups().empty();
            board->RestoreMainTiles();
        }
        benchmark::DoNotOptimize(moves);
    };
    for (auto _ : state) ours();
    bench::ReportPair(
        state, bench::PairedPerCall(ours, [&] { benchmark::DoNotOptimize(ReferenceScanPerSlide(*board, slides)); }));
}
BENCHMARK(BM_MoveCheckEverySlide);

// The board's own move check: every hint (slide) it can find, as the hint timer asks for them.
void BM_MoveCheckHints(benchmark::State& state) {
    auto board = MakeBoard();
    auto& matcher = *static_cast<BoardMoveFarType*>(board->Matcher());
    const std::vector<Slide> slides = AllSlides();
    size_t hints = 0;
    auto ours = [&] { hints = matcher.CheckCanMatch(true, false)->hints.size(); };
    for (auto _ : state) ours();
    bench::ReportPair(
        state, bench::PairedPerCall(ours, [&] { benchmark::DoNotOptimize(ReferenceScanPerSlide(*board, slides)); }));
    state.counters["hints"] = static_cast<double>(hints);
}
BENCHMARK(BM_MoveCheckHints);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
