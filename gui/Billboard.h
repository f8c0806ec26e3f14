// Keeps an object turned the way a camera looks (parallel to its view plane): the map camera unless one is set.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace zb {

class Billboard : public Component {
  public:
    Handle<Camera> camera;
    void Update() override;
};

}  // namespace zb
