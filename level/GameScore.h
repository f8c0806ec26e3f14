// The level's score meter: a fill from 0 to 1 over the three star thresholds and the three stars, which light up
// as the thresholds are passed and never go out during a level.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/ClippedSprite.h"
#include "sprites/ClippedRadialSprite.h"

namespace zb {

class Sprite;

class GameScore : public Component {
  public:
    Handle<ClippedRadialSprite> fg;  // the round gauge's fill; may be absent
    Handle<ClippedSprite> fg2;       // may be absent
    std::array<Handle<Sprite>, 3> starSprites;
    std::vector<int32_t> starScores;
    std::array<bool, 3> starsEnabled{};
    float progress = 0.0f;

    void Init(std::vector<int32_t> scores);
    void SetScore(int32_t score);
    // The fill of a score against the thresholds and how many stars it lights (0..3). A band that is empty (a
    // threshold not above the one before) counts as passed; no threshold gives a fill that is not a number.
    static float Fill(int32_t score, const std::vector<int32_t>& thresholds, int32_t& stars);
    // The tween's update: the fill drawn.
    void qtuAnimateFg(float value);

    ZB_MESSAGES(GameScore, Component, ZB_MESSAGE(GameScore, qtuAnimateFg))

  private:
    void enableStars(int32_t index);
    void showStar(int32_t index);
};

}  // namespace zb
