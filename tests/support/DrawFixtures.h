// Small builders shared by the drawing tests: a camera that maps one world unit to one pixel, and flat frames.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"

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
