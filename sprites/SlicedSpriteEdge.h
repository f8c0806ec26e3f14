// A nine-slice sprite of 16 vertices with an outer ring of 16 more around it, `dimensionsEdge` wide and high, that
// shows the outer half of the source's borders mirrored outwards. 32 vertices, 102 indices (96 without the middle).
#pragma once

#include <vector>

#include "sprites/SlicedMeshSprite.h"

namespace zb {

class SlicedSpriteEdge : public SlicedMeshSprite {
  public:
    // The ring's width (x) and height (y) in local units, not multiplied by the texel size; default (50, 50).
    Vector2 dimensionsEdge() const { return dimensionsEdge_; }
    void setDimensionsEdge(Vector2 d);

    void Build() override;
    void UpdateGeometry() override { UpdateGeometryImpl(); }
    void UpdateVertices() override { UpdateGeometryImpl(); }
    void UpdateColors() override { UpdateColorsImpl(); }

    // Writes the 32 positions and texture coordinates from `offset`; false (lists unwritten, bounds zero) unless the
    // definition is a four-cornered quad. The lists must hold offset + 32 entries.
    static bool SetSlicedSpriteGeomEdge(std::vector<Vector3>& positions, std::vector<Vector2>& uvs, size_t offset,
                                        Vector3& boundsCenter, Vector3& boundsExtents, const SpriteDefinition& def,
                                        Vector3 scale, Vector2 dimensions, Vector2 dimensionsEdge,
                                        Vector2 borderBottomLeft, Vector2 borderTopRight, SpriteAnchor anchor,
                                        float colliderOffsetZ, float colliderExtentZ);
    // The 102 indices (96 with `borderOnly`) plus vStart, written from `offset`; the list must be long enough.
    static void SetSlicedSpriteIndicesEdge(std::vector<int32_t>& indices, size_t offset, int32_t vStart,
                                           const SpriteDefinition& def, bool borderOnly);
    // One colour over [offset, offset + numVertices).
    static void SetSpriteColorsEdge(std::vector<Color32>& dest, size_t offset, size_t numVertices, Color c,
                                    bool premulAlpha);

  protected:
    const char* LegacyName() const override { return "SlicedSprite"; }
    void UpdateIndices() override;

  private:
    void SetGeometry();
    void SetIndices();
    void SetColors(std::vector<Color32>& dest) const;
    void UpdateGeometryImpl();
    void UpdateColorsImpl();

    Vector2 dimensionsEdge_{50, 50};
};

}  // namespace zb
