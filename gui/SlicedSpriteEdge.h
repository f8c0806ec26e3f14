// The edge sprite of a tutorial highlight: a sliced sprite whose `dimensions` are the highlight's size, hole and edge
// together. The corner positions of its sprite definition, times its borders, give the edge that the size carries
// beyond the hole (the highlight places its blockers by them); the sprite's frame is drawn around the hole, its inner
// side on the hole's edge. Until the sprite geometry has its own definitions, the definition is a rectangle of
// `definitionSize` local units with its lower-left corner at the origin.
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
    // The hole: the dimensions less the edge (the definition's width times the left border, its height times the
    // top one), never below nothing; in local units before the sprite's scale, centred where the anchor puts the
    // sprite's middle.
    Vector2 HoleSize() const;

    // The frame's outer rectangle (the hole with the frame's borders around it).
    Bounds GetBounds() const override;
    // The frame: the sliced frame of the current sprite drawn so that its middle cell is the hole.
    void Draw(RenderList& list) override;

  private:
    // The hole's centre, local units before the sprite's scale.
    Vector2 holeCentre(const SpriteDefinition& d) const;
    // The frame's borders (left, bottom, right, top), local units before the sprite's scale.
    Vector4 frameBorders(const SpriteDefinition& d) const;
};

}  // namespace zb
