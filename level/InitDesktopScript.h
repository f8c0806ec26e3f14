// A marker the desktop build's first scene carries beside the start-up component; it has no behaviour.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class InitDesktopScript : public Component {
  public:
    bool getGameData = true;
};

}  // namespace zb
