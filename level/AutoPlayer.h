// The automatic player: plays a level board to its end through the real input path (a scripted pointer slide),
// choosing among the board's own hint moves and firing a special piece when no hint is left. Its choices come from
// a generator of its own, so playing does not shift the board's draws; the same seed gives the same game.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/MersenneTwister.h"

namespace zb {

class Camera;
class HeadlessRunner;
class PetBoard;
struct Vector2;

struct AutoPlayResult {
    bool won = false;
    bool ended = false;  // won, or stopped for lack of moves; false when the frame budget ran out first
    int32_t movesUsed = 0;
    int32_t movesLeft = 0;  // set by AutoplayLevel: on a win the moves not made, else those on the board at the end
    int32_t score = 0;
    int32_t stars = 0;
    int32_t frames = 0;
    int32_t firstHints = -1;         // the moves the board offered at its first rest; -1 when it never came to rest
    std::string goalsLeft;           // per goal of the level at the end, "left/wanted", blank-separated
    std::vector<std::string> trace;  // one entry per move: "x,y>x,y"

    std::string Line() const;
};

class AutoPlayer {
  public:
    AutoPlayer(HeadlessRunner& runner, Camera* cam, int32_t seed) : runner_(runner), cam_(cam), random_(seed) {}

    AutoPlayResult Play(PetBoard& board, int32_t maxFrames);

  private:
    bool atRest(const PetBoard& board) const;
    Vector2 screen(const PetBoard& board, int32_t x, int32_t y) const;
    void slide(const PetBoard& board, int32_t fx, int32_t fy, int32_t tx, int32_t ty);

    HeadlessRunner& runner_;
    Camera* cam_;
    MersenneTwister random_;
};

}  // namespace zb

namespace zb {

// The level's board of the game's tables, built and started in the scene "game" as a playout sets it up (a headless
// runner seeded with `seed`, its own camera), handed to `use`; then the board and the camera go. False when the
// tables hold no such level.
using StartedBoardUse =
    std::function<void(HeadlessRunner& runner, Camera& cam, PetBoard& board, const Constants::Level& level)>;
bool WithStartedLevelBoard(int32_t mapId, int32_t levelId, uint32_t seed, const StartedBoardUse& use);

// One seeded playout of a level of the game's tables through the scene "game"; the seed drives the board and the
// player. None when the map has no such level.
std::optional<AutoPlayResult> AutoplayLevel(int32_t mapId, int32_t levelId, uint32_t seed);

// What the automatic player achieved on one level over several runs.
struct LevelReport {
    int32_t level = 0;
    int32_t runs = 0;
    int32_t won = 0;
    int64_t movesLeftSum = 0;         // over the won runs
    int64_t scoreSum = 0;             // over the won runs
    int32_t stars[4] = {0, 0, 0, 0};  // won runs by the stars they earned

    void Add(const AutoPlayResult& r);
    double PassRate() const { return runs > 0 ? static_cast<double>(won) / runs : 0.0; }
    double MeanMovesLeft() const { return won > 0 ? static_cast<double>(movesLeftSum) / won : 0.0; }
    double MeanScore() const { return won > 0 ? static_cast<double>(scoreSum) / won : 0.0; }
    static const char* CsvHeader();
    std::string CsvLine() const;
};

// `runs` playouts of one level, run i with seed + i; each run's line goes to `runLines` when given.
LevelReport ReportLevel(int32_t mapId, int32_t levelId, int32_t runs, uint32_t seed, std::FILE* runLines);

// The game's autoplay mode. With a level: one line per run on `out` and the pass rate at the end. With `levelId`
// below 0: the report of every level of the map, one CSV line per level after a header. Returns the process
// status: 0 when it ran, 1 when the level or the map is unknown, which is said on `errors`, apart from the report.
int RunAutoplay(int32_t mapId, int32_t levelId, int32_t runs, uint32_t seed, std::FILE* out,
                std::FILE* errors = stderr);

}  // namespace zb
