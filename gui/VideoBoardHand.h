// A pointing hand for recorded demonstrations of the board (template "VideoBoardHand"): one pass along the squares'
// centres in (n - 1) x 0.25 s, and at every step of it one touch, just begun, at its own screen position fed to the
// board's move type, so the board plays the drag as a finger would. The touches are emptied at the end of the pass,
// and also when the hand is removed or destroyed midway, so no finger is left held down.
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "gui/TutorialBoardHand.h"

namespace zb {

class Camera;

class VideoBoardHand : public TutorialBoardHand {
  public:
    void Init(PetBoard* board, const std::vector<Vector3>& path) {
        SetBoard(board);
        TutorialBoardHand::Init(path);
    }
    using TutorialBoardHand::Init;
    void SetBoard(PetBoard* board) override;
    void Show();
    void Show(bool /*repeat*/) override { Show(); }
    void Remove(bool shouldDestroy) override;
    void OnDestroy() override;
    float PassTime() const override { return PassTime(points.size()); }

    // Moves the hand and feeds the touch under it.
    void localPos(Vector3 position);

    static float PassTime(size_t pointCount) {
        return pointCount < 2 ? 0.0f : static_cast<float>(pointCount - 1) * 0.25f;
    }

  private:
    void releaseTouch();
    Handle<Camera> cam_;
    bool feeding_ = false;
};

}  // namespace zb
