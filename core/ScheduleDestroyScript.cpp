/*
 * Removes a game object later: the static helper puts a new component on it, which has the
 * object's ThreadsafeTimer call destroyStep.
 */
#include "core/ScheduleDestroyScript.h"

#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace zb {

void ScheduleDestroyScript::ScheduleDestroy(GameObject* go, float delay) {
    if (go == nullptr) return;
    go->AddComponent<ScheduleDestroyScript>()->schedule(delay);
}

void ScheduleDestroyScript::schedule(float delay) {
    // The flag only feeds this log line; a repeated call still goes on to the timer.
    if (isScheduled) Utils::DebugLog("Already scheduled!");
    isScheduled = true;
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Add(gameObject()))
        timer->Later(delay, Callback(this, &ScheduleDestroyScript::destroyStep));
}

void ScheduleDestroyScript::destroyStep() {
    Destroy(gameObject());
}

}  // namespace zb
