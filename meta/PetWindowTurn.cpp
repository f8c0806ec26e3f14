/*
 * Turns a window's background through a full circle every ten seconds, and stops it shortly after
 * the window closes.
 */
#include "meta/PetWindowTurn.h"

#include "core/ThreadsafeTimer.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIWindow.h"

namespace zb {

void PetWindowTurn::Start(GameObject* bg) {
    if (bg == nullptr) return;
    // Clears any earlier turn, so reopening does not leave two tweens driving the same rotation.
    Stop(bg);
    qQueue::AddQueue(bg, true)->AddTween(
        bg, qTweenParams::BuildF(0.0f, 360.0f, 10.0f, EaseType::linear, "qtuLocalRotationZ"), 10.0f);
}

void PetWindowTurn::Stop(GameObject* bg) {
    if (bg == nullptr) return;
    qQueue::Stop(bg);
    qTween::Stop(bg);
}

void PetWindowTurn::StopLater(GameObject* window, Handle<GameObject> bg) {
    if (window == nullptr) return;
    Handle<GameObject> win(window);
    ThreadsafeTimer::Add(window)->Later(0.3f, Callback(window, [win, bg] {
                                            const GUIWindow* w = win ? win->GetComponent<GUIWindow>() : nullptr;
                                            // A window shown again within the 0.3 seconds keeps
                                            // its turn, which Start has already renewed.
                                            if (w && w->isShown) return;
                                            Stop(bg.get());
                                        }));
}

}  // namespace zb
