// The SDL2 window the windowed benchmarks draw in: no vsync, no frame cap, no sound.
#pragma once

#ifdef ZB_BENCH_SDL
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/sdl/SdlBackend.h"

namespace zb::bench {

// Null, with the benchmark marked skipped, when there is no display or the window does not open.
inline std::unique_ptr<Backend> OpenBenchWindow(benchmark::State& state) {
    if (!SdlDisplayAvailable()) {
        state.SkipWithError("no display (DISPLAY unset)");
        return nullptr;
    }
    SdlOptions o;
    o.vsync = false;
    o.maxFps = 0;
    o.audio = false;
    auto backend = CreateSdlBackend(o);
    if (!backend) state.SkipWithError("the window did not open");
    return backend;
}

}  // namespace zb::bench
#endif
