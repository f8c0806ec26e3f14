// Sets up the camera on its object for the game's virtual screen: it shows exactly the virtual screen's height.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class AspectRatio : public Component {
  public:
    void Start() override;
};

}  // namespace zb
