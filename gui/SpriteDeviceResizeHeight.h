// Scales the sprite on the same object once, when it starts, by the screen's design height scale (all three axes
// by the same factor). Later screen changes are not followed.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class SpriteDeviceResizeHeight : public Component {
  public:
    void Start() override;
};

}  // namespace zb
