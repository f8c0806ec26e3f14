/*
 * Moves a hand along a path and writes a matching touch into the move type's static list at each
 * step. Show queues a fade-in, the pass and a fade-out; the pass calls localPos, which finds the
 * screen point through the board's camera. SetBoard has to come before Show for touches to be fed.
 */
#include "gui/VideoBoardHand.h"

#include "board/BoardMoveFarType.h"
#include "board/PetBoard.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace zb {

void VideoBoardHand::SetBoard(PetBoard* board) {
    // With a null board the handle stays empty, and localPos then moves the hand without feeding a
    // touch.
    cam_ = Handle<Camera>(board ? board->Cam() : nullptr);
}

void VideoBoardHand::releaseTouch() {
    // The list is shared, so it is emptied only if this hand has put a touch there.
    if (!feeding_) return;
    feeding_ = false;
    BoardMoveFarType::touches.clear();
}

void VideoBoardHand::localPos(Vector3 position) {
    gameObject()->setLocalPosition(position);
    Camera* cam = cam_.get();
    if (!cam) return;
    const Vector3 screen = cam->WorldToScreenPoint(gameObject()->position());
    Touch t;
    t.fingerId = 0;
    t.phase = TouchPhase::Began;
    t.position = {screen.x, screen.y};
    BoardMoveFarType::touches = {t};
    feeding_ = true;
}

void VideoBoardHand::Show() {
    if (isShown || beginShow()) return;
    GameObject* g = gameObject();
    // This already feeds a touch on the first square, before the fade-in.
    localPos(points.front());
    setAlpha(0);
    // Five points give 4 x 0.25 = 1 s.
    const float pass = PassTime();
    // The queued callbacks hold a handle, not `this`, so they do nothing once the hand is gone.
    Handle<VideoBoardHand> self(this);
    qQueue* q = qQueue::AddQueue(g, false);
    q->AddTween(g, qTweenParams::BuildF(0, 1, 0.5f, EaseType::easeOutSine, "qtuSpritesAlpha"), 0.3f);
    auto nodes = std::make_shared<const std::vector<Vector3>>(points);
    q->AddTween(g, qTweenParams::Build(nodes, 5, pass, EaseType::linear, qTweenParams::Update3([self](Vector3 p) {
                                           if (VideoBoardHand* h = self.get()) h->localPos(p);
                                       })),
                pass - 0.1f);
    q->AddTween(g, qTweenParams::BuildF(1, 0, 0.5f, EaseType::easeOutSine, "qtuSpritesAlpha"), 0.3f);
    q->AddFunction([self] {
        if (VideoBoardHand* h = self.get()) {
            h->isShown = false;
            h->releaseTouch();
        }
    });
}

void VideoBoardHand::Remove(bool shouldDestroy) {
    if (!isShown) return;
    releaseTouch();
    fadeOut(shouldDestroy);
}

void VideoBoardHand::OnDestroy() {
    releaseTouch();
}

}  // namespace zb
