// Keeps an object turned the way a camera looks (parallel to its view plane): the map camera unless one is set.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class Billboard : public Component {
  public:
    Handle<Camera> camera;
    void Update() override;
};

}  // namespace zb
