/*
 * Feeds the backend's frame time to the engine singleton, one pass at a time, and counts only the
 * passes that ran a frame.
 */
#include "engine/scene/FrameLoop.h"

#include "engine/platform/Backend.h"
#include "engine/scene/Engine.h"

namespace zb {

bool RunLoopFrame(Backend& backend, const FrameHook& beforeFrame) {
    if (beforeFrame) beforeFrame();
    if (!backend.Poll()) return false;
    Engine::Get().RunFrame(backend.FrameTime());
    return true;
}

int32_t RunFrameLoop(Backend& backend, int32_t maxFrames, const FrameHook& beforeFrame) {
    const Engine& e = Engine::Get();
    int32_t ran = 0;
    while (maxFrames < 0 || ran < maxFrames) {
        if (!RunLoopFrame(backend, beforeFrame)) break;
        ++ran;
        // Tested after the count, so the frame that asked to quit is included.
        if (e.quitRequested()) break;
    }
    return ran;
}

}  // namespace zb
