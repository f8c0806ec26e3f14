// The event bus: listeners by event name, a first-in-first-out queue drained every frame, and immediate delivery.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/IEvent.h"
#include "core/IEventListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class EventManager : public Component {
  public:
    // The bus, created on first use on an object of its own that survives scene loads. Null only when
    // `shouldInstantiate` is off and no bus exists.
    static EventManager* Instance();
    static bool shouldInstantiate;

    // Events that may be delivered by one frame's drain; a listener that keeps queueing events from its own handler
    // would otherwise hold the frame for ever. What is left waits for the next frame.
    static constexpr int32_t kMaxEventsPerFrame = 10000;

    // False when the listener was already registered for that name, or when an argument is null.
    bool AddListener(IEventListener* listener, const char* eventName);
    bool AddListener(IEventListener* listener, std::string_view eventName);
    bool AddListener(IEventListener* listener, const std::string& eventName) {
        return AddListener(listener, std::string_view(eventName));
    }
    // False when the name has no entry or the listener is not in its list. The entry stays.
    bool DetachListener(IEventListener* listener, std::string_view eventName);
    // True when at least one registration was removed.
    bool RemoveAllListeners(IEventListener* listenerToRemove);
    bool EventHasListeners(std::string_view eventName) const;

    // Queued for the next drain when the name has an entry (an empty list counts); otherwise dropped with a log line.
    bool QueueEvent(std::shared_ptr<const IEvent> evt);
    template <class E>
    requires(std::is_base_of_v<IEvent, std::decay_t<E>>) bool QueueEvent(E&& evt) {
        return QueueEvent(std::shared_ptr<const IEvent>(std::make_shared<std::decay_t<E>>(std::forward<E>(evt))));
    }
    // Delivers at once to a copy of the name's list; false when the name has no entry.
    bool TriggerEvent(const IEvent& evt);

    // Empties the queue, events queued meanwhile included (up to kMaxEventsPerFrame). Called every frame.
    void Update() override;
    void OnApplicationQuit() override;

    size_t queuedEvents() const { return m_eventQueue.size(); }
    size_t listenerCount(std::string_view eventName) const;

  private:
    struct Registration {
        IEventListener* listener;
        std::shared_ptr<LifeToken> life;
        bool alive() const { return life && life->alive; }
        bool is(const IEventListener* l, const std::shared_ptr<LifeToken>& t) const {
            return listener == l && life == t;
        }
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A name's list is never changed in place: a change makes a new list, so a delivery under way keeps the list as
    // it was when it began (the copy the delivery works on costs one reference, not one per listener).
    using List = std::shared_ptr<const std::vector<Registration>>;
    using Table = std::unordered_map<std::string, List, NameHash, std::equal_to<>>;

    Table m_listenerTable;
    std::deque<std::shared_ptr<const IEvent>> m_eventQueue;

    static Handle<EventManager> instance_;
};

}  // namespace zb
