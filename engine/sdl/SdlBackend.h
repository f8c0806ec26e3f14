// The desktop backend on SDL2: a resizable, high-DPI aware window, the render list drawn with SDL's renderer
// (textured triangles with vertex colours), fonts through SDL2_ttf, sound through SDL audio, and mouse, touch and
// key events fed into the engine's input. Nothing outside engine/sdl includes SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace zb {

struct SdlOptions {
    std::string title = "Zembrolia";
    int32_t width = 450;  // window size in screen points (portrait)
    int32_t height = 800;
    bool highDpi = true;
    bool resizable = true;
    bool vsync = true;
    bool software = false;  // SDL's software renderer (tests: exact pixels)
    bool hidden = false;
    bool audio = true;
    int32_t maxFps = 60;  // without vsync, frames are paced to this rate (0: unpaced)
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// Pixels read back from the window: RGBA bytes, rows from the top.
struct Screenshot {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // (x, y) with the origin bottom-left, as the engine's screen points; transparent black outside.
    uint32_t PixelAt(int32_t x, int32_t y) const;  // 0xRRGGBBAA
    bool SavePng(const std::string& path) const;
};

class SdlBackend : public Backend {
  public:
    ~SdlBackend() override;
    bool Poll() override;
    float FrameTime() override;
    void Present(const RenderList& list) override;
    bool headless() const override { return false; }
    // On the graphics card into a target texture, read back into the texture's pixels.
    void RenderToTexture(const RenderList& list, const CameraView& view, RenderTexture& target) override;

    // Window size in pixels (the drawable size, larger than the point size on high-DPI screens).
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    // Pixels per window point (mouse coordinates come in points).
    float pixelScale() const;
    // The next Present reads the frame back before showing it.
    void RequestScreenshot() { captureNext_ = true; }
    const Screenshot& lastScreenshot() const { return shot_; }
    // Window point (origin top-left) to engine screen pixel (origin bottom-left).
    float toScreenX(float windowX) const;
    float toScreenY(float windowY) const;
    // Items drawn by the last Present (tests compare them with the render list).
    int32_t lastDrawnItems() const { return drawnItems_; }
    // Textures uploaded to the graphics card and kept for the next frames.
    size_t cachedTextures() const;
    // Whether the audio device opened.
    bool audioOpen() const;

    // Real SDL events pushed into SDL's queue (window points, origin top-left), read by the next Poll like any
    // other: scripted sessions and tests drive the window through them.
    static void PushMouseButton(bool down, int32_t x, int32_t y);
    static void PushMouseMotion(int32_t x, int32_t y, bool leftHeld);
    // Normalised window coordinates 0..1, origin top-left.
    static void PushFinger(int32_t phase /* 0 down, 1 move, 2 up */, int64_t fingerId, float x, float y);
    static void PushKey(bool down, int32_t asciiKey);
    // The wheel turned by whole notches (y > 0 away from the user).
    static void PushWheel(int32_t x, int32_t y);
    static void PushText(const char* utf8);
    static void PushQuit();
    // A window event by its SDL code (SDL_WINDOWEVENT_MINIMIZED, ...).
    static void PushWindowEvent(uint8_t windowEvent);

    struct Impl;

  private:
    friend std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions&);
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool captureNext_ = false;
    Screenshot shot_;
    int32_t drawnItems_ = 0;
};

// Opens the window; null (with a log line) when there is no display or SDL cannot start.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options);
// Whether a display to open a window on is configured (DISPLAY or WAYLAND_DISPLAY set).
bool SdlDisplayAvailable();

}  // namespace zb
