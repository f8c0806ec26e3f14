// The tween receiver "raysRotationZ" of the wheel button's light rays: turns the object about z.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class RaysRotationScript : public Component {
  public:
    void raysRotationZ(float angle);

    ZB_MESSAGES(RaysRotationScript, Component, ZB_MESSAGE(RaysRotationScript, raysRotationZ))
};

}  // namespace zb
