#include "core/ThreadsafeTimer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Utils.h"
#include "engine/base/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"

namespace zb {

Handle<ThreadsafeTimer> ThreadsafeTimer::_instance;

ThreadsafeTimer* ThreadsafeTimer::Instance() {
    return ManagerInstance(_instance, "ThreadsafeTimer", {.survivesSceneLoad = true});
}

ThreadsafeTimer* ThreadsafeTimer::Add(GameObject* par) {
    if (par == nullptr) return nullptr;
    if (ThreadsafeTimer* t = par->GetComponent<ThreadsafeTimer>()) return t;
    ThreadsafeTimer* t = par->AddComponent<ThreadsafeTimer>();
    t->destroyOnEmpty = true;
    return t;
}

bool ThreadsafeTimer::call(const Callback& callback, const std::any& param) {
    try {
        callback(param);
        return true;
    } catch (const std::exception& e) {
        Utils::DebugException(e);
    } catch (...) {
        Utils::DebugException(std::runtime_error("ThreadsafeTimer: a callback failed"));
    }
    return false;
}

void ThreadsafeTimer::append(TimerStruct t) {
    Entry e;
    static_cast<TimerStruct&>(e) = std::move(t);
    e.serial = nextSerial_++;
    queue_.push_back(std::move(e));
}

void ThreadsafeTimer::Later(float seconds, Callback callback, std::any param) {
    if (seconds <= 0.0f) {
        call(callback, param);
        return;
    }
    append({std::move(callback), std::move(param), seconds, seconds, false});
}

void ThreadsafeTimer::Repeat(float seconds, Callback callback, std::any param) {
    if (seconds <= 0.0f) {
        call(callback, param);
        return;
    }
    append({std::move(callback), std::move(param), seconds, seconds, true});
}

void ThreadsafeTimer::Clear(const Callback& callback) {
    std::erase_if(queue_, [&](const Entry& e) { return e.callback == callback; });
}

void ThreadsafeTimer::FireAll(const Callback& callback) {
    // The entries matching now; what the calls schedule with the same callback waits for its own time.
    std::vector<uint64_t> serials;
    for (const Entry& e : queue_)
        if (e.callback == callback) serials.push_back(e.serial);
    for (uint64_t serial : serials) {
        const size_t i = indexAfter(serial - 1);
        if (i >= queue_.size() || queue_[i].serial != serial) continue;  // a call before removed it
        Entry e = std::move(queue_[i]);
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (serial == firing_) continue;  // being called by the pass right now: removed, not called twice
        call(e.callback, e.param);
        if (!alive()) return;
    }
}

void ThreadsafeTimer::OnTimerCallback(TimerStruct timerStruct) {
    append(std::move(timerStruct));
}

size_t ThreadsafeTimer::indexAfter(uint64_t serial) const {
    auto it =
        std::upper_bound(queue_.begin(), queue_.end(), serial, [](uint64_t s, const Entry& e) { return s < e.serial; });
    return static_cast<size_t>(it - queue_.begin());
}

void ThreadsafeTimer::Update() {
    const float dt = Time::deltaTime();
    for (Entry& e : queue_) e.timeLeft -= dt;

    // Walk by position, the length read again at every step: entries the calls append are looked at too (they were
    // not counted down, so they wait). Calls may also Clear or FireAll entries anywhere in the queue; finding the
    // next position by serial keeps the walk from skipping an entry or handling one twice.
    size_t i = 0;
    while (i < queue_.size()) {
        if (!(queue_[i].timeLeft < 0.0f)) {
            ++i;
            continue;
        }
        const uint64_t serial = queue_[i].serial;
        const Callback callback = queue_[i].callback;
        const std::any param = queue_[i].param;
        // A call bound to an object that has been destroyed since it was scheduled is dropped unmade.
        const bool targetAlive = callback.alive();
        const uint64_t outer = firing_;
        firing_ = serial;
        const bool ok = targetAlive && call(callback, param);
        firing_ = outer;
        if (!alive()) return;  // the call destroyed this timer's object; its calls go with it
        const size_t at = indexAfter(serial - 1);
        if (at < queue_.size() && queue_[at].serial == serial) {
            Entry& e = queue_[at];
            // A repeating entry that failed is dropped rather than failing again every period.
            if (e.repeat && ok) {
                e.timeLeft = e.timeLength;  // this frame's overshoot is dropped
            } else {
                queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        i = indexAfter(serial);
    }

    if (destroyOnEmpty && queue_.empty()) DestroyImmediate(this);
}

}  // namespace zb
