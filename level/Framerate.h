// Measures the frame rate while no level is played and no window is open, and switches shadows off for good on a
// device whose average stays too low.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace zb {

class Framerate : public Component {
  public:
    // The last measured frame rate.
    static inline float FPS = 60.0f;

    float updateInterval = 0.5f;          // seconds of one measurement
    float MIN_SHADOWS_FRAMERATE = 15.0f;  // average below which shadows go off
    int32_t DISABLE_SHADOWS_DATAPOINTS = 40;
    float sumFPS = 0;
    int32_t numFPS = 0;
    float accum = 0;
    int32_t frames = 0;
    float timeleft = 0;

    void Start() override;
    void Update() override;
};

}  // namespace zb
