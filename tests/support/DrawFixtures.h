// Small builders shared by the drawing tests: a camera that maps one world unit to one pixel, and flat frames.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/ui/UIManager.h"

namespace zb::test {

// An orthographic camera at z = -100 whose origin is the screen's centre, one unit per pixel of a screen
// `screenHeight` pixels high, on a black background.
inline Camera* PixelCamera(int screenHeight) {
    GameObject* g = GameObject::Create("Cam");
    g->setLocalPosition({0, 0, -100});
    auto* c = g->AddComponent<Camera>();
    c->orthographicSize = static_cast<float>(screenHeight) / 2.0f;
    c->nearClipPlane = 1;
    c->farClipPlane = 1000;
    c->backgroundColor = {0, 0, 0, 1};
    return c;
}

// The interface's camera as the windows' tests set it: "GUICamera" at z = -1000 over the 1080 x 1920 design screen
// (orthographic size 960), the only camera the interface takes input through.
inline Camera* InterfaceCamera() {
    GameObject* camObj = GameObject::Create("GUICamera");
    camObj->setLocalPosition({0, 0, -1000});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 960.0f;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 3000.0f;
    UIManager::uiCameras().assign(1, Handle<Camera>(cam));
    return cam;
}

// A plain rectangle of one colour: no outline, no shine, so every pixel of it has exactly that colour.
inline FrameRecipe FlatRecipe(Color fill, int width, int height) {
    FrameRecipe r;
    r.shape = FrameShape::Rect;
    r.width = width;
    r.height = height;
    r.fill = fill;
    r.outlineWidth = 0;
    r.shine = false;
    return r;
}

}  // namespace zb::test
