#include "core/qQueue.h"

#include <cmath>
#include <exception>

#include "core/qTween.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace zb {

using QueueType = qQueue::qQueueItem::QueueType;

qQueue* qQueue::AddQueue(GameObject* parent, bool repeat) {
    if (!parent || !parent->alive()) {
        LogWarning("qQueue: AddQueue without an object");
        return nullptr;
    }
    qQueue* q = parent->AddComponent<qQueue>();
    q->repeat = repeat;
    return q;
}

void qQueue::Stop(GameObject* parent) {
    if (!parent) return;
    for (qQueue* q : parent->GetComponents<qQueue>()) {
        q->removed_ = true;
        DestroyImmediate(q);
    }
}

void qQueue::append(ItemPtr item) {
    items.push_back(item);
    itemsProgress.push_back(std::move(item));
}

void qQueue::AddTween(GameObject* parent, qTweenParams::Ptr param, float delay) {
    auto item = std::make_shared<qQueueItem>();
    item->type = QueueType::Tween;
    item->parent = parent;
    item->param = std::move(param);
    item->delay = delay;
    append(std::move(item));
}

void qQueue::AddFunction(std::function<void()> callback, float delay) {
    auto item = std::make_shared<qQueueItem>();
    item->type = QueueType::Function;
    item->callback = std::move(callback);
    item->delay = delay;
    append(std::move(item));
}

void qQueue::AddFunction(std::function<void(const std::any&)> callbackWithParam, std::any callbackParam, float delay) {
    auto item = std::make_shared<qQueueItem>();
    item->type = QueueType::Function;
    item->callbackWithParam = std::move(callbackWithParam);
    item->callbackParam = std::move(callbackParam);
    item->delay = delay;
    append(std::move(item));
}

void qQueue::AddDelay(float delay) {
    auto item = std::make_shared<qQueueItem>();
    item->type = QueueType::Nop;
    item->delay = delay;
    append(std::move(item));
}

float qQueue::GetTime() const {
    float sum = 0;
    for (const ItemPtr& item : items) sum += item->delay;
    return sum;
}

void qQueue::Update() {
    UpdateTime(Time::deltaTime());
}

void qQueue::UpdateTime(float deltaTime) {
    if (removed_ || !alive()) return;
    if (itemsProgress.empty()) {
        if (!repeat) {
            // The last item's wait is never waited for.
            removed_ = true;
            Destroy(this);
            return;
        }
        itemsProgress = items;
        if (itemsProgress.empty()) return;
    }
    delay -= deltaTime;
    if (delay > 0) return;
    ItemPtr item = itemsProgress.front();
    executeItem(item);
    if (!alive()) return;  // the item stopped its own queue
    // The item may have appended to the queue, but the front is still this item.
    if (!itemsProgress.empty() && itemsProgress.front() == item) itemsProgress.erase(itemsProgress.begin());
    delay = item->delay;  // the overshoot below 0 is dropped
}

void qQueue::executeItem(const ItemPtr& item, float) {
    switch (item->type) {
        case QueueType::Tween: {
            GameObject* target = item->parent.get();
            if (!target) {
                LogWarning("qQueue on " + gameObject()->name() +
                           ": the object of a tween item is gone; the item is skipped");
                return;
            }
            qTween::AddTween(target, item->param);
            return;
        }
        case QueueType::Function:
            // A failing function is logged and dropped; run again it would repeat its side effects every frame.
            try {
                if (item->callbackWithParam) item->callbackWithParam(item->callbackParam);
                if (item->callback) item->callback();
            } catch (const std::exception& e) {
                LogError("qQueue on " + gameObject()->name() + ": a function item failed and is dropped: " + e.what());
            } catch (...) {
                LogError("qQueue on " + gameObject()->name() + ": a function item failed and is dropped");
            }
            return;
        case QueueType::Nop:
            return;
    }
}

void qQueue::ForwardTime(float time) {
    if (!(time > 0)) return;
    // Bounded so that an absurd time cannot overflow the step count; steps then grow beyond 0.05 s.
    const int32_t n = static_cast<int32_t>(std::fmin(std::ceil(time / 0.05f), 1.0e6f));
    const float step = time / static_cast<float>(n);
    GameObject* go = gameObject();
    for (int32_t i = 0; i < n && alive(); ++i) {
        // Looked up anew every step: a tween this queue started joins from the next step on.
        for (qTween* t : go->GetComponents<qTween>()) t->updateTween(true, step);
        UpdateTime(step);
    }
}

}  // namespace zb
