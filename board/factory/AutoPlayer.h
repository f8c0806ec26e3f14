// The automatic player: plays a level board to its end through the real input path (a scripted pointer slide),
// choosing among the board's own hint moves and firing a special piece when no hint is left. Its choices come from
// a generator of its own, so playing does not shift the board's draws; the same seed gives the same game.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
    int32_t score = 0;
    int32_t stars = 0;
    int32_t frames = 0;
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

// The game's autoplay mode: `runs` seeded playouts of one level of the game's tables through the scene "game",
// one line per run on `out` and the pass rate at the end. Run i seeds the board and the player with seed + i.
// Returns the process status: 0 when it ran, 1 when the level is unknown.
int RunAutoplay(int32_t mapId, int32_t levelId, int32_t runs, uint32_t seed, std::FILE* out);

}  // namespace zb
