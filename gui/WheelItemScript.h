// The amount label of one slot of the lucky wheel (the template "WheelItemText").
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class TextMesh;

class WheelItemScript : public Component {
  public:
    Handle<TextMesh> paramText;

    void Init(const std::string& text);
};

}  // namespace zb
