/*
 * Slides an object between two stored points, `finalPosition` in sight and `originalPositionShow`
 * out of sight. Commands come as window events or as direct calls to Show and Hide. Whichever
 * comes first, ensureSetUp works out both points once before they are used.
 */
#include "gui/SidePanelScript.h"

#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"

namespace zb {

void SidePanelScript::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void SidePanelScript::ensureSetUp() {
    if (setUp_) return;
    // Set before the work, because Show below calls this method again and would otherwise recurse
    // without end.
    setUp_ = true;
    GameObject* go = gameObject();
    go->setLocalPosition({GUIWindow::kParked, GUIWindow::kParked, go->localPosition().z});
    finalPosition = GUIPosition::GetPosition(go, position);
    originalPositionShow = GUIPosition::GetFinalPosition(go, position, height, height);
    // A panel starts out in sight, placed without a slide.
    Show(false);
}

void SidePanelScript::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    ensureSetUp();
    if (e->action == "Show")
        Show(e->animate);
    else if (e->action == "Hide")
        Hide(e->animate);
    else if (e->action == "IsShown" && e->callback)
        e->callback(std::any(isShown));
}

void SidePanelScript::Show(bool animate) {
    ensureSetUp();  // a call before Start still knows both places
    GameObject* go = gameObject();
    // Without animation the panel snaps into place even if it already counts as shown, which also
    // cuts short a running slide. With animation a repeated Show does nothing, so the slide is not
    // restarted.
    if (!animate) {
        qTween::Stop(go);
        go->setLocalPosition(finalPosition);
    } else if (!isShown) {
        qTween::Stop(go);
        // Starts from the current position, so a Show in the middle of a Hide turns round without
        // a jump.
        qTween::AddTween(
            go, qTweenParams::Build3(go->localPosition(), finalPosition, animTime > 0.0f ? animTime : ANIM_TIME_IN,
                                     easeIn, "qtuLocalPosition"));
    }
    isShown = true;
}

void SidePanelScript::Hide(bool animate) {
    ensureSetUp();
    GameObject* go = gameObject();
    if (!animate) {
        qTween::Stop(go);
        Utils::DebugLog("Hiding %s: %f,%f,%f", go->name(), originalPositionShow.x, originalPositionShow.y,
                        originalPositionShow.z);
        go->setLocalPosition(originalPositionShow);
    } else if (isShown) {
        qTween::Stop(go);
        qTween::AddTween(go,
                         qTweenParams::Build3(go->localPosition(), originalPositionShow,
                                              animTime > 0.0f ? animTime : ANIM_TIME_OUT, easeOut, "qtuLocalPosition"));
    }
    // Changes as the slide begins, not when it ends, so IsShown already answers false while the
    // panel is still moving out.
    isShown = false;
}

}  // namespace zb
