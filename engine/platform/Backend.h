// The platform contract the frame loop runs on: poll input, frame timing, present the render list. Implemented by the
// headless backend (tests, simulation) and the SDL2 backend (desktop window).
#pragma once

namespace zb {

class RenderList;
class RenderTexture;
struct CameraView;

class Backend {
  public:
    virtual ~Backend() = default;
    // Feeds pending window/input events into Input; false when the user asked to close.
    virtual bool Poll() = 0;
    // Real seconds the coming frame stands for.
    virtual float FrameTime() = 0;
    virtual void Present(const RenderList& list) = 0;
    virtual bool headless() const = 0;
    // False when nothing looks at the frames (a headless simulation): the frame then collects no draw items.
    virtual bool drawsFrames() const { return true; }
    // Draws what `view` sees of `list` into the texture's pixels at once (a camera pointed at a texture). The
    // default draws on the processor; a window backend draws on its graphics card and reads the pixels back.
    virtual void RenderToTexture(const RenderList& list, const CameraView& view, RenderTexture& target);
};

}  // namespace zb
