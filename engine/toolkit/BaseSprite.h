// The base sprite of the toolkit: a frame of a sprite collection, a colour, a scale of its own (a negative axis
// flips it), a render layer and optional box colliders. Sprite classes override the virtual operations below; the
// base calls them when one of its own properties changes (colour: UpdateColors; scale: UpdateVertices; frame:
// UpdateGeometry then UpdateMaterial, or Build when the collection changes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/toolkit/SpriteCollection.h"

namespace zb {

class BoxCollider;
class BoxCollider2D;

class BaseSprite : public Renderer {
  public:
    // ---- collection and frame
    SpriteCollection* Collection() const { return collection_.get(); }
    const std::shared_ptr<SpriteCollection>& collectionPtr() const { return collection_; }
    int32_t spriteId() const { return spriteId_; }
    // The current frame; null without a collection or with the id out of range.
    const SpriteDefinition* CurrentSprite() const;
    std::string spriteName() const;
    // Switches the frame (an id outside the collection is kept, and draws nothing).
    void setSpriteId(int32_t id);
    void SetSprite(std::shared_ptr<SpriteCollection> collection, int32_t id);
    // By frame name in the current collection; false (and nothing changes) when there is no such frame.
    bool SetSprite(std::string_view frame);
    // By collection and frame name; false when either is missing.
    bool SetSprite(std::string_view collection, std::string_view frame);

    // ---- appearance
    Color color() const { return color_; }
    void setColor(Color c);
    float alpha() const { return color_.a; }
    void setAlpha(float a);
    Vector3 scale() const { return scale_; }
    void setScale(Vector3 s);
    // The toolkit's render layer: a higher one draws above a lower one at the same depth. Sprite classes that draw
    // through a mesh renderer pass it on.
    int32_t SortingOrder() const { return sortingOrder; }
    virtual void setSortingOrder(int32_t order) { sortingOrder = order; }

    // Collider references, looked up on the object by the sprite classes that keep them fitted.
    Handle<BoxCollider> boxCollider;
    Handle<BoxCollider2D> boxCollider2D;

    // ---- virtual operations of sprite classes
    virtual bool UsesSpriteCollection() const { return true; }
    virtual void ForceBuild() { Build(); }
    virtual void UpdateMaterial() {}
    virtual void UpdateColors() {}
    virtual void UpdateVertices() {}
    virtual void UpdateGeometry() {}
    virtual int32_t GetCurrentVertexCount() const { return 4; }
    virtual void Build() {}
    // Moves the lower-left corner by dMin and the upper-right corner by dMax (local units).
    virtual void ReshapeBounds(Vector3 dMin, Vector3 dMax);
    virtual bool NeedBoxCollider() const { return false; }
    virtual void UpdateCollider() {}
    virtual void CreateCollider() {}

    // Local bounds of what the sprite draws (scale applied); zero without a frame.
    virtual Bounds GetBounds() const;

    // ---- helpers for sprite classes that build their own meshes
    // Writes `c` (converted to 8 bits, premultiplied when asked) over entries [first, first + count) of `dest`.
    static void FillColors(std::vector<Color32>& dest, size_t first, size_t count, Color c, bool premultiplied);
    // The nine-slice triangle layout over 16 vertices (4 × 4, row by row from the bottom): the eight border cells
    // (0,0), (0,1), (0,2), (1,0), (1,2), (2,0), (2,1), (2,2), then the centre (1,1) unless `borderOnly`; each cell
    // a, a+4, a+1 / a+1, a+4, a+5 with a = 4r + c. 54 indices, or 48.
    static std::vector<int32_t> SlicedIndices16(bool borderOnly);
    // Normals and tangents for `positions` from the definition's four corner ones, interpolated by where each
    // position lies between the extreme corners `pMin` and `pMax`; left empty when the definition has none.
    static void FillNormalsTangents(const std::vector<Vector3>& positions, Vector3 pMin, Vector3 pMax,
                                    const SpriteDefinition& def, std::vector<Vector3>& normals,
                                    std::vector<Vector4>& tangents);
    // Mesh bounds nudged towards the viewer by the render layer, so higher layers sort in front.
    static Bounds AdjustedMeshBounds(Bounds b, int32_t renderLayer);

    // Sprite classes that build meshes draw through their mesh renderer; the plain classes override this.
    void Draw(RenderList&) override {}

  protected:
    // Fills the parts of a draw item every sprite kind shares (owner, transform with the sprite's scale, colour,
    // texture, layer, order, depth); false when there is nothing to draw.
    bool PrepareItem(DrawItem& item, const SpriteDefinition& def) const;

    std::shared_ptr<SpriteCollection> collection_;
    int32_t spriteId_ = 0;
    Color color_ = Color::white();
    Vector3 scale_ = Vector3::one();
};

}  // namespace zb
