// Cycles a button's label through a list of texts, one step per press.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace zb {

class ChangeButtonText : public Component {
  public:
    int32_t ValuetoGet = 0;
    std::vector<std::string> AnimationNames;
    std::string AnimationSelected;

    void Start() override;
    // Shows the current name in the first text below the object, then moves to the next (after the last: the first).
    void ChangeText();

    ZB_MESSAGES(ChangeButtonText, Component, ZB_MESSAGE(ChangeButtonText, ChangeText))
};

}  // namespace zb
