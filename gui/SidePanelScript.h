// A bar or panel anchored to an edge of the virtual screen that slides out of sight on "Hide" and back on "Show"
// (the map's and the board's bars). Panels are not windows: they neither count as open nor dim the screen.
#pragma once

#include "core/SafeEventListener.h"
#include "core/qEasing.h"
#include "engine/base/Math.h"
#include "gui/GUIPosition.h"

namespace zb {

class SidePanelScript : public SafeEventListener {
  public:
    static constexpr float ANIM_TIME_IN = 0.5f;
    static constexpr float ANIM_TIME_OUT = 0.5f;
    ScreenPosition position = ScreenPosition::TopHalf;
    float height = 0.0f;
    float animTime = 0.0f;  // 0: the kind's own times
    EaseType easeIn = EaseType::easeInSine;
    EaseType easeOut = EaseType::easeOutSine;
    bool isShown = false;
    Vector3 originalPositionShow;  // the hidden point
    Vector3 finalPosition;

    void Awake() override;
    void Start() override { ensureSetUp(); }
    void HandleEvent(const IEvent& evt) override;

    void Show(bool animate);
    void Hide(bool animate);

  private:
    void ensureSetUp();
    bool setUp_ = false;
};

}  // namespace zb
