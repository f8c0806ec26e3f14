// Spins an object steadily about its own vertical axis; its other two angles stay as they are.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class DonutRotation : public Component {
  public:
    float angle = 0;         // degrees, in [0, 360)
    float VELOCITY = 45.0f;  // degrees per second

    void Update() override;
};

}  // namespace zb
