/*
 * Slides the window object between its resting and off-screen positions while the content under it
 * is scaled separately. Show and Hide each return early when isShown already matches, stop the
 * running tweens, start new ones or jump to the end state, and finish with shown() or hiding().
 */
#include "gui/GUIWindowHorizontal.h"

#include "core/Callback.h"
#include "core/ThreadsafeTimer.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"

namespace zb {

void GUIWindowHorizontal::setUp() {
    setUpLeftToRight(hidePosition);
}

void GUIWindowHorizontal::Show(bool animate) {
    if (isShown) return;
    stopTweens();
    GameObject* cont = windowCont.get();
    if (animate) {
        const float t = showTime(ANIM_TIME_IN);
        // The slide starts from originalPositionShow even if a hide was cut short. It shares the
        // time t with the two scale tweens, so that all three end together.
        qTween::AddTween(gameObject(), qTweenParams::Build3m(originalPositionShow, finalPosition, t,
                                                             EaseType::easeOutBounceGUI, "qtuLocalPosition", [this] {
                                                                 // The content's scale tweens end on the same frame;
                                                                 // set the rest scale just after them.
                                                                 ThreadsafeTimer::Instance()->Later(
                                                                     0.0001f, Callback(this, [this] {
                                                                         // The content is looked up again here, because it
                                                                         // may be gone by the time the timer fires.
                                                                         if (GameObject* c = windowCont.get())
                                                                             c->setLocalScale(Vector3::one());
                                                                     }));
                                                             }));
        if (cont) {
            qTween::AddTween(cont,
                             qTweenParams::BuildF(1.2f, 1.0f, t, EaseType::easeOutBounceGUIScale, "qtuLocalScaleX"));
            qTween::AddTween(cont,
                             qTweenParams::BuildF(0.8f, 1.0f, t, EaseType::easeOutBounceGUIScale, "qtuLocalScaleY"));
        }
    } else {
        gameObject()->setLocalPosition(finalPosition);
        // An animated hide widens the content towards 1.1, so a show without animation has to
        // reset the scale itself.
        if (cont) cont->setLocalScale(Vector3::one());
    }
    shown();
}

void GUIWindowHorizontal::Hide(bool animate) {
    if (!isShown) return;
    stopTweens();
    if (animate) {
        const float t = showTime(ANIM_TIME_OUT);
        // Starts from the present position, so a hide during the entrance goes on from there
        // without a jump. Here onHideDone() waits for the tween's end and comes after hiding();
        // without animation it runs before hiding().
        qTween::AddTween(gameObject(),
                         qTweenParams::Build3m(gameObject()->localPosition(), hidePosition, t, EaseType::easeInSine,
                                               "qtuLocalPosition", [this] { onHideDone(); }));
        if (GameObject* cont = windowCont.get())
            qTween::AddTween(
                cont, qTweenParams::BuildF(cont->localScale().x, 1.1f, t, EaseType::easeInSine, "qtuLocalScaleX"));
    } else {
        gameObject()->setLocalPosition(originalPositionShow);
        onHideDone();
    }
    hiding();
}

}  // namespace zb
