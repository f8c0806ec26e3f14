#include "engine/scene/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace zb {
namespace {

Engine* g_engine = nullptr;

// Calls one hook with exceptions caught and logged: a failing component never takes the frame loop down.
template <class F>
inline void guarded(const char* where, const Component* c, F&& f) {
    Engine::Guarded(
        [where, c] {
            return std::string(where) + " of " + (c && c->gameObject() ? c->gameObject()->name() : "?") + " failed";
        },
        f);
}

}  // namespace

Engine::Engine() = default;

Engine& Engine::Get() {
    if (!g_engine) g_engine = new Engine();
    return *g_engine;
}

void Engine::Reset() {
    if (g_engine) {
        Engine* e = g_engine;
        e->quitting_ = true;  // teardown: listeners need not unregister from services that go too
        for (GameObject* r : std::vector<GameObject*>(e->roots_)) e->killObject(r);
        e->graveyardComponents_.clear();
        e->graveyardObjects_.clear();
        g_engine = nullptr;
        delete e;
    }
    Time::Reset();
    Input::Reset();
}

void Engine::logFailure(const std::string& where, const char* what) {
    LogError(where + ": " + (what ? what : "unknown error"));
}

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] objects and components

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    g->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    g->sceneId_ = scenes_.sceneForNewRoot();
    if (parent && parent->alive()) {
        g->parent_ = parent;
        parent->children_.push_back(g);
        g->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        addRoot(g);
    }
    if (suspendWake_ > 0) toWake_.push_back(Handle<GameObject>(g));
    return g;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Get().createObject(std::move(name), parent);
}

void Engine::addRoot(GameObject* g) {
    roots_.push_back(g);
}

void Engine::removeRoot(GameObject* g) {
    auto it = std::find(roots_.begin(), roots_.end(), g);
    if (it != roots_.end()) roots_.erase(it);
}

void Engine::onAttach(GameObject* g, Component* c) {
    c->pending_ = true;
    c->slot_ = pendingList_.size();
    pendingList_.push_back(c);
    if (dynamic_cast<Renderer*>(c) != nullptr) {
        c->isRenderer_ = true;
        c->renderSlot_ = renderers_.size();
        renderers_.push_back(c);
    }
    if (suspendWake_ > 0) {
        toWake_.push_back(Handle<GameObject>(g));
        return;
    }
    if (g->activeInHierarchy()) activate(c);
}

void Engine::activate(Component* c) {
    if (c->destroying_ || !c->alive()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        guarded("Awake", c, [c] { c->Awake(); });
    }
    if (c->enabled_ && !c->enabledCalled_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        guarded("OnEnable", c, [c] { c->OnEnable(); });
    }
}

void Engine::deactivate(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    guarded("OnDisable", c, [c] { c->OnDisable(); });
}

void Engine::resumeWake() {
    if (--suspendWake_ > 0) return;
    std::vector<Handle<GameObject>> list;
    list.swap(toWake_);
    for (auto& h : list) {
        GameObject* g = h.get();
        if (!g || !g->activeInHierarchy()) continue;
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->alive()) activate(c);
    }
}

void Engine::dropFromLists(Component* c) {
    auto& list = c->pending_ ? pendingList_ : updateList_;
    if (c->slot_ < list.size() && list[c->slot_] == c) list[c->slot_] = nullptr;
    for (int k = 0; k < 3; ++k) {
        auto& hl = hookLists_[k];
        if (c->hookSlot_[k] < hl.size() && hl[c->hookSlot_[k]] == c) hl[c->hookSlot_[k]] = nullptr;
    }
    if (c->isRenderer_ && c->renderSlot_ < renderers_.size() && renderers_[c->renderSlot_] == c)
        renderers_[c->renderSlot_] = nullptr;
    updateListDirty_ = true;
}

void Engine::killComponent(Component* c) {
    if (!c->alive() || c->destroying_) return;
    c->destroying_ = true;
    deactivate(c);
    if (c->awoken_) guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    dropFromLists(c);
    c->markDead();
    GameObject* g = c->gameObject_;
    auto it = std::find_if(g->components_.begin(), g->components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != g->components_.end()) {
        graveyardComponents_.push_back(std::move(*it));
        g->components_.erase(it);
    }
}

