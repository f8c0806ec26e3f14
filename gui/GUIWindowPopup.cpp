/*
 * Places the window at its final position at once and animates only the content's scale, up from 0
 * on show and back to 0 on hide. Both methods do nothing when isShown already matches, and both
 * stop running tweens first.
 */
#include "gui/GUIWindowPopup.h"

#include "core/Utils.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"

namespace zb {

void GUIWindowPopup::setUp() {
    setUpLeftToRight(hidePosition);
}

void GUIWindowPopup::Show(bool animate) {
    if (isShown) return;
    stopTweens();
    gameObject()->setLocalPosition(finalPosition);
    if (GameObject* cont = windowCont.get()) {
        if (animate) {
            // Set at once, so that the content does not stay at full size until the tween's first
            // step.
            cont->setLocalScale(Vector3::zero());
            qTween::AddTween(cont, qTweenParams::BuildF(0.0f, 1.0f, showTime(ANIM_TIME_IN),
                                                        EaseType::easeOutBounce5Small, "qtuLocalScale"));
        } else {
            cont->setLocalScale(Vector3::one());
        }
    }
    shown();
}

void GUIWindowPopup::Hide(bool animate) {
    if (!isShown) return;
    stopTweens();
    auto done = [this] {
        Utils::DebugLog("onHideDone");
        onHideDone();
    };
    GameObject* cont = windowCont.get();
    // The end of the hide hangs on the content's tween, so a window without content takes the
    // immediate branch, or onHideDone() would not be called.
    if (animate && cont) {
        qTween::AddTween(cont, qTweenParams::BuildFm(cont->localScale().x, 0.0f, showTime(ANIM_TIME_OUT),
                                                     EaseType::easeOutQuad, "qtuLocalScale", done));
    } else {
        gameObject()->setLocalPosition(originalPositionShow);
        done();
    }
    hiding();
}

}  // namespace zb
