// The window that drops in from above the screen (or rises from below) and goes back the same way. It keeps no
// callback.
#pragma once

#include <vector>

#include "core/qEasing.h"
#include "gui/GUIWindow.h"

namespace zb {

class GUIWindowVertical : public GUIWindow {
  public:
    static constexpr float ANIM_TIME_IN = 0.7f;
    static constexpr float ANIM_TIME_OUT = 0.7f;
    bool moveFromTop = true;
    EaseType easeIn = EaseType::none;
    EaseType easeOut = EaseType::none;
    // Stretched to the virtual screen's width at creation.
    std::vector<Handle<GameObject>> stretchObjects;

    void Show(bool animate) override;
    void Hide(bool animate) override;
    void WindowClose() override { Hide(true); }

  protected:
    void setUp() override;

  private:
    // The content squashes and stretches only with the kind's own times and eases.
    bool bounces() const { return animationTime <= 0.0f && easeIn == EaseType::none; }
};

}  // namespace zb
