// The plain quad sprite: the current frame at its own size, anchored as the frame was cut.
#pragma once

#include "engine/toolkit/BaseSprite.h"

namespace zb {

class Sprite : public BaseSprite {
  public:
    void Draw(RenderList& list) override;
};

}  // namespace zb
