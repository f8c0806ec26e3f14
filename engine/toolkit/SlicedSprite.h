// A nine-slice sprite: the corners keep their size, the edges and the middle stretch over `dimensions`.
#pragma once

#include "engine/toolkit/BaseSprite.h"

namespace zb {

class SlicedSprite : public BaseSprite {
  public:
    // Size in source pixels (the frame's texel size turns it into local units); default (50, 50).
    Vector2 dimensions() const { return dimensions_; }
    void setDimensions(Vector2 d);
    SpriteAnchor anchor() const { return anchor_; }
    void setAnchor(SpriteAnchor a);
    bool BorderOnly() const { return borderOnly_; }
    void setBorderOnly(bool b) { borderOnly_ = b; }
    // Border widths as fractions of the source width (left, right) or height (bottom, top); default 0.2.
    float borderLeft = 0.2f, borderBottom = 0.2f, borderRight = 0.2f, borderTop = 0.2f;
    void SetBorder(float left, float bottom, float right, float top);
    // Keeps a box collider on the object fitted to the sprite.
    bool CreateBoxCollider() const { return createBoxCollider_; }
    void setCreateBoxCollider(bool on);

    Bounds GetBounds() const override;
    void UpdateCollider() override;
    void Draw(RenderList& list) override;

  private:
    Vector2 dimensions_{50, 50};
    SpriteAnchor anchor_ = SpriteAnchor::LowerLeft;
    bool borderOnly_ = false;
    bool createBoxCollider_ = false;
};

}  // namespace zb
