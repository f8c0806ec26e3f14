/*
 * Works out an off-screen start position and a centred rest position once in setUp(), then moves
 * the window between them. Show and Hide skip a repeated call, stop running tweens and either
 * animate or jump. The eases set on the window replace the default ones, and the content's squash
 * is added only when bounces() allows it.
 */
#include "gui/GUIWindowVertical.h"

#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"

namespace zb {

void GUIWindowVertical::setUp() {
    park();
    GUIManager* m = GUIManager::Instance();
    const float z = gameObject()->localPosition().z;
    const GameObject* parent = gameObject()->parent();
    const float parentY = parent ? parent->localPosition().y : 0.0f;
    // The parent's offset is taken out of the top position: with the parent at y -210 and a design
    // height of 1920 the window starts at 2130, which is 1920 in the space around the parent. The
    // parent must therefore be in place before this runs.
    originalPositionShow =
        moveFromTop ? Vector3{0, m->DesignHeight() - parentY, z} : Vector3{0, -1.1f * m->VirtualHeight(), z};
    finalPosition = {0, 0, z};
    // The extra 0.01 makes the objects slightly wider than the screen: 1200 over 1080 gives about
    // 1.121, and equal widths give 1.01.
    const float stretch = m->VirtualWidth() / m->DesignWidth() + 0.01f;
    for (const Handle<GameObject>& h : stretchObjects)
        if (GameObject* g = h.get()) g->setLocalScale({stretch, stretch, stretch});
}

void GUIWindowVertical::Show(bool animate) {
    if (isShown) return;
    stopTweens();
    GameObject* cont = windowCont.get();
    // A hide stretched the content sideways; the show squashes it only upright.
    if (cont) cont->setLocalScale(Vector3::one());
    if (animate) {
        const EaseType ease = easeIn == EaseType::none ? EaseType::easeOutBounceGUI : easeIn;
        qTween::AddTween(gameObject(), qTweenParams::Build3(originalPositionShow, finalPosition, showTime(ANIM_TIME_IN),
                                                            ease, "qtuLocalPosition"));
        if (cont && bounces())
            qTween::AddTween(cont, qTweenParams::BuildF(0.8f, 1.0f, ANIM_TIME_IN, EaseType::easeOutBounceGUIScale,
                                                        "qtuLocalScaleY"));
    } else {
        gameObject()->setLocalPosition(finalPosition);
    }
    shown();
}

void GUIWindowVertical::Hide(bool animate) {
    if (!isShown) return;
    stopTweens();
    if (animate) {
        const EaseType ease = easeOut == EaseType::none ? EaseType::easeInQuad : easeOut;
        // Leaves from wherever the window is now, so a hide during the entrance does not jump to
        // the rest position first.
        qTween::AddTween(gameObject(), qTweenParams::Build3m(gameObject()->localPosition(), originalPositionShow,
                                                             showTime(ANIM_TIME_OUT), ease, "qtuLocalPosition",
                                                             [this] { onHideDone(); }));
        GameObject* cont = windowCont.get();
        if (cont && bounces())
            qTween::AddTween(cont, qTweenParams::BuildF(cont->localScale().x, 1.1f, ANIM_TIME_OUT, EaseType::easeInSine,
                                                        "qtuLocalScaleX"));
    } else {
        gameObject()->setLocalPosition(originalPositionShow);
        onHideDone();
    }
    hiding();
}

}  // namespace zb
