// Pointer, touch and key input. Backends and scripts feed raw pointer events; at the start of every frame they become
// touches with phases. The mouse is the first touch and a touch reads as mouse button 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int32_t tapCount = 1;
};

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // also the phone's back key
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    Z = 122,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F12 = 293,
};

class Input {
  public:
    static int32_t touchCount();
    static Touch GetTouch(int32_t index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 mousePosition();
    static bool anyKeyDown();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8), for text input widgets.
    static const std::string& inputString();
    // Mouse wheel movement this frame, in notches: y > 0 turned away from the user (up), x > 0 to the right.
    static Vector2 mouseScrollDelta();
    // Distance between the first two touches, 0 with fewer than two.
    static float PinchDistance();

    // ---- feeding: backends, scripts and the tutorial hand (injected touches go through the same path)
    static void PointerDown(int32_t id, Vector2 screen);
    static void PointerMove(int32_t id, Vector2 screen);
    static void PointerUp(int32_t id, Vector2 screen);
    static void PointerCancel(int32_t id);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void TextTyped(const std::string& utf8);
    // The mouse wheel turned by `notches` (adds up until the next frame).
    static void Scroll(Vector2 notches);
    // Pointer position without a button held (the mouse hovering).
    static void Hover(Vector2 screen);

    // Engine-side: turn the events since the last frame into this frame's touches and key states.
    static void BeginFrame();
    static void Reset();
};

}  // namespace zb
