// The root of the interface: it puts the interface origin at the top-left corner of the virtual screen (by moving the
// interface camera when one is given, else itself) and turns the back key (Escape) into closing the topmost window,
// at most once a second.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class GUIContainer : public Component {
  public:
    static constexpr float NEXT_ESCAPE_DELAY = 1.0f;
    Handle<GameObject> guiCam;
    // Frame time (unscaled) of the last back key obeyed.
    float lastEscape = -NEXT_ESCAPE_DELAY;

    // What the back key does when no window closes; the native helpers put the quit question here. Empty: nothing.
    static std::function<void()>& onBackWithoutWindow();

    void Start() override;
    void Update() override;
};

}  // namespace zb
