/*
 * Takes each frame's time off a delay and, on the frame that brings it to 0 or below, requests the
 * object's destruction before running the callback; one flag keeps both from happening twice.
 */
#include "core/DelayedDestroyScript.h"

#include <utility>

#include "engine/base/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace zb {

void DelayedDestroyScript::AddDestroy(GameObject* target, float delay, std::function<void()> callback) {
    if (target == nullptr) return;
    // Two calls on one target run two separate countdowns, and the shorter one decides when the
    // object goes.
    target->AddComponent<DelayedDestroyScript>()->AddDestroy(delay, std::move(callback));
}

void DelayedDestroyScript::AddDestroy(float delay, std::function<void()> callback) {
    this->delay = delay;
    this->callback = std::move(callback);
    if (delay <= 0.0f) {
        requested_ = true;
        Destroy(gameObject());
    }
}

void DelayedDestroyScript::Update() {
    if (requested_) return;
    delay -= Time::deltaTime();
    if (delay <= 0.0f) {
        requested_ = true;
        Destroy(gameObject());
        if (callback) callback();
    }
}

}  // namespace zb
