// The null backend: no window, no sound, a fixed frame time, and the last render list kept for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderList.h"

namespace zb {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(float frameTime = 1.0f / 60.0f) : dt_(frameTime) {}
    bool Poll() override { return true; }
    float FrameTime() override { return dt_; }
    void Present(const RenderList& list) override {
        last_ = list;
        ++presented_;
    }
    bool headless() const override { return true; }
    bool drawsFrames() const override { return drawing_; }
    void setDrawing(bool on) { drawing_ = on; }

    const RenderList& lastFrame() const { return last_; }
    int64_t presented() const { return presented_; }

  private:
    float dt_;
    RenderList last_;
    int64_t presented_ = 0;
    bool drawing_ = true;
};

// A scripted input event at a frame: press, move, release of a pointer, or a key.
struct ScriptedInput {
    enum Kind { Press, Move, Release, Key } kind;
    int32_t frame;
    int32_t pointer = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
};

struct HeadlessOptions {
    int32_t frames = 600;
    float dt = 1.0f / 60.0f;
    uint32_t seed = 0;
    bool seeded = false;
    // Off for simulations nobody looks at (the automatic player, benchmarks): frames then skip collecting, sorting
    // and keeping the draw list; everything else runs as before.
    bool draw = true;
};

// Steps the engine a fixed frame time for a number of frames, feeding scripted input before each frame.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(HeadlessOptions options = {});
    ~HeadlessRunner();

    void Script(std::vector<ScriptedInput> events);
    // Runs one frame; returns false once the game asked to quit.
    bool Step();
    // Runs until the frame budget is spent or the game asks to quit; returns the frames run.
    int32_t Run();
    // Runs `n` frames (ignoring the budget).
    void StepFrames(int32_t n);
    // Runs frames until `done` answers true or `maxFrames` pass; returns whether it became true.
    bool RunUntil(const std::function<bool()>& done, int32_t maxFrames = 600);

    HeadlessBackend& backend() { return backend_; }
    int32_t frame() const { return frame_; }
    const HeadlessOptions& options() const { return options_; }

  private:
    // The loop's per-frame hook: feeds the input scripted for this frame and counts it.
    void beforeFrame();

    HeadlessOptions options_;
    HeadlessBackend backend_;
    std::vector<ScriptedInput> script_;
    size_t next_ = 0;
    int32_t frame_ = 0;
};

}  // namespace zb