void Engine::killObject(GameObject* root) {
    if (!root->alive() || root->destroying_) return;
    // Pre-order list of the subtree; everything in it reads inactive from here on.
    std::vector<GameObject*> nodes{root};
    for (size_t i = 0; i < nodes.size(); ++i)
        for (GameObject* ch : nodes[i]->children_)
            if (!ch->destroying_) nodes.push_back(ch);
    for (GameObject* n : nodes) {
        n->destroying_ = true;
        for (auto& c : n->components_) c->objectActive_ = false;
    }
    for (GameObject* n : nodes) {
        std::vector<Component*> comps;
        for (auto& c : n->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->alive() || c->destroying_) continue;
            c->destroying_ = true;
            deactivate(c);
            if (c->awoken_) guarded("OnDestroy", c, [c] { c->OnDestroy(); });
        }
    }
    // A hook may have put a new object under one of the dying ones; it goes with them rather than keep a pointer to a
    // freed parent.
    for (bool again = true; again;) {
        again = false;
        for (GameObject* n : nodes)
            for (GameObject* ch : std::vector<GameObject*>(n->children_))
                if (!ch->destroying_) {
                    killObject(ch);
                    again = true;
                }
    }
    // Children first, so every parent still exists while its children detach.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject* n = *it;
        for (auto& c : n->components_) {
            dropFromLists(c.get());
            c->markDead();
            graveyardComponents_.push_back(std::move(c));
        }
        n->components_.clear();
        if (n->parent_) {
            auto& sib = n->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
            n->parent_ = nullptr;
        } else {
            removeRoot(n);
        }
        n->children_.clear();
        n->markDead();
        size_t slot = n->slot_;
        if (slot < objects_.size() && objects_[slot].get() == n) {
            std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
            if (slot + 1 != objects_.size()) {
                objects_[slot] = std::move(objects_.back());
                objects_[slot]->slot_ = slot;
            }
            objects_.pop_back();
            graveyardObjects_.push_back(std::move(owned));
        }
    }
}

void Engine::Destroy(GameObject* obj, float delay) {
    if (obj && obj->alive()) deferred_.push_back({Handle<Object>(obj), delay, framesRun_});
}

void Engine::Destroy(Component* c, float delay) {
    if (c && c->alive()) deferred_.push_back({Handle<Object>(c), delay, framesRun_});
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (obj) killObject(obj);
}

void Engine::DestroyImmediate(Component* c) {
    if (c) killComponent(c);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->alive()) return;
    // Only a root can survive on its own: the platform moves the whole tree with its root.
    GameObject* r = obj->root();
    r->sceneId_ = kDontDestroyOnLoadScene;
}

void Engine::processDeferredDestruction() {
    const float dt = Time::deltaTime();
    // Destroying can queue more destruction (OnDestroy hooks); a few rounds settle it.
    for (int round = 0; round < 16 && !deferred_.empty(); ++round) {
        std::vector<Deferred> list;
        list.swap(deferred_);
        for (Deferred& d : list) {
            Object* o = d.target.get();
            if (!o) continue;
            // The delay counts from the first frame after the request: the current frame's time had passed already.
            if (round == 0 && d.frame != framesRun_) d.remaining -= dt;
            if (d.remaining > 0.0f) {
                deferred_.push_back(std::move(d));
                continue;
            }
            if (auto g = dynamic_cast<GameObject*>(o)) {
                killObject(g);
            } else if (auto c = dynamic_cast<Component*>(o)) {
                killComponent(c);
            }
        }
        // Only the waiting ones remain: stop once nothing new came in.
        bool allWaiting =
            std::all_of(deferred_.begin(), deferred_.end(), [](const Deferred& d) { return d.remaining > 0.0f; });
        if (allWaiting) break;
    }
}

namespace {

// Drops the null entries of a component list, keeping the order, and tells each kept component its new place
// (`slot` picks which of its slots: the update, pending or renderer list's).
void compactSlots(std::vector<Component*>& list, size_t Component::*slot) {
    size_t w = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*slot = w;
        list[w++] = c;
    }
    list.resize(w);
}

}  // namespace

void Engine::compactUpdateList() {
    if (!updateListDirty_) return;
    updateListDirty_ = false;
    compactSlots(updateList_, &Component::slot_);
    compactSlots(pendingList_, &Component::slot_);
    compactSlots(renderers_, &Component::renderSlot_);
}

void Engine::AddAfterUpdates(Component* owner, std::function<void()> fn) {
    afterUpdates_.push_back({Handle<Component>(owner), std::move(fn)});
}

void Engine::AddAnimationPhase(Component* owner, std::function<void()> fn) {
    animationPhase_.push_back({Handle<Component>(owner), std::move(fn)});
}

void Engine::runPhase(std::vector<AfterUpdate>& phase, const char* where) {
    for (size_t i = 0; i < phase.size(); ++i) {
        Component* owner = phase[i].owner.get();
        if (!owner) continue;
        auto fn = phase[i].fn;  // the callback may register more
        guarded(where, owner, fn);
    }
    phase.erase(std::remove_if(phase.begin(), phase.end(), [](const AfterUpdate& a) { return !a.owner; }), phase.end());
}

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] frame loop

