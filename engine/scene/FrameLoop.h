// The one frame loop of every backend: poll the backend, run one engine frame for the time it gives, count it, and
// stop once the game asks to quit. The headless runner and the desktop window both run it. The backend passed in is
// the one its owner gave the engine at start-up (the loop sets nothing); the per-frame hook runs before each poll
// (the headless runner feeds its scripted input there).
#pragma once

#include <cstdint>
#include <functional>

namespace zb {

class Backend;

using FrameHook = std::function<void()>;

// One pass: the hook, the poll, the frame. False when the backend reported the window closed (no frame ran).
bool RunLoopFrame(Backend& backend, const FrameHook& beforeFrame = {});
// Runs frames until `maxFrames` ran (negative: no limit), the window closed or the game asked to quit; returns
// the frames run.
int32_t RunFrameLoop(Backend& backend, int32_t maxFrames, const FrameHook& beforeFrame = {});

}  // namespace zb
