/*
 * Drives the engine without a window by installing its own backend and stepping the frame loop.
 * Script queues input events, and beforeFrame, passed as a hook to both Step and Run, feeds those
 * that are due and counts the frame. StepFrames and RunUntil are loops over Step.
 */
#include "engine/headless/HeadlessBackend.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameLoop.h"

namespace zb {

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : options_(options), backend_(options.dt) {
    if (options_.seeded) Random::InitState(options_.seed);
    backend_.setDrawing(options_.draw);
    Engine::Get().setBackend(&backend_);
}

HeadlessRunner::~HeadlessRunner() {
    // Detaches only its own backend, so one installed later by someone else stays in place.
    if (Engine::Get().backend() == &backend_) Engine::Get().setBackend(nullptr);
}

void HeadlessRunner::Script(std::vector<ScriptedInput> events) {
    script_.insert(script_.end(), events.begin(), events.end());
    // Sorts only the events not yet fed, leaving next_ valid; stability keeps a press before its
    // release within one frame.
    std::stable_sort(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
}

void HeadlessRunner::beforeFrame() {
    // Events scripted for a frame already past are fed now, not dropped.
    while (next_ < script_.size() && script_[next_].frame <= frame_) {
        const ScriptedInput& s = script_[next_++];
        switch (s.kind) {
            case ScriptedInput::Press:
                Input::PointerDown(s.pointer, s.position);
                break;
            case ScriptedInput::Move:
                Input::PointerMove(s.pointer, s.position);
                break;
            case ScriptedInput::Release:
                Input::PointerUp(s.pointer, s.position);
                break;
            case ScriptedInput::Key:
                Input::KeyDown(s.key);
                Input::KeyUp(s.key);
                break;
        }
    }
    ++frame_;
}

bool HeadlessRunner::Step() {
    RunLoopFrame(backend_, [this] { beforeFrame(); });
    return !Engine::Get().quitRequested();
}

int32_t HeadlessRunner::Run() {
    return RunFrameLoop(backend_, options_.frames, [this] { beforeFrame(); });
}

void HeadlessRunner::StepFrames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Step();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int32_t maxFrames) {
    for (int32_t i = 0; i < maxFrames; ++i) {
        // Tested before each frame, so a condition that already holds runs none.
        if (done()) return true;
        Step();
    }
    return done();
}

}  // namespace zb
