// A texture cameras can draw into: `Camera::targetTexture` points a camera at it and `Camera::Render` draws the
// camera's view into its pixels, which sprites and materials then use like any other texture (the blurred backdrop)
// or which are written out as an image (captures). The SDL backend renders on the graphics card into a target
// texture and reads the result back; without a window the software renderer draws the same triangles (no text).
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/CameraView.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

namespace zb {

class RenderTexture : public Texture {
  public:
    RenderTexture(std::string name, int32_t width, int32_t height, int32_t depth = 24)
        : Texture(std::move(name), width, height), depth(depth) {}
    // Bits of the depth buffer asked for (kept for callers; drawing is ordered by sorting, not a depth buffer).
    int32_t depth;
    // Renders into it so far (tests and diagnostics).
    int64_t renderCount = 0;
};

// Draws items into a texture on the processor: textured, vertex-coloured triangles with the four blend modes,
// clips and masks as every backend applies them. Text items are left out (there is no font without a window).
class SoftwareRenderer {
  public:
    // What `view` sees of `list`, into `target` (the view's screen becomes the target's size); the camera's
    // clear flags say whether the target is first filled with its background colour.
    static void Render(const RenderList& list, CameraView view, Texture& target);
};

}  // namespace zb
