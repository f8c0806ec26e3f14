// The render list: what is on screen this frame. Drawing components add items every frame; the headless backend keeps
// the list for tests, the SDL2 backend draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace zb {

class GameObject;

enum class DrawKind { Sprite, SlicedSprite, ClippedSprite, Text, Mesh, Particles, Rect };

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int32_t> indices;
};

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    const GameObject* owner = nullptr;
    std::string collection;  // sprite collection (atlas) name
    std::string frame;       // frame name within the collection
    std::string text;        // text meshes
    Matrix4x4 world;         // local quad/mesh space to world
    Vector2 size{1, 1};      // local size in world units (quad from -size/2 to size/2 unless anchored)
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    Color color2 = Color::white();  // gradient bottom colour for text
    Rect clip{0, 0, 1, 1};          // clipped sprites: the visible part in 0..1 of the frame
    Vector4 border;                 // sliced sprites: left, bottom, right, top in world units
    std::shared_ptr<const MeshData> mesh;
    int32_t layer = 0;
    int32_t sortingOrder = 0;
    float depth = 0.0f;  // world z after the transform: larger is farther
    uint64_t sequence = 0;
};

class RenderList {
public:
    void Clear() {
        items_.clear();
        next_ = 0;
    }
    DrawItem& Add(DrawItem item) {
        item.sequence = next_++;
        items_.push_back(std::move(item));
        return items_.back();
    }
    // Back to front: layer, then sorting order, then farther depth first, then submission order.
    void Sort();
    const std::vector<DrawItem>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    // Items owned by the object of that name (for tests).
    std::vector<const DrawItem*> ByOwnerName(const std::string& name) const;

private:
    std::vector<DrawItem> items_;
    uint64_t next_ = 0;
};

// A component that draws: the engine asks every active renderer for its items once a frame.
class Renderer : public Component {
public:
    virtual void Draw(RenderList& list) = 0;
    bool visible = true;
    int32_t sortingOrder = 0;
};

}  // namespace zb
