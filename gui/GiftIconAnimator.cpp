/*
 * Runs two independent queues on the icon, one for its scale and one for its Z rotation, so
 * neither disturbs the other. Animate() goes through Stop() first, so calling it again restarts
 * the motion instead of adding a second pair of queues.
 */
#include "gui/GiftIconAnimator.h"

#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"

namespace zb {

void GiftIconAnimator::Animate(GameObject* icon) {
    if (icon == nullptr) return;
    Stop(icon);
    qQueue* breathe = qQueue::AddQueue(icon, true);
    breathe->AddTween(icon, qTweenParams::BuildF(0.97f, 1.03f, 1.0f, EaseType::easeInOutSine, "qtuLocalScale"), 1.0f);
    breathe->AddTween(icon, qTweenParams::BuildF(1.03f, 0.97f, 1.0f, EaseType::easeInOutSine, "qtuLocalScale"), 1.0f);
    qQueue* wobble = qQueue::AddQueue(icon, true);
    wobble->AddDelay(3.0f);
    struct Step {
        float from, to, time;
        EaseType ease;
    };
    // The six steps take 1 second together, so with the 3-second delay before them one round of
    // the wobble lasts 4 seconds.
    const Step steps[] = {
        {0.0f, 2.5f, 0.1f, EaseType::easeOutSine},  {5.0f, -2.5f, 0.2f, EaseType::easeInOutSine},
        {-2.5f, 5.0f, 0.2f, EaseType::easeOutSine}, {5.0f, -5.0f, 0.2f, EaseType::easeInOutSine},
        {-5.0f, 2.5f, 0.2f, EaseType::easeOutSine}, {2.5f, 0.0f, 0.1f, EaseType::easeOutSine},
    };
    for (const Step& s : steps)
        wobble->AddTween(icon, qTweenParams::BuildF(s.from, s.to, s.time, s.ease, "qtuLocalRotationZ"), s.time);
}

void GiftIconAnimator::Stop(GameObject* icon) {
    if (icon == nullptr) return;
    // Queues go before tweens, since a live queue could start another tween. The rest pose comes
    // last, or a running tween could overwrite it.
    qQueue::Stop(icon);
    qTween::Stop(icon);
    icon->setLocalScale(Vector3::one());
    icon->setLocalRotation(Quaternion::identity());
}

}  // namespace zb
