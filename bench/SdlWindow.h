// The SDL2 window the windowed benchmarks draw in: no frame cap, no sound, vsync off unless asked for.
#pragma once

#ifdef ZB_BENCH_SDL
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/sdl/SdlBackend.h"

namespace zb::bench {

// Null, with the benchmark marked skipped, when there is no display or the window does not open.
inline std::unique_ptr<Backend> OpenBenchWindow(benchmark::State& state, bool vsync = false) {
    if (!SdlDisplayAvailable()) {
        state.SkipWithError("no display (DISPLAY unset)");
        return nullptr;
    }
    SdlOptions o;
    o.vsync = vsync;
    o.maxFps = 0;
    o.audio = false;
    auto backend = CreateSdlBackend(o);
    if (!backend) state.SkipWithError("the window did not open");
    return backend;
}

}  // namespace zb::bench
#endif
