// The tutorial's highlight (templates "TutorialHighlightRectangle" and "TutorialHighlightCircle"): the screen dims
// around one hole and four blockers on the left, right, top and bottom of the hole take every touch outside it. The
// rectangle is sized in interface units, its size the hole's with a frame of kEdge around it; the circle is a round
// hole kCircle across at size 1, the whole object scaled by its size.
#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class TutorialHighlight : public Component {
  public:
    static constexpr float MAX_ALPHA = 0.65f;
    // The edge a highlight's size carries beyond its hole, both sides together, in the highlight's own units: the
    // board pads a highlight's squares by 0.6 of its 110-unit tile on each side, so the hole is the squares; a
    // highlight on the screen gives its size with the same edge around the hole.
    static constexpr float kEdge = 132.0f;
    // How far the dimming and the blockers reach beyond the hole, in world units: past any screen's edge, but no
    // further, since a software rasteriser's sums overflow on triangles many screens wide and draw stray bands.
    static constexpr float kReach = 3000.0f;
    // How far in front of its container (in world units) the hole's edge and the dimming lie: above what they
    // dim, the board's pieces and the interface's buttons.
    static constexpr float kDepth = -500.0f;
    // The circle's hole across at scale 1, in interface units: a highlight of 1.3 rounds a pet in the middle of the
    // cafe, one of 0.6 a 180-unit button of the map bar.
    static constexpr float kCircle = 400.0f;

    // Left, right, top and bottom of the hole.
    std::array<Handle<GameObject>, 4> colliders;

    // Puts the highlight kDepth in front of its container and makes the blockers reach kReach, in world units.
    void PlaceInFront();
    void Appear();
    void Remove();
    // Without an edge sprite the whole object is scaled (the blockers keep their reach); with one, the edge is
    // resized and the blockers placed.
    void Scale(float sx, float sy);
    // Keeps the dimming fitted to the view and the hole's edges on the picture's pixels.
    void LateUpdate() override;

    // The template's layout: the edge sprite and the four dimmed blockers.
    static void Build(GameObject& root, bool circle);

  private:
    void fitDimmingToView();
    // The blockers' scale that undoes the container's depth scale and the object's own scale.
    void scaleBlockers();
};

}  // namespace zb
