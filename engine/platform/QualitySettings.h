// Rendering quality switches the game may lower on a slow device. The backends read them when they draw.
#pragma once

#include <cstdint>

namespace zb {

enum class ShadowQuality : int32_t { Disable = 0, HardOnly = 1, All = 2 };

class QualitySettings {
  public:
    static ShadowQuality shadows();
    static void setShadows(ShadowQuality q);
};

}  // namespace zb
