// The root of the level-background scene "levelbg5": its camera draws that scene once into a texture for the blurred
// backdrop behind the game's dialogs.
#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class LevelBgCont : public Component {
  public:
    Handle<Camera> cam;

    // Draws the camera's view once into `texture`, then points the camera back at the screen.
    void RenderScene(const std::shared_ptr<RenderTexture>& texture);
};

}  // namespace zb
