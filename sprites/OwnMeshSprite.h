// The frame the game's own sprite classes share: each owns one engine mesh, keeps the mesh's arrays itself, rebuilds
// only on a real change of a property, commits only the arrays an update changed, and falls back to a full build when
// an update finds its arrays missing. The mesh is drawn by the object's mesh renderer, which these classes add when
// the object has none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/toolkit/BaseSprite.h"

namespace zb {

class MeshFilter;
class MeshRenderer;

namespace sprite_geometry {
// The sprite's lower-left corner for an anchor, in local units: the offset of the anchor table in whole source
// pixels (truncated towards zero), times the texel size. `size` is in source pixels.
Vector2 AnchorOrigin(Vector2 size, int32_t anchor, Vector2 texel);
// Two sizes differ when the squared distance between them is at least 1e-10.
bool Differs(Vector2 a, Vector2 b);
// |(|value − compValue|) / scale| < 0.01.
bool NearEnough(float value, float compValue, float scale);
// The anchor whose position legacy data stored in its untrimmed bounds (centre x, y; size sw, sh); false when none
// matches.
bool LegacyAnchor(float x, float y, float sw, float sh, SpriteAnchor& out);
}  // namespace sprite_geometry

class OwnMeshSprite : public BaseSprite {
  public:
    std::shared_ptr<Mesh> mesh;
    std::vector<Vector2> meshUvs;
    std::vector<Vector3> meshVertices;
    std::vector<Color32> meshColors;
    std::vector<Vector3> meshNormals;
    std::vector<Vector4> meshTangents;
    std::vector<int32_t> meshIndices;
    // Local centre and half-size of the sprite, written by every geometry build.
    Vector3 boundsCenter;
    Vector3 boundsExtents;

    // Keeps the object's box collider (3D or 2D by the definition's physics engine) fitted to the bounds.
    bool CreateBoxCollider() const { return createBoxCollider_; }
    void setCreateBoxCollider(bool on);

    Bounds GetBounds() const override { return {boundsCenter, boundsExtents}; }
    void UpdateMaterial() override;
    void UpdateCollider() override;
    void CreateCollider() override { UpdateCollider(); }
    void setSortingOrder(int32_t order) override;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    MeshRenderer* meshRenderer() const;

  protected:
    // Creation: a new mesh handed to the mesh filter, the collider references looked up, then a full build when
    // the sprite has a collection (its id brought into range first).
    virtual bool LooksUpColliders() const { return true; }
    virtual bool DynamicMesh() const { return false; }
    // The mesh, made (and handed to the filter) when missing, else cleared.
    void PrepareMesh();
    void HandMeshToFilter();
    // Bounds of the committed vertices, nudged for the render layer.
    void CommitBounds();
    // The end of a full build of the classes that own every array: each array handed to the mesh in one order
    // (vertices, colours, UVs, normals, tangents, triangles), then the bounds, the filter, the collider, the material.
    void CommitFullBuild();
    // The shape's arrays handed to the mesh after a geometry change: vertices, UVs, normals, tangents.
    void CommitShape();
    // The 3D box collider's centre z and half its depth; 0 and 0.5 without one.
    float ColliderOffsetZ() const;
    float ColliderExtentZ() const;
    // The sprite's colour over [first, first + count), premultiplied when the collection is.
    void FillSpriteColor(std::vector<Color32>& dest, size_t first, size_t count) const;
    // Resize by handles for the classes sized by their frame: the object moves and the scale grows so the corners of
    // the frame's untrimmed bounds move by dMin and dMax.
    void ReshapeByScale(Vector3 dMin, Vector3 dMax);

    bool createBoxCollider_ = false;
};

// The sprite classes that place themselves by an anchor.
class AnchoredMeshSprite : public OwnMeshSprite {
  public:
    SpriteAnchor anchor() const { return anchor_; }
    void setAnchor(SpriteAnchor a);

  protected:
    // Resize by handles for a sprite of `size` source pixels: moves the object so the corners move by dMin and dMax
    // and returns the new size in source pixels.
    Vector2 ReshapedSize(Vector2 size, Vector3 dMin, Vector3 dMax);

    SpriteAnchor anchor_ = SpriteAnchor::LowerLeft;
};

// The sprite classes with four borders (fractions of the source) and data that may predate their own size.
class BorderedMeshSprite : public AnchoredMeshSprite {
  public:
    float borderTop = 0.2f, borderBottom = 0.2f, borderLeft = 0.2f, borderRight = 0.2f;
    // The stored data predates the sprite's own size: the size is held in the scale until the first build upgrades it.
    bool legacyMode = false;

    // Stores all four and rebuilds the geometry when any differs; the collider is left as it was.
    void SetBorder(float left, float bottom, float right, float top);

  protected:
    // The name the legacy upgrade's error message starts with.
    virtual const char* LegacyName() const = 0;
    // Finds the anchor from the definition's untrimmed bounds and clears `legacyMode`; an unrecognised one logs an
    // error and becomes MiddleCenter. Returns the untrimmed size (local units) for the classes that keep a size.
    Vector2 UpgradeLegacyAnchor();
};

}  // namespace zb
