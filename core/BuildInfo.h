// The two build-time switches: whether this is a developer build, and which Android store edition it is for.
// Both are fixed when the game is built (IS_DEBUG follows the Debug configuration; the edition comes from
// ZB_ANDROID_VERSION, default 0 = Google) and never change while it runs.
#pragma once

#include <cstdint>

#ifndef ZB_ANDROID_VERSION
#define ZB_ANDROID_VERSION 0
#endif

namespace zb {

class BuildInfo {
  public:
#if defined(ZB_DEBUG) && ZB_DEBUG
    static constexpr bool IS_DEBUG = true;
#else
    static constexpr bool IS_DEBUG = false;
#endif
    static constexpr int32_t ANDROID_VERSION = ZB_ANDROID_VERSION;
};

}  // namespace zb
