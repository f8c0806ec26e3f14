// The window that enters from the left with a bounce, squashed and stretching back, and leaves to the right. "Show"
// stores the command's callback (an empty one too); it is called once, with no value, when the hide starts.
#pragma once

#include "gui/GUIWindow.h"

namespace zb {

class GUIWindowHorizontal : public GUIWindow {
  public:
    static constexpr float ANIM_TIME_IN = 0.7f;
    static constexpr float ANIM_TIME_OUT = 0.7f;
    Vector3 hidePosition;

    void Show(bool animate) override;
    void Hide(bool animate) override;

  protected:
    void setUp() override;
    bool keepsCallback() const override { return true; }
    bool showStoresCallback() const override { return true; }
};

}  // namespace zb
