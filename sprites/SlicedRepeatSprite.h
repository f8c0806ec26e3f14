// A nine-slice sprite whose four edge strips repeat the source's middle section at its own size, tile after tile,
// instead of stretching it; the corners keep their size and the centre cell stretches over the inner rectangle. The
// vertex count grows with the size: 16 for the grid and 8 for each step of tiles.
#pragma once

#include "sprites/SlicedMeshSprite.h"

namespace zb {

class SlicedRepeatSprite : public SlicedMeshSprite {
  public:
    // Past this many tiles on one axis the axis gets none (a tile too small for its strip), logged once.
    static constexpr int32_t kMaxTilesPerAxis = 4096;

    void Build() override;
    void UpdateGeometry() override { UpdateGeometryImpl(); }
    void UpdateVertices() override { UpdateGeometryImpl(); }
    void UpdateColors() override { UpdateColorsImpl(); }

    // The grid, the tiles and their triangles for a definition; false (and empty lists) when the definition has
    // fewer than three corners to measure. `warned` keeps the tile guard's log line to one per sprite.
    struct Geometry {
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<int32_t> indices;
        Vector3 boundsCenter, boundsExtents;
    };
    static bool SetSlicedRepeatSpriteGeom(Geometry& out, const SpriteDefinition& def, Vector3 scale, Vector2 dimensions,
                                          Vector2 borderBottomLeft, Vector2 borderTopRight, SpriteAnchor anchor,
                                          bool borderOnly, float colliderOffsetZ, float colliderExtentZ,
                                          bool* warned = nullptr);

  protected:
    const char* LegacyName() const override { return "SlicedRepeatSprite"; }
    void UpdateIndices() override;

  private:
    void SetGeometry();
    void SetColors(std::vector<Color32>& dest) const { FillSpriteColor(dest, 0, dest.size()); }
    void UpdateGeometryImpl();
    void UpdateColorsImpl();

    bool warnedTiles_ = false;
    bool warnedCorners_ = false;
};

}  // namespace zb
