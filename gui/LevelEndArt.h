// The frames of the end-of-level window, the big stars and the reward icons, drawn at start-up like all the
// interface's art.
#pragma once

namespace zb {

class LevelEndArt {
  public:
    static constexpr const char* kCollection = "levelend";
    // Frames "star", "star_dim", "bandaid", "sparkle", "coin", "cracker", "moves", "life", "powerup" (idempotent).
    static void Register();
};

}  // namespace zb
