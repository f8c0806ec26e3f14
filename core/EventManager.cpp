#include "core/EventManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace zb {

bool EventManager::shouldInstantiate = true;
Handle<EventManager> EventManager::instance_;

EventManager* EventManager::Instance() {
    if (EventManager* em = instance_.get()) return em;
    if (!shouldInstantiate) return nullptr;
    GameObject* go = GameObject::Create("EventManager");
    EventManager* em = go->AddComponent<EventManager>();
    instance_ = Handle<EventManager>(em);
    DontDestroyOnLoad(go);
    return em;
}

bool EventManager::AddListener(IEventListener* listener, const char* eventName) {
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
    auto it = m_listenerTable.find(eventName);
    if (it == m_listenerTable.end())
        it = m_listenerTable.emplace(std::string(eventName), std::vector<Registration>{}).first;
    std::vector<Registration>& list = it->second;
    // Listeners that died without detaching (during the application's shutdown) are dropped here, so that a new
    // listener at a reused address is not mistaken for them.
    std::erase_if(list, [](const Registration& r) { return !r.alive(); });
    std::shared_ptr<LifeToken> life = listener->listenerLife();
    for (const Registration& r : list)
        if (r.is(listener, life)) return false;
    list.push_back({listener, std::move(life)});
    return true;
}

bool EventManager::DetachListener(IEventListener* listener, std::string_view eventName) {
    if (listener == nullptr) return false;
    auto it = m_listenerTable.find(eventName);
    if (it == m_listenerTable.end()) return false;
    const std::shared_ptr<LifeToken> life = listener->listenerLife();
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const Registration& r) { return r.is(listener, life); });
    if (pos == list.end()) return false;
    list.erase(pos);
    return true;
}

bool EventManager::RemoveAllListeners(IEventListener* listenerToRemove) {
    if (listenerToRemove == nullptr) return false;
    const std::shared_ptr<LifeToken> life = listenerToRemove->listenerLife();
    bool removed = false;
    for (auto& [name, list] : m_listenerTable)
        if (std::erase_if(list, [&](const Registration& r) { return r.is(listenerToRemove, life); }) > 0)
            removed = true;
    return removed;
}

bool EventManager::EventHasListeners(std::string_view eventName) const {
    auto it = m_listenerTable.find(eventName);
    if (it == m_listenerTable.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](const Registration& r) { return r.alive(); });
}

size_t EventManager::listenerCount(std::string_view eventName) const {
    auto it = m_listenerTable.find(eventName);
    return it == m_listenerTable.end() ? 0 : it->second.size();
}

bool EventManager::QueueEvent(std::shared_ptr<const IEvent> evt) {
    if (!evt) {
        Utils::DebugLog("EventManager: QueueEvent failed due to no event specified.");
        return false;
    }
    const std::string name = evt->GetName();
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
    if (dispatchCopies_.size() <= dispatchDepth_) dispatchCopies_.resize(dispatchDepth_ + 1);
    std::vector<Registration> copy = std::move(dispatchCopies_[dispatchDepth_]);
    copy.assign(it->second.begin(), it->second.end());
    ++dispatchDepth_;
    for (const Registration& r : copy) {
        // One destroyed by an earlier listener of this delivery is skipped.
        if (!r.alive()) continue;
        try {
            r.listener->HandleEvent(evt);
        } catch (const std::exception& e) {
            Utils::DebugException(e);
        } catch (...) {
            Utils::DebugException(std::runtime_error("unknown error in a listener of " + name));
        }
    }
    --dispatchDepth_;
    copy.clear();
    dispatchCopies_[dispatchDepth_] = std::move(copy);
    return true;
}

void EventManager::Update() {
    int32_t delivered = 0;
    while (!m_eventQueue.empty()) {
        if (delivered == kMaxEventsPerFrame) {
            Utils::DebugLog("EventManager: more than %d events queued in one frame; %d wait for the next frame",
                            kMaxEventsPerFrame, static_cast<int32_t>(m_eventQueue.size()));
            return;
        }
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
