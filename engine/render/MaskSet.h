// Masks without a stencil or depth buffer: the geometry of mask items, taken into one camera's view, cuts the other
// items' triangles, so every backend (and the headless model) draws the same thing.
//
// Materials by shader name:
// - `kWriteShader`: the mask itself. It draws nothing; within its area it hides every item of the camera that lies
//   farther from the camera than the mask and whose render queue is not below the mask's (what a depth-writing mask
//   drawn first does). An item's distance is that of its origin; the mask's is that of its farthest corner.
// - `kInsideShader`: drawn only inside the camera's masks (of a render queue not above the item's), at any depth.
// - `kOutsideShader`: drawn only outside those masks, at any depth.
// Items without a material are in render queue 3000.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/ClipShape.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/RenderList.h"

namespace zb {

class MaskSet {
  public:
    static constexpr const char* kWriteShader = "Mask/Write";
    static constexpr const char* kInsideShader = "Mask/DrawInside";
    static constexpr const char* kOutsideShader = "Mask/DrawOutside";

    // The masks among the items `view` sees.
    MaskSet(const RenderList& list, const CameraView& view);

    static bool IsMask(const DrawItem& item);
    bool empty() const { return masks_.empty(); }
    // Mask triangles found (each a convex outline in the camera's plane).
    size_t size() const { return masks_.size(); }
    // Cuts the item's triangles tris[first..] by the masks as its material says.
    void Apply(const DrawItem& item, std::vector<DrawVertex>& tris, size_t first) const;

  private:
    struct Mask {
        ClipShape shape;
        float farthest = 0.0f;  // camera distance of its farthest corner
        int32_t queue = 3000;
    };
    std::vector<Mask> masks_;
    CameraView view_;
};

}  // namespace zb
