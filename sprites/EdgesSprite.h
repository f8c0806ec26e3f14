// A nine-slice cut of the current frame at the frame's own size. EdgesSprite draws its eight outer cells (16
// vertices, 48 indices); OpaqueSprite draws the middle cell alone (4 vertices) with an opaque shader, so a large panel
// can be drawn as a blended ring around an unblended centre.
#pragma once

#include <vector>

#include "sprites/OwnMeshSprite.h"

namespace zb {

// What the two halves of the cut share: the frame's own size, an anchor, four borders and the legacy upgrade.
class FrameCutSprite : public BorderedMeshSprite {
  public:
    void Build() override;
    void UpdateGeometry() override { UpdateGeometryImpl(); }
    void UpdateVertices() override { UpdateGeometryImpl(); }
    void UpdateColors() override { UpdateColorsImpl(); }
    // Border-only has no meaning here; the triangles are rewritten as they are.
    void UpdateIndices();

    // The frame's pixel size, the anchor origin and the bounds (scaled) shared by both halves; false unless the
    // definition has exactly four corners.
    struct Cut {
        Vector3 origin;
        float dx = 0, dy = 0;
        Vector2 uv0, duvx, duvy;
    };
    static bool Measure(const SpriteDefinition& def, Vector3 scale, SpriteAnchor anchor, float colliderOffsetZ,
                        float colliderExtentZ, Cut& cut, Vector3& boundsCenter, Vector3& boundsExtents);

  protected:
    virtual size_t VertexCount() const = 0;
    virtual void SetSpriteGeom(const SpriteDefinition& def) = 0;
    virtual void SetIndices() = 0;

  private:
    void SetGeometry();
    void UpdateGeometryImpl();
    void UpdateColorsImpl();
};

class EdgesSprite : public FrameCutSprite {
  public:
    int32_t GetCurrentVertexCount() const override { return 16; }

  protected:
    const char* LegacyName() const override { return "EdgesSprite"; }
    size_t VertexCount() const override { return 16; }
    void SetSpriteGeom(const SpriteDefinition& def) override;
    void SetIndices() override;
};

class OpaqueSprite : public FrameCutSprite {
  public:
    static constexpr const char* kShader = "Unlit/Texture";
    int32_t GetCurrentVertexCount() const override { return 4; }
    // The definition's material, in this renderer's own copy with the opaque shader; kept opaque when the frame's
    // material changes.
    void UpdateMaterial() override;

  protected:
    const char* LegacyName() const override { return "OpaqueSprite"; }
    size_t VertexCount() const override { return 4; }
    void SetSpriteGeom(const SpriteDefinition& def) override;
    void SetIndices() override { meshIndices = {0, 2, 1, 1, 2, 3}; }

  private:
    // The definition material the renderer's opaque copy was made from.
    std::shared_ptr<Material> opaqueFrom_;
};

}  // namespace zb
