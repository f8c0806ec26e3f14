// Anchors an object to an edge, a corner or the centre of the virtual screen, whose origin is its top-left corner
// (x grows to the right, y upwards, so everything below the top edge has negative y).
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace zb {

class GameObject;

enum class ScreenPosition : int32_t {
    TopLeft = 0,
    TopHalf = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomHalf = 4,
    BottomRight = 5,
    Center = 6,
    MobileWindowCont = 7,
    MiddleLeft = 8,
    MiddleCenter = 9,
    MiddleRight = 10,
    Board = 11,
    MobileWindowContTop = 12,
    Zero = 13,
};

class GUIPosition : public Component {
  public:
    ScreenPosition position = ScreenPosition::TopLeft;

    // The anchor point with the object's current local z; a value outside the list gives its local position.
    static Vector3 GetPosition(const GameObject* transform, ScreenPosition position);
    // The off-screen point from which a panel of that size slides in to its anchor.
    static Vector3 GetFinalPosition(const GameObject* transform, ScreenPosition position, float width, float height);

    void Start() override;
};

}  // namespace zb
