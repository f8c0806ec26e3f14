// The screen-layout manager: the interface is laid out in virtual units derived from a portrait design screen of
// 1080 x 1920, widened or heightened to the device's aspect ratio. It also classifies the device by its diagonal and
// finds the interface and map cameras.
#pragma once

#include <cstdint>

#include "engine/scene/Object.h"

namespace zb {

class Camera;

class GUIManager {
  public:
    static constexpr int32_t CURSOR_NO_CHANGE = 0;
    static constexpr int32_t CURSOR_ARROW = 1;
    static constexpr int32_t CURSOR_HAND = 2;

    // The one shared manager, created and set up on first use. Never null.
    static GUIManager* Instance();
    // Drops the shared manager and makes a fresh one (the screen may have changed).
    static void Clear();

    // The screen's dots per inch; 0 when the device does not tell (a desktop window), which classifies it as
    // neither a tablet nor a cellphone. The engine reports no density, so the backend or a test sets it here.
    static float ScreenDpi();
    static void SetScreenDpi(float dpi);

    // The virtual screen: 1920 high up to the 16:9 aspect ratio (and wider), 1080 wide beyond it (and taller).
    float VirtualWidth();
    float VirtualHeight();
    float DesignWidth();
    float DesignHeight();
    // Virtual width / 1080 and virtual height / 1920: one of them is 1, the other at least 1.
    float VirtualDesignWidthScale();
    float VirtualDesignHeightScale();
    bool IsMobile();
    // A diagonal above 16 cm; a cellphone's is below 14 cm (between the two a device is neither).
    bool IsTablet();
    bool IsCellphone();
    // The longer side over the shorter, worked out afresh at every call.
    float AspectRatio() const;

    // The camera of the object named "GUICamera" and of "MapController"; null when there is none. Looked up again
    // once the cached object is gone.
    Camera* GUICamera();
    Camera* MapCamera();

    // The cursor asked for this frame; GetCursor hands it over once per frame and tells a change only.
    int32_t cursor() const { return _cursor; }
    void setCursor(int32_t c) { _cursorThisFrame = c; }
    void SetHandCursor() { _cursorThisFrame = CURSOR_HAND; }
    int32_t GetCursor();

  private:
    // Works the sizes out from the screen; only once a frame has run are they fixed, so values asked for before the
    // first frame are worked out again on the next request.
    void init();

    bool initialized = false;
    float _virtualDesignWidthScale = 1.0f;
    float _virtualDesignHeightScale = 1.0f;
    float _virtualWidth = 1080.0f;
    float _virtualHeight = 1920.0f;
    float _designWidth = 1080.0f;
    float _designHeight = 1920.0f;
    bool _isMobile = true;
    bool _isTablet = false;
    bool _isCellphone = false;
    Handle<Camera> _guiCamera;
    Handle<Camera> _mapCamera;
    int32_t _cursor = CURSOR_ARROW;
    int32_t _cursorThisFrame = CURSOR_ARROW;
};

}  // namespace zb
