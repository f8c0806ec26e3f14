#include "core/LCG.h"

namespace zb {

void LCG::Step() {
    // The multiply-add wraps in 32 bits; unsigned arithmetic keeps that defined.
    const uint32_t next = static_cast<uint32_t>(state) * 1103515245u + 12345u;
    state = static_cast<int32_t>(next & static_cast<uint32_t>(MASK));
}

int32_t LCG::NextInt() {
    Step();
    return state;
}

int32_t LCG::NextInt100() {
    Step();
    return state / 21474837;
}

}  // namespace zb
