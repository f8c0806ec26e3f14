#pragma once

#include "engine/scene/Component.h"

namespace zb {

// Centres the windows, built for the 1080 x 1920 design screen, in a wider or taller virtual screen.
class GUIWindowContainer : public Component {
  public:
    void Start() override;
};

}  // namespace zb
