// The window that pops out of its centre and shrinks back into it; "Show" keeps the stored callback.

#pragma once

#include "gui/GUIWindow.h"

namespace zb {

class GUIWindowPopup : public GUIWindow {
  public:
    static constexpr float ANIM_TIME_IN = 0.4f;
    static constexpr float ANIM_TIME_OUT = 0.2f;
    Vector3 hidePosition;

    void Show(bool animate) override;
    void Hide(bool animate) override;

  protected:
    void setUp() override;
    bool keepsCallback() const override { return true; }
};

}  // namespace zb
