// Turns draw items into world-space triangles (position, texture coordinate, colour), the same way for every
// backend: quads, clipped quads, nine-slice cells, meshes and particles. Text items are laid out by the backend's font.
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderList.h"

namespace zb {

struct DrawVertex {
    Vector3 position;  // world
    Vector2 uv;        // (0, 0) bottom left of the texture
    Color color;
};

class DrawGeometry {
  public:
    // Appends three vertices per triangle; returns how many vertices were added.
    static size_t Append(const DrawItem& item, std::vector<DrawVertex>& out);
    // The local rectangles and texture rectangles of a sliced item's cells (9, or 8 without the middle).
    struct Cell {
        Rect local;
        Rect uv;
    };
    static std::vector<Cell> SlicedCells(const DrawItem& item);

    // ---- cutting triangles (three vertices each) from `first` on, in place; attributes are interpolated
    // Keeps the part inside (or, for an outside shape, outside) the shape.
    static void Clip(std::vector<DrawVertex>& tris, size_t first, const ClipShape& shape);
    // Applies every clip of the item.
    static void ApplyClips(const DrawItem& item, std::vector<DrawVertex>& tris, size_t first);
    // Keeps what lies inside any of the shapes; where shapes overlap, the part is kept once.
    static void KeepInsideAny(std::vector<DrawVertex>& tris, size_t first, const std::vector<const ClipShape*>& shapes);
    // Removes what lies inside the shape (whatever its `inside` flag says).
    static void Subtract(std::vector<DrawVertex>& tris, size_t first, const ClipShape& shape);
    // Keeps what lies in front of a perspective camera's near plane, so a triangle that crosses the plane is cut
    // there rather than projected through the eye; an orthographic view keeps everything.
    static void ClipNear(std::vector<DrawVertex>& tris, size_t first, const CameraView& view);
};

}  // namespace zb
