// The area a tutorial's highlight leaves undimmed. On the board: the centre in (fractional) board coordinates, x to
// the right and y down from the first row, and the size in tiles. On a screen anchor: a displacement in interface
// units (x right, y down) and the size in interface units.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "gui/GUIPosition.h"

namespace zb {

struct TutorialHighlightData {
    enum class Shape : int32_t { Circle = 0, Rectangle = 1 };

    ScreenPosition position = ScreenPosition::Board;
    Vector2 offset;
    Vector2 scale;
    Shape shape = Shape::Rectangle;

    TutorialHighlightData() = default;
    TutorialHighlightData(ScreenPosition position, float ox, float oy, float sx, float sy)
        : position(position), offset(ox, oy), scale(sx, sy) {}
    TutorialHighlightData(ScreenPosition position, Shape shape, float ox, float oy, float sx, float sy)
        : position(position), offset(ox, oy), scale(sx, sy), shape(shape) {}
    TutorialHighlightData(float ox, float oy, float sx, float sy) : offset(ox, oy), scale(sx, sy) {}
};

}  // namespace zb