// One pass of a hook over its list, compacting the list as it goes: destroyed components and those that turned out
// not to override the hook drop out. A hook may destroy any component; it finds it through its slot, which is kept
// current as entries move down.
template <int Hook>
void Engine::runHook(const char* name) {
    constexpr uint8_t skipBit = Hook == 0   ? Component::kSkipFixed
                                : Hook == 1 ? Component::kSkipUpdate
                                            : Component::kSkipLate;
    std::vector<Component*>& list = hookLists_[Hook];
    const size_t n = list.size();  // components joining during the pass wait for the next frame
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || (c->skip_ & skipBit)) continue;
        list[w] = c;
        c->hookSlot_[Hook] = w;
        ++w;
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        guarded(name, c, [c] {
            if constexpr (Hook == 0) {
                c->FixedUpdate();
            } else if constexpr (Hook == 1) {
                c->Update();
            } else {
                c->LateUpdate();
            }
        });
    }
    // Entries appended during the pass (none today) and the unvisited tail keep their places after the kept ones.
    for (size_t i = n; i < list.size(); ++i) {
        if (Component* c = list[i]) {
            list[w] = c;
            c->hookSlot_[Hook] = w;
            ++w;
        }
    }
    list.resize(w);
}

void Engine::RunFrame(float realDt) {
    ++framesRun_;
    Time::BeginFrame(realDt);

    // Components added during the previous frame (or before the first) take part from now on.
    for (Component* c : pendingList_) {
        if (!c) continue;
        c->pending_ = false;
        c->slot_ = updateList_.size();
        updateList_.push_back(c);
        startQueue_.emplace_back(c);
        for (int k = 0; k < 3; ++k) {
            c->hookSlot_[k] = hookLists_[k].size();
            hookLists_[k].push_back(c);
        }
    }
    pendingList_.clear();

    Input::BeginFrame();
    // A save that failed on the writer thread is told on the main thread, where windows can be shown.
    Prefs::DeliverSaveProblems();
    scenes_.Step();

    // Start for every component that joined and is active; the others wait in the queue until they are.
    {
        std::vector<Handle<Component>> queue;
        queue.swap(startQueue_);
        for (Handle<Component>& h : queue) {
            Component* c = h.get();
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                startQueue_.push_back(std::move(h));
                continue;
            }
            c->started_ = true;
            guarded("Start", c, [c] { c->Start(); });
        }
    }

    fixedAccumulator_ += Time::deltaTime();
    const float step = Time::fixedDeltaTime();
    Time::BeginFixedSteps();
    for (int steps = 0; fixedAccumulator_ >= step && steps < 8; ++steps) {
        fixedAccumulator_ -= step;
        runHook<0>("FixedUpdate");
    }
    Time::EndFixedSteps();
    if (fixedAccumulator_ > step) fixedAccumulator_ = 0.0f;  // a long stall is not caught up step by step

    runHook<1>("Update");
    runPhase(animationPhase_, "animation");
    runHook<2>("LateUpdate");
    runPhase(afterUpdates_, "after-updates");

    processDeferredDestruction();
    compactUpdateList();
    graveyardComponents_.clear();
    graveyardObjects_.clear();

    if (backend_ && !backend_->drawsFrames()) return;
    renderList_.Clear();
    Camera::AddViews(renderList_);
    CollectDrawItems(renderList_);
    if (backend_) backend_->Present(renderList_);
}

void Engine::CollectDrawItems(RenderList& list) {
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Component* c = renderers_[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* r = static_cast<Renderer*>(c);
        if (r->visible) guarded("Draw", c, [&list, r] { r->Draw(list); });
    }
    list.Sort();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    std::vector<Handle<Component>> all;
    for (GameObject* r : roots_)
        for (Component* c : r->GetComponentsInChildren<Component>(true))
            if (c->isActiveAndEnabled()) all.emplace_back(c);
    for (auto& h : all)
        if (Component* c = h.get(); c && c->isActiveAndEnabled())
            guarded("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    if (quitting_) return;
    std::vector<Handle<Component>> all;
    for (Component* c : updateList_)
        if (c) all.emplace_back(c);
    for (Component* c : pendingList_)
        if (c) all.emplace_back(c);
    for (auto& h : all)
        if (Component* c = h.get()) guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
    quitting_ = true;
    for (GameObject* r : std::vector<GameObject*>(roots_)) killObject(r);
    deferred_.clear();
    compactUpdateList();
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

}  // namespace zb
