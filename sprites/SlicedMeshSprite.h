// The nine-slice sprite classes of their own size: `dimensions` in source pixels, four borders, the middle cell left
// out on request, and the legacy upgrade of data whose size was held in the scale.
#pragma once

#include "sprites/OwnMeshSprite.h"

namespace zb {

class SlicedMeshSprite : public BorderedMeshSprite {
  public:
    // Size in source pixels; default (50, 50). A change smaller than the vector tolerance is no change.
    Vector2 dimensions() const { return dimensions_; }
    void setDimensions(Vector2 d);
    bool BorderOnly() const { return borderOnly_; }
    void setBorderOnly(bool on);

    void ReshapeBounds(Vector3 dMin, Vector3 dMax) override;
    int32_t GetCurrentVertexCount() const override { return 16; }

  protected:
    // The triangles alone, after the border-only switch.
    virtual void UpdateIndices() = 0;
    // Anchor from the untrimmed bounds, the size from the bounds and the scale, the scale back to one.
    void PermanentUpgradeLegacyMode();

    Vector2 dimensions_{50, 50};
    bool borderOnly_ = false;
};

}  // namespace zb
