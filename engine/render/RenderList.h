// The render list: what is on screen this frame. Drawing components add items every frame, cameras add their views;
// the headless backend keeps the list for tests, the SDL2 backend draws it camera by camera.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/ClipShape.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace zb {

class GameObject;

enum class DrawKind { Sprite, SlicedSprite, ClippedSprite, Text, Mesh, Particles, Rect };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    const GameObject* owner = nullptr;
    std::string collection;  // sprite collection (atlas) name
    std::string frame;       // frame name within the collection
    std::string text;        // text meshes
    Matrix4x4 world;         // local quad/mesh space to world
    Vector2 size{1, 1};      // local size in world units (quad from -pivot*size to (1-pivot)*size)
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    Color color2 = Color::white();     // text: the bottom colour of the gradient (same as `color` without one)
    Rect clip{0, 0, 1, 1};             // clipped sprites: the visible part in 0..1 of the frame
    Vector4 border;                    // sliced sprites: left, bottom, right, top in local units
    std::shared_ptr<const Mesh> mesh;  // meshes and particles, in local space
    int32_t layer = 0;                 // the object's layer: which cameras see the item
    int32_t sortingOrder = 0;
    float depth = 0.0f;  // world z after the transform: larger is farther
    uint64_t sequence = 0;
    // The local point whose distance from the camera orders the item (meshes: their bounds' centre, which sprite
    // classes nudge towards the viewer by render layer).
    Vector3 sortCenter;

    // ---- how to draw it
    std::shared_ptr<const Texture> texture;    // null: untextured (vertex colour only)
    std::shared_ptr<const Material> material;  // meshes; sprites carry their atlas material
    Rect uv{0, 0, 1, 1};                       // the frame's region of the texture, (0, 0) bottom left
    Vector4 borderUV;                          // sliced sprites: border fractions of the frame (l, b, r, t)
    bool borderOnly = false;                   // sliced sprites: leave the middle cell out
    BlendMode blend = BlendMode::Straight;
    float fontSize = 32.0f;        // text: em size in local units
    float lineSpacing = 0.0f;      // text: extra space between lines, local units
    int32_t alignment = 0;         // text: 0 left, 1 centre, 2 right
    std::vector<ClipShape> clips;  // clip regions above the owner: only what lies inside all of them is drawn

    // The item's local rectangle (quads, sliced, clipped and text): from -pivot*size to (1-pivot)*size.
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

class RenderList {
  public:
    void Clear() {
        items_.clear();
        cameras_.clear();
        next_ = 0;
    }
    // Clip regions above the item's owner are added to its clips.
    DrawItem& Add(DrawItem item);
    // Back to front: layer, then sorting order, then farther depth first, then submission order.
    void Sort();
    const std::vector<DrawItem>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    // Items owned by the object of that name (for tests).
    std::vector<const DrawItem*> ByOwnerName(const std::string& name) const;

    // ---- cameras: every active camera adds its view once a frame
    void AddCamera(CameraView view) { cameras_.push_back(std::move(view)); }
    // In drawing order (increasing depth, then submission order).
    std::vector<const CameraView*> CamerasInOrder() const;
    const std::vector<CameraView>& cameras() const { return cameras_; }
    // The items one camera draws, back to front: sorting order, then farther from the camera first, then
    // submission order.
    std::vector<const DrawItem*> ItemsFor(const CameraView& view) const;
    void Reserve(size_t n) { items_.reserve(n); }

  private:
    std::vector<DrawItem> items_;
    std::vector<CameraView> cameras_;
    uint64_t next_ = 0;
};

}  // namespace zb
