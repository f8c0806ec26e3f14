// Sprite collections: named frames (sprite definitions) cut out of texture atlases. Collections are registered by
// name; a collection that has procedural recipes (ProceduralArt) is drawn into its atlas on first use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace zb {

// Which point of a sprite sits at its local origin.
enum class SpriteAnchor : int32_t {
    LowerLeft = 0,
    LowerCenter = 1,
    LowerRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    UpperLeft = 6,
    UpperCenter = 7,
    UpperRight = 8,
};
// The fraction of the size at the origin: (0, 0) lower left ... (1, 1) upper right; (0, 0) for other values.
Vector2 AnchorFraction(int32_t anchor);

// One frame: a source image cut out of an atlas.
struct SpriteDefinition {
    std::string name;
    // A plain quad has four corners: 0 lower left, 1 lower right, 2 upper left, 3 upper right (local units).
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;       // same order as the positions
    std::vector<int32_t> indices;   // triangles over the positions
    std::vector<Vector3> normals;   // may be empty
    std::vector<Vector4> tangents;  // may be empty
    Vector2 texelSize{1, 1};        // local size of one source pixel
    bool complexGeometry = false;
    int32_t physicsEngine = 0;  // 0: 3D colliders, 1: 2D colliders
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> texture;
    std::array<Vector3, 2> boundsData{};           // centre, size of the drawn part (local units)
    std::array<Vector3, 2> untrimmedBoundsData{};  // centre, size of the whole source (local units)
    Rect uvRect;                                   // the frame's region of the texture, (0, 0) bottom left
    Vector2 pixelSize;                             // source size in pixels
    Vector4 sliceBorder;                           // suggested nine-slice borders as fractions (l, b, r, t)

    bool IsPlainQuad() const { return positions.size() == 4 && !complexGeometry; }
    // Local size of the plain quad (position 1 − 0 in x, 2 − 0 in y).
    Vector2 LocalSize() const;
    // Local lower-left corner of the plain quad.
    Vector2 LocalMin() const;
};

class SpriteCollection {
  public:
    explicit SpriteCollection(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::vector<SpriteDefinition> spriteDefinitions;
    bool premultipliedAlpha = false;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::shared_ptr<Material>> materials;

    int32_t Count() const { return static_cast<int32_t>(spriteDefinitions.size()); }
    // The collection actually in use (the platform may pick one per screen resolution; here it is this one).
    SpriteCollection* inst() { return this; }
    const SpriteCollection* inst() const { return this; }
    // Null when the id is out of range.
    const SpriteDefinition* Get(int32_t id) const;
    SpriteDefinition* Get(int32_t id);
    // -1 (or `fallback`) when no frame has that name.
    int32_t GetSpriteIdByName(std::string_view frame, int32_t fallback = -1) const;
    bool HasSprite(std::string_view frame) const { return GetSpriteIdByName(frame) >= 0; }

    // A plain-quad frame over `uvRect` of `texture`, `pixelSize` pixels of `texelSize` local units each, anchored.
    int32_t AddDefinition(std::string name, std::shared_ptr<Texture> texture, Rect uvRect, Vector2 pixelSize,
                          SpriteAnchor anchor = SpriteAnchor::MiddleCenter, Vector2 texelSize = {1, 1});

    // Drops the atlas pixels to save memory; the next Find draws them again from the recipes.
    void UnloadTextures();
    bool texturesLoaded() const { return !textures.empty(); }

    // ---- registry
    static void Register(std::shared_ptr<SpriteCollection> c);
    // The collection of that name, drawn from its recipes first when it has some and is not built; null (with one
    // log line) when there is neither.
    static std::shared_ptr<SpriteCollection> Find(std::string_view name);
    // The registered collection as it is, drawing nothing; null when none.
    static std::shared_ptr<SpriteCollection> Registered(std::string_view name);
    static std::vector<std::string> Names();
    // Points every frame drawn with `material`, in every registered collection, at the material's current main
    // texture (a texture set loaded after the atlases were laid out); the number of frames changed.
    static int32_t AdoptMaterialTexture(const Material& material);
    // Forgets every built collection (recipes stay); tests.
    static void ClearRegistry();

  private:
    std::string name_;
};

}  // namespace zb
