// One way to make a manager: a component of its own on an object named after it, made on first use and found again
// through its handle. What differs between managers is written at each call, in the rules.
#pragma once

#include "engine/scene/Destroy.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace zb {

struct ManagerRules {
    // The object is marked DontDestroyOnLoad: the manager outlives every scene load.
    bool survivesSceneLoad = false;
    // Null once the engine is shutting down: nothing is made again while everything is being destroyed.
    bool refusedWhileQuitting = false;
    // False: only a manager that exists is handed out (null otherwise).
    bool mayCreate = true;
};

// The manager in `slot`, made when there is none and the rules allow it; `init` runs once on a new one.
template <class T, class Init>
T* ManagerInstance(Handle<T>& slot, const char* name, ManagerRules rules, Init&& init) {
    if (T* existing = slot.get()) return existing;
    if (!rules.mayCreate) return nullptr;
    if (rules.refusedWhileQuitting && Engine::Get().isQuitting()) return nullptr;
    GameObject* go = GameObject::Create(name);
    T* made = go->AddComponent<T>();
    slot = Handle<T>(made);
    init(made);
    if (rules.survivesSceneLoad) DontDestroyOnLoad(go);
    return made;
}

template <class T>
T* ManagerInstance(Handle<T>& slot, const char* name, ManagerRules rules) {
    return ManagerInstance(slot, name, rules, [](T*) {});
}

}  // namespace zb
