/*
 * Holds the frame clocks in one static record that the getters read. BeginFrame advances them once
 * per frame, applying capture rate and time scale, and deltaTime switches to the fixed step
 * between BeginFixedSteps and EndFixedSteps. The Unix clock is separate: it reads the system clock
 * or the override at each call.
 */
#include "engine/base/Time.h"

#include <chrono>

namespace zb {
namespace {

struct Clocks {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, realtime = 0;
    float scale = 1.0f, fixedStep = 0.02f;
    int32_t frames = 0, targetFps = -1, captureFps = 0;
    bool inFixedStep = false;
    std::function<int64_t()> unixOverride;
};

Clocks& clocks() {
    static Clocks c;
    return c;
}

}  // namespace

float Time::deltaTime() {
    const Clocks& c = clocks();
    return c.inFixedStep ? c.fixedStep : c.delta;
}
float Time::unscaledDeltaTime() {
    return clocks().unscaledDelta;
}
float Time::time() {
    return clocks().time;
}
float Time::unscaledTime() {
    return clocks().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return clocks().realtime;
}
float Time::timeScale() {
    return clocks().scale;
}
void Time::setTimeScale(float scale) {
    clocks().scale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime() {
    return clocks().fixedStep;
}
void Time::setFixedDeltaTime(float step) {
    // Zero, negative and NaN steps are ignored, and the previous step stays.
    if (step > 0.0f) clocks().fixedStep = step;
}
int32_t Time::frameCount() {
    return clocks().frames;
}
int32_t Time::targetFrameRate() {
    return clocks().targetFps;
}
void Time::setTargetFrameRate(int32_t fps) {
    clocks().targetFps = fps;
}
int32_t Time::captureFramerate() {
    return clocks().captureFps;
}
void Time::setCaptureFramerate(int32_t fps) {
    clocks().captureFps = fps > 0 ? fps : 0;
}

int64_t Time::UnixMillis() {
    if (clocks().unixOverride) return clocks().unixOverride();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Time::UnixSeconds() {
    int64_t ms = UnixMillis();
    // Rounds down before 1970 as well: -1 ms gives -(1000 / 1000) = -1, where plain division would
    // give 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void Time::SetUnixClockOverride(std::function<int64_t()> millis) {
    clocks().unixOverride = std::move(millis);
}

void Time::BeginFixedSteps() {
    clocks().inFixedStep = true;
}
void Time::EndFixedSteps() {
    clocks().inFixedStep = false;
}
bool Time::inFixedTimeStep() {
    return clocks().inFixedStep;
}

void Time::BeginFrame(float realDt) {
    Clocks& c = clocks();
    const float frameDt = c.captureFps > 0 ? 1.0f / static_cast<float>(c.captureFps) : realDt;
    c.unscaledDelta = frameDt;
    // The scale is read here, so a change made during a frame shows in deltaTime from the next
    // BeginFrame.
    c.delta = frameDt * c.scale;
    c.time += c.delta;
    c.unscaledTime += frameDt;
    c.realtime += realDt;
    c.frames += 1;
}

void Time::Reset() {
    // Moved out first because the assignment below replaces the whole record; a pinned wall clock
    // thus survives a reset.
    auto keep = std::move(clocks().unixOverride);
    clocks() = Clocks{};
    clocks().unixOverride = std::move(keep);
}

}  // namespace zb
