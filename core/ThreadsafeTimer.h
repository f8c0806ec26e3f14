// Delayed and repeated calls on the main thread, counted in the game's scaled frame time. One shared instance serves
// most of the game; any scene object can carry its own, so that the calls scheduled on it die with that object.
// Despite the name, everything runs on the main thread and nothing is locked.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class ThreadsafeTimer : public Component {
  public:
    struct TimerStruct {
        Callback callback;
        std::any param;
        // The entry is due when this is below 0 (an entry at exactly 0 waits for the next frame).
        float timeLeft = 0.0f;
        // The delay passed in; a repeating entry starts over from it.
        float timeLength = 0.0f;
        bool repeat = false;
    };
    // A queued entry; `serial` grows with every append, so the queue is always in serial order.
    struct Entry : TimerStruct {
        uint64_t serial = 0;
    };

    // The shared timer, created on first use on an object of its own that survives scene loads.
    static ThreadsafeTimer* Instance();
    // The timer of `par`: its existing one, or a new one that removes itself once its queue is empty after a pass.
    static ThreadsafeTimer* Add(GameObject* par);

    bool destroyOnEmpty = false;

    // seconds <= 0 calls callback(param) before returning and queues nothing. A `seconds` that is not a number is
    // queued and never becomes due.
    void Later(float seconds, Callback callback, std::any param = {});
    // As Later, but the entry starts over after every call (at most one call a frame).
    void Repeat(float seconds, Callback callback, std::any param = {});
    // Removes every entry with the same callback (same target and function) without calling it.
    void Clear(const Callback& callback);
    // Calls and removes every entry with the same callback, in queue order, repeating ones included.
    void FireAll(const Callback& callback);
    // Appends the entry unchanged.
    void OnTimerCallback(TimerStruct timerStruct);

    const std::vector<Entry>& queue() const { return queue_; }

    void Update() override;

  private:
    void append(TimerStruct t);
    // Index of the first entry whose serial is above `serial`.
    size_t indexAfter(uint64_t serial) const;
    // Calls one entry's callback with failures caught and logged; false when it failed.
    static bool call(const Callback& callback, const std::any& param);

    std::vector<Entry> queue_;
    uint64_t nextSerial_ = 1;
    // The serial of the entry whose call the pass is making (0 for none): FireAll removes that one without calling
    // it again.
    uint64_t firing_ = 0;

    static Handle<ThreadsafeTimer> _instance;
};

}  // namespace zb
