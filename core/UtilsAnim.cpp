// The animated-object helpers of Utils.
#include <any>
#include <memory>

#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "engine/scene/GameObject.h"

namespace zb {

namespace {

// One object's removal: shrink it from its current scale to nothing, then destroy it.
void RemovalStep(const std::any& param, float animTime) {
    const auto* target = std::any_cast<Handle<GameObject>>(&param);
    GameObject* go = target ? target->get() : nullptr;
    if (!go) return;  // destroyed before its turn came
    const Vector3 scale = go->localScale();
    qTween::AddTween(go,
                     qTweenParams::BuildF(scale.x, 0, animTime, EaseType::easeOutSine, "qtuLocalScale", "qtcDestroy"));
}

}  // namespace

void Utils::AddRotationY(GameObject* obj, float animRotation) {
    if (!obj) return;
    qQueue::Stop(obj);
    qTween::Stop(obj);
    qQueue* q = qQueue::AddQueue(obj, true);
    if (!q) return;
    q->AddTween(obj, qTweenParams::BuildF(0, 360, animRotation, EaseType::linear, "qtuLocalRotationY"), animRotation);
}

void Utils::AnimateRemoveObjects(std::vector<GameObject*>& list, float time, float animTime) {
    (void)time;  // the removals always spread over one second
    ThreadsafeTimer* timer = ThreadsafeTimer::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
        const float delay = static_cast<float>(i) / static_cast<float>(list.size());
        // Held weakly: an object destroyed before its turn is skipped rather than touched.
        timer->Later(
            delay, [animTime](const std::any& p) { RemovalStep(p, animTime); }, Handle<GameObject>(list[i]));
    }
}

}  // namespace zb
