// The edge sprite of a tutorial highlight: a sliced sprite whose corner positions of the sprite definition are read
// to place the blockers around the hole. Until the sprite geometry has its own definitions, the definition is a
// rectangle of `definitionSize` local units with its lower-left corner at the origin.
#pragma once

#include <array>

#include "engine/toolkit/SlicedSprite.h"

namespace zb {

class SlicedSpriteEdge : public SlicedSprite {
  public:
    Vector2 definitionSize{64, 64};

    // Lower-left, lower-right, upper-left and upper-right corners of the current definition.
    std::array<Vector3, 4> CornerPositions() const {
        return {Vector3{0, 0, 0}, Vector3{definitionSize.x, 0, 0}, Vector3{0, definitionSize.y, 0},
                Vector3{definitionSize.x, definitionSize.y, 0}};
    }
};

}  // namespace zb
