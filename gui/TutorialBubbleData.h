// What a tutorial's speech bubble shows and where: an anchor with a vertical distance from it, the translated text,
// and whether it waits for its continue button.
#pragma once

#include <string>
#include <utility>

#include "gui/GUIPosition.h"

namespace zb {

struct TutorialBubbleData {
    ScreenPosition position = ScreenPosition::TopHalf;
    float offset = 0;  // interface units: below a TopHalf anchor, above any other
    std::string text;
    // With it the bubble blocks the touches behind it and calls its callback when pressed.
    bool continueButton = false;

    TutorialBubbleData() = default;
    TutorialBubbleData(ScreenPosition position, float offset, std::string text, bool continueButton)
        : position(position), offset(offset), text(std::move(text)), continueButton(continueButton) {}
};

}  // namespace zb
