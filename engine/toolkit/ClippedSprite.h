// A sprite that shows only a rectangle of its frame (progress bars, reveals): the clip rectangle is in 0..1 of the
// frame, (0, 0) its lower left corner.
#pragma once

#include "engine/toolkit/BaseSprite.h"

namespace zb {

class ClippedSprite : public BaseSprite {
  public:
    Rect ClipRect() const { return clip_; }
    void setClipRect(Rect r);
    Vector2 clipBottomLeft() const { return {clip_.x, clip_.y}; }
    Vector2 clipTopRight() const { return {clip_.x + clip_.width, clip_.y + clip_.height}; }
    void setClipBottomLeft(Vector2 p);
    void setClipTopRight(Vector2 p);

    Bounds GetBounds() const override;
    void Draw(RenderList& list) override;

  private:
    Rect clip_{0, 0, 1, 1};
};

}  // namespace zb
