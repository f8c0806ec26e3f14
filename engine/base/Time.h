// Frame time, time scale, fixed step, real time since start, frame count and the Unix UTC clock.
#pragma once

#include <cstdint>
#include <functional>

namespace zb {

class Time {
  public:
    static float deltaTime();          // scaled duration of this frame; the fixed step inside FixedUpdate
    static float unscaledDeltaTime();  // real duration of this frame
    static float time();               // scaled time since start
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static int32_t frameCount();
    static int32_t targetFrameRate();
    static void setTargetFrameRate(int32_t fps);
    // Above 0: every frame advances the frame clocks by 1/fps seconds whatever its real duration (recording a
    // frame sequence); real time since start keeps counting real time. 0 switches it off.
    static int32_t captureFramerate();
    static void setCaptureFramerate(int32_t fps);

    // Whole seconds and milliseconds since 1970-01-01 UTC, read at every call.
    static int64_t UnixSeconds();
    static int64_t UnixMillis();
    // Tests pin the wall clock with this (an empty function restores the real clock).
    static void SetUnixClockOverride(std::function<int64_t()> millis);

    // Engine-side: advance the frame clocks by one frame of real duration `realDt`.
    static void BeginFrame(float realDt);
    // Engine-side: the fixed steps run between these two; deltaTime() reads the fixed step meanwhile.
    static void BeginFixedSteps();
    static void EndFixedSteps();
    static bool inFixedTimeStep();
    static void Reset();
};

}  // namespace zb
