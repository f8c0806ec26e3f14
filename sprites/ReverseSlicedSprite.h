// A nine-slice in reverse: the centre cell keeps a fixed size, `centerDimensions`, and shows the source's middle at
// that size, while the border bands stretch over the rest of `dimensions`. 16 vertices, 54 indices.
#pragma once

#include <vector>

#include "sprites/OwnMeshSprite.h"

namespace zb {

class ReverseSlicedSprite : public AnchoredMeshSprite {
  public:
    // Sizes in source pixels; default (50, 50) each.
    Vector2 dimensions() const { return dimensions_; }
    void setDimensions(Vector2 d);
    Vector2 centerDimensions() const { return centerDimensions_; }
    void setCenterDimensions(Vector2 d);

    void Build() override;
    void UpdateGeometry() override { UpdateGeometryImpl(); }
    void UpdateVertices() override { UpdateGeometryImpl(); }
    void UpdateColors() override { UpdateColorsImpl(); }
    int32_t GetCurrentVertexCount() const override { return 16; }
    void ReshapeBounds(Vector3 dMin, Vector3 dMax) override;

    // Writes the 16 positions and texture coordinates from `offset`; false (bounds zero) unless the definition is a
    // four-cornered quad. The bands are the sizes' difference in source pixels, times the texel size; a centre
    // larger than the source samples the whole source (the fractions are kept within it).
    static bool SetReverseSlicedSpriteGeom(std::vector<Vector3>& positions, std::vector<Vector2>& uvs, size_t offset,
                                           Vector3& boundsCenter, Vector3& boundsExtents, const SpriteDefinition& def,
                                           Vector3 scale, Vector2 dimensions, Vector2 centerDimensions,
                                           SpriteAnchor anchor, float colliderOffsetZ, float colliderExtentZ);

  private:
    void SetGeometry();
    void SetIndices() { meshIndices = SlicedIndices16(false); }
    void UpdateGeometryImpl();
    void UpdateColorsImpl();

    Vector2 dimensions_{50, 50};
    Vector2 centerDimensions_{50, 50};
};

}  // namespace zb
