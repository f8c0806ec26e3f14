// The timed queue: a sequence of actions (start a tween, call a function, wait), one after another, each followed by
// its own wait, optionally repeated. At most one item runs per step; the queue never waits for the tweens it starts.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/qTweenParams.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class qQueue : public Component {
  public:
    class qQueueItem {
      public:
        enum class QueueType : int32_t { Tween = 0, Function = 1, Nop = 2 };

        QueueType type = QueueType::Nop;
        Handle<GameObject> parent;  // the object the tween goes on
        qTweenParams::Ptr param;    // shared with the caller
        std::function<void()> callback;
        std::function<void(const std::any&)> callbackWithParam;
        std::any callbackParam;
        float delay = 0;  // wait after this item before the next one runs
    };
    using ItemPtr = std::shared_ptr<qQueueItem>;

    static qQueue* AddQueue(GameObject* parent, bool repeat = false);
    // Removes every queue on `parent` at once; items not yet run never run, tweens already started keep running.
    static void Stop(GameObject* parent);

    void AddTween(GameObject* parent, qTweenParams::Ptr param, float delay = 0);
    void AddFunction(std::function<void()> callback, float delay = 0);
    void AddFunction(std::function<void(const std::any&)> callbackWithParam, std::any callbackParam = {},
                     float delay = 0);
    void AddDelay(float delay);
    // The sum of every item's wait.
    float GetTime() const;

    void Update() override;
    void UpdateTime(float deltaTime);
    // Advances the queue and the tweens on its own object by `time` at once, in steps of at most 0.05 s.
    void ForwardTime(float time);
    void executeItem(const ItemPtr& item, float delay = 0);

    std::vector<ItemPtr> items;
    std::vector<ItemPtr> itemsProgress;
    bool repeat = false;
    float delay = 0;

  private:
    void append(ItemPtr item);
    bool removed_ = false;
};

}  // namespace zb
