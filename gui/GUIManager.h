// The screen-layout manager: the interface is laid out in virtual units derived from a portrait design screen of
// 1080 x 1920, widened or heightened to the device's aspect ratio.
#pragma once

#include "engine/scene/Object.h"

namespace zb {

class Camera;

class GUIManager {
  public:
    // The one shared manager, created and set up on first use. Never null.
    static GUIManager* Instance();
    // Drops the shared manager and makes a fresh one (the screen may have changed).
    static void Clear();

    // The height of the virtual screen: 1920 up to the 16:9 aspect ratio, 1080 x ratio beyond it.
    float VirtualHeight();
    // Virtual width / 1080 and virtual height / 1920: one of them is 1, the other at least 1.
    float VirtualDesignWidthScale();
    float VirtualDesignHeightScale();
    // The camera of the object named "MapController"; null when there is none. Looked up again once the cached
    // object is gone.
    Camera* MapCamera();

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
    Handle<Camera> _mapCamera;
};

}  // namespace zb
