/*
 * Delivers events to the listeners registered under the event's name. TriggerEvent calls them at
 * once, while QueueEvent stores the event until Update takes it out in order and passes it to
 * TriggerEvent. Both need an entry for the name in the listener table, which the first AddListener
 * for that name makes. Each registration pairs the listener's pointer with its life token, and the
 * token is read just before each call.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"

namespace zb {

bool EventManager::shouldInstantiate = true;
Handle<EventManager> EventManager::instance_;

EventManager* EventManager::Instance() {
    return ManagerInstance(instance_, "EventManager", {.survivesSceneLoad = true, .mayCreate = shouldInstantiate});
}

bool EventManager::AddListener(IEventListener* listener, const char* eventName) {
    // Checked before the conversion below, because building a string_view from a null pointer is
    // undefined.
    if (eventName == nullptr) {
        Utils::DebugLog("Event Manager: AddListener failed due to no listener or event name specified.");
        return false;
    }
    return AddListener(listener, std::string_view(eventName));
}

bool EventManager::AddListener(IEventListener* listener, std::string_view eventName) {
    if (listener == nullptr) {
        Utils::DebugLog("Event Manager: AddListener failed due to no listener or event name specified.");
        return false;
    }
    // The first registration for a name makes its entry, and no method here erases one. A name
    // whose listeners have all left therefore still accepts queued events.
    auto it = m_listenerTable.find(eventName);
    if (it == m_listenerTable.end())
        it = m_listenerTable.emplace(std::string(eventName), std::make_shared<const std::vector<Registration>>()).first;
    const std::shared_ptr<LifeToken> life = listener->listenerLife();
    for (const Registration& r : *it->second)
        if (r.is(listener, life)) return false;
    auto list = std::make_shared<std::vector<Registration>>();
    list->reserve(it->second->size() + 1);
    // Listeners that died without detaching (during the application's shutdown) are dropped here, so that a new
    // listener at a reused address is not mistaken for them.
    for (const Registration& r : *it->second)
        if (r.alive()) list->push_back(r);
    list->push_back({listener, life});
    it->second = std::move(list);
    return true;
}

bool EventManager::DetachListener(IEventListener* listener, std::string_view eventName) {
    if (listener == nullptr) return false;
    auto it = m_listenerTable.find(eventName);
    if (it == m_listenerTable.end()) return false;
    const std::shared_ptr<LifeToken> life = listener->listenerLife();
    // This refers into the list that the table entry owns, so it and `pos` may be used only until
    // the entry is given its new list.
    const auto& old = *it->second;
    auto pos = std::find_if(old.begin(), old.end(), [&](const Registration& r) { return r.is(listener, life); });
    if (pos == old.end()) return false;
    // Copying the parts before and after the match keeps the order of registration, which is the
    // order of delivery: A, B, C without B gives A, C.
    auto list = std::make_shared<std::vector<Registration>>(old.begin(), pos);
    list->insert(list->end(), pos + 1, old.end());
    // A delivery already under way holds the older list, so a listener detached by an earlier one
    // still receives that event; only dead listeners are skipped.
    it->second = std::move(list);
    return true;
}

bool EventManager::RemoveAllListeners(IEventListener* listenerToRemove) {
    if (listenerToRemove == nullptr) return false;
    const std::shared_ptr<LifeToken> life = listenerToRemove->listenerLife();
    const auto matches = [&](const Registration& r) { return r.is(listenerToRemove, life); };
    bool removed = false;
    for (auto& [name, list] : m_listenerTable) {
        // Names that do not have this listener keep their list as it is, without a copy.
        if (std::none_of(list->begin(), list->end(), matches)) continue;
        auto kept = std::make_shared<std::vector<Registration>>();
        for (const Registration& r : *list)
            if (!matches(r)) kept->push_back(r);
        // Only the entry's value is replaced, so the loop over the table stays valid.
        list = std::move(kept);
        removed = true;
    }
    return removed;
}

bool EventManager::EventHasListeners(std::string_view eventName) const {
    auto it = m_listenerTable.find(eventName);
    // A listener destroyed during the application's shutdown is still in the list, and counts (it is never called).
    return it != m_listenerTable.end() && !it->second->empty();
}

size_t EventManager::listenerCount(std::string_view eventName) const {
    auto it = m_listenerTable.find(eventName);
    // Counts registrations, dead ones included, until a change to the list drops them.
    return it == m_listenerTable.end() ? 0 : it->second->size();
}

bool EventManager::QueueEvent(std::shared_ptr<const IEvent> evt) {
    if (!evt) {
        Utils::DebugLog("EventManager: QueueEvent failed due to no event specified.");
        return false;
    }
    const std::string name = evt->GetName();
    // Only the entry is looked for, not a listener: an event for an empty list is queued, and its
    // delivery later calls nobody and still succeeds.
    if (m_listenerTable.find(name) == m_listenerTable.end()) {
        Utils::DebugLog("EventManager: QueueEvent failed due to no listeners for event: " + name);
        return false;
    }
    m_eventQueue.push_back(std::move(evt));
    return true;
}

bool EventManager::TriggerEvent(const IEvent& evt) {
    const std::string name = evt.GetName();
    auto it = m_listenerTable.find(name);
    if (it == m_listenerTable.end()) {
        Utils::DebugLog("Event Manager: Event \"" + name + "\" triggered has no listeners!");
        return false;
    }
    // Listeners may register and detach while this event is delivered: the delivery goes to the list as it was.
    const List listeners = it->second;
    for (const Registration& r : *listeners) {
        // One destroyed by an earlier listener of this delivery is skipped.
        if (!r.alive()) continue;
        // An exception is logged and stays inside this turn of the loop, so the remaining
        // listeners still get the event and a drain in Update goes on.
        try {
            r.listener->HandleEvent(evt);
        } catch (const std::exception& e) {
            Utils::DebugException(e);
        } catch (...) {
            Utils::DebugException(std::runtime_error("unknown error in a listener of " + name));
        }
    }
    // True means that the name has an entry, even if every listener was dead or threw.
    return true;
}

void EventManager::Update() {
    int32_t delivered = 0;
    while (!m_eventQueue.empty()) {
        // Tested only while events remain: exactly 10000 events drain without a log line, while
        // with 10001 the last one stays queued and is reported as 1 waiting.
        if (delivered == kMaxEventsPerFrame) {
            Utils::DebugLog("EventManager: more than %d events queued in one frame; %d wait for the next frame",
                            kMaxEventsPerFrame, static_cast<int32_t>(m_eventQueue.size()));
            return;
        }
        // The event leaves the queue before its delivery, so handlers can queue more behind it,
        // and this local pointer keeps it alive until the log line below is done.
        std::shared_ptr<const IEvent> evt = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        ++delivered;
        if (!TriggerEvent(*evt)) Utils::DebugLog("Error when processing event: " + evt->GetName());
        // A listener may have destroyed the bus itself.
        if (!alive()) return;
    }
}

void EventManager::OnApplicationQuit() {
    // Inside the editor no new bus may appear while the scene is torn down.
    if (Utils::IsEditor()) shouldInstantiate = false;
}

}  // namespace zb
