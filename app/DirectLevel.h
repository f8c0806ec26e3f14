// The developer option --level MAP:LEVEL: one level played straight from start-up. Its scene is the stand-in map's
// interface (the board's bars at "/GUI/BoardUI", the start window, the shops) with the end-of-level and out-of-moves
// windows; the level's board loads over it at once, and is started as soon as it is built. A won or lost level ends
// in those windows, whose buttons lead back to the level's start window: play again from there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace zb {

class DirectLevel : public Component {
  public:
    static constexpr const char* kSceneName = "level";

    // Registers the scene for that level, with the boosters its start places (the command line places none); the
    // reason when the game's tables hold no such level (nothing registered then).
    static std::string Prepare(int32_t mapId, int32_t levelId, std::vector<int32_t> boosters = {});

    int32_t mapId = 0;
    int32_t levelId = 0;
    std::vector<int32_t> boosters;

    void Start() override;
    void Update() override;

  private:
    bool started_ = false;
};

}  // namespace zb
