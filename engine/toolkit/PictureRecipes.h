// Pictures of the interface built from procedural frame layers, for any collection that needs them: a tick mark on a
// disc and a pointing hand. Each is a FrameRecipe to register under the caller's own frame name.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/toolkit/ProceduralArt.h"

namespace zb {

class PictureRecipes {
  public:
    // A disc of `disc` with a tick of two round-capped strokes in `mark` across it: a short one down to the point
    // left of centre and a long one up to the upper right.
    static FrameRecipe Tick(int32_t size, Color disc, Color mark = Color::white());

    // A hand pointing up with its index finger (the fingertip at the top centre of the frame, where
    // SpriteAnchor::UpperCenter puts the sprite's origin), the other fingers folded, the thumb out to the left and a
    // cuff at the wrist; one outline around the whole silhouette.
    static FrameRecipe PointingHand(int32_t size, Color skin, Color cuff);

    // The stroke of the tick, in fractions of the frame's half size (x right, y up): its left end, its point and its
    // right end.
    static constexpr Vector2 kTickLeft{-0.52f, 0.04f};
    static constexpr Vector2 kTickPoint{-0.14f, -0.40f};
    static constexpr Vector2 kTickRight{0.55f, 0.44f};
    // Half the strokes' width, in the same fractions.
    static constexpr float kTickHalfWidth = 0.13f;
};

}  // namespace zb
