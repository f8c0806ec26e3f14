// Sets up the camera on its object for the game's virtual screen: it shows exactly the virtual screen's height, and
// where the window's shape differs from the virtual screen's (a landscape desktop window, a window resized after the
// layout was fixed) it draws into the largest centred part of the window of the virtual screen's shape, with bars
// beside or above it. Pointer positions map back through the same viewport.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class AspectRatio : public Component {
  public:
    void Start() override;
    void Update() override;
};

}  // namespace zb
