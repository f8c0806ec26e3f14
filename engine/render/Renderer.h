// A component that draws: the engine asks every active renderer for its items once a frame.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace zb {

class RenderList;

class Renderer : public Component {
  public:
    virtual void Draw(RenderList& list) = 0;
    bool visible = true;
    int32_t sortingOrder = 0;
};

}  // namespace zb
