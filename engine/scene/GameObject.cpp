/*
 * Keeps the object tree and what follows from it: activity, world poses, sibling order, lookups by
 * name and message delivery. Poses are stored relative to the parent and world values are computed
 * on each call by walking up, while activity is cached per object and pushed down by refreshActive
 * when a flag or a parent changes. Objects without a parent sit in the engine's root list, so
 * SetParent moves them between that list and a parent's children. The loops that activate
 * components or deliver messages work from snapshots, because the code they run may change the
 * lists.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace zb {

GameObject::~GameObject() = default;

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; the engine hears of it here only while the
    // object is active.
    if (!gameObject_ || destroying_ || !gameObject_->activeInHierarchy()) return;
    if (on) {
        Engine::Get().activate(this);
    } else {
        Engine::Get().deactivate(this);
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    if (!alive()) {
        // A pointer kept past its object's destruction: the component is born dead and freed with the object at the
        // end of the frame, so the caller may still touch it but the frame loop never does.
        LogError("AddComponent: " + name_ + " has been destroyed");
        raw->destroying_ = true;
        raw->markDead();
        Engine::Get().graveyardComponents_.push_back(std::move(c));
        return;
    }
    // The component's cached copy of the object's activity must be right before the engine sees
    // it; refreshActive keeps it current afterwards.
    raw->objectActive_ = activeInHierarchy();
    components_.push_back(std::move(c));
    Engine::Get().onAttach(this, raw);
}

std::vector<Component*> GameObject::allComponents() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (!c->destroying_) out.push_back(c.get());
    return out;
}

// Only the root's scene id counts. A child's own id may be stale, which is why SetParent writes it
// when an object becomes a root.
Scene* GameObject::scene() const {
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return Engine::Get().scenes().Find(r->sceneId_);
}

std::string GameObject::path() const {
    std::string p = "/" + name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = "/" + g->name_ + p;
    return p;
}

// ---- activity

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root has no parent to hold it back, so it counts as having an active one.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // An unchanged result ends the walk: the descendants depend on this value alone and already
    // agree with it.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) c->objectActive_ = now && !destroying_;
    Engine& e = Engine::Get();
    // While waking is suspended only the flags are updated here, and no component is activated or
    // deactivated.
    if (e.suspendWake_ == 0 && !destroying_) {
        // Handles rather than pointers, since activating one component may destroy another later
        // in the list.
        std::vector<Handle<Component>> comps;
        for (auto& c : components_) comps.emplace_back(c.get());
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            if (now) {
                // Tested again for each component: an earlier one may have switched this object
                // off during the loop.
                if (activeInHierarchy_) e.activate(c);
            } else {
                e.deactivate(c);
            }
        }
    }
    // Walks a copy, as hooks may reparent children, and passes the current flag rather than `now`,
    // which a hook may have outdated.
    for (GameObject* ch : std::vector<GameObject*>(children_))
        if (ch->alive()) ch->refreshActive(activeInHierarchy_);
}

// ---- transform

Matrix4x4 GameObject::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 GameObject::position() const {
    // The local position is already in the parent's space, so the object's own rotation and scale
    // play no part.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void GameObject::setRotation(Quaternion world) {
    // Solves world = parent * local for local; the inverse must stay on the left because
    // quaternion products do not commute.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Vector3 GameObject::lossyScale() const {
    // Multiplied axis by axis with rotations ignored, so under a rotated, unevenly scaled parent
    // it only approximates the true scale.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// ---- hierarchy

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this || !alive()) return;
    // A cycle would make every walk up the parents, such as root() or path(), run forever.
    if (newParent && newParent->IsChildOf(this)) {
        LogError("SetParent: " + name_ + " cannot become a child of its own descendant " + newParent->name_);
        return;
    }
    Engine& e = Engine::Get();
    // World pose and scene id are read before unlinking, as both depend on the old parent chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    int32_t sceneId = root()->sceneId_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        e.removeRoot(this);
    }
    // A destroyed parent counts as none: the object becomes a root and stays in its former scene.
    parent_ = newParent && newParent->alive() ? newParent : nullptr;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        sceneId_ = sceneId;
        e.addRoot(this);
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A zero parent scale cannot be divided out, so the world value is kept: 6 under 2 gives
        // 3, 6 under 0 gives 6.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Comes last, because it may run component hooks, which should find the links and pose final.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::GetChild(int32_t i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int32_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::Get().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int32_t>(it - list.begin());
}

void GameObject::SetSiblingIndex(int32_t i) {
    auto& list = parent_ ? parent_->children_ : Engine::Get().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index applies to the list without this object: moving A to 1 in A, B, C leaves B, C,
    // then gives B, A, C. Larger values clamp to the end, which SetAsLastSibling relies on.
    size_t at = i < 0 ? 0 : std::min(static_cast<size_t>(i), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

// An object counts as a child of itself.
bool GameObject::IsChildOf(const GameObject* other) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == other) return true;
    return false;
}

// Consumes one name per pass: "a/b" looks for "a" here, then "b" under it. The first live match at
// each level is final, with no return to a later sibling of the same name. Inactive children match
// too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* ch : cur->children_)
            if (ch->name_ == part && !ch->destroying_) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    std::vector<const GameObject*> queue{this};
    // Indexed because the queue grows inside the loop, which would invalidate iterators.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (GameObject* ch : queue[i]->children_) {
            if (ch->destroying_) continue;
            if (ch->name_ == name) return ch;
            queue.push_back(ch);
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::DescendantsBreadthFirst() const {
    std::vector<GameObject*> out;
    for (GameObject* ch : children_)
        if (!ch->destroying_) out.push_back(ch);
    // The result doubles as the queue: each entry's children are appended behind it, so a
    // destroyed object's subtree is never entered.
    for (size_t i = 0; i < out.size(); ++i)
        for (GameObject* ch : out[i]->children_)
            if (!ch->destroying_) out.push_back(ch);
    return out;
}

namespace {
GameObject* findActiveByName(GameObject* g, std::string_view name) {
    // Cuts off the whole subtree, since nothing below an inactive object is active.
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name) return g;
    for (GameObject* ch : g->children())
        if (GameObject* f = findActiveByName(ch, name)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::FindGlobal(std::string_view nameOrPath) {
    const auto& roots = Engine::Get().roots_;
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        std::string_view rest = nameOrPath.substr(1);
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        for (GameObject* r : roots) {
            // Roots may share a name, so a failed match moves on to the next one.
            if (r->name_ != first || !r->activeInHierarchy()) continue;
            if (slash == std::string_view::npos) return r;
            GameObject* f = r->Find(rest.substr(slash + 1));
            if (f && f->activeInHierarchy()) return f;
        }
        return nullptr;
    }
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A relative path: its first part may be any active object.
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        for (GameObject* r : roots)
            if (GameObject* base = findActiveByName(r, first)) {
                // Each root's tree offers only its first active match, in depth-first order, as
                // the start of the path.
                GameObject* f = base->Find(nameOrPath.substr(slash + 1));
                if (f && f->activeInHierarchy()) return f;
            }
        return nullptr;
    }
    for (GameObject* r : roots)
        if (GameObject* f = findActiveByName(r, nameOrPath)) return f;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* r : Engine::Get().roots_) {
        if (!r->activeInHierarchy()) continue;
        if (r->tag_ == tag) out.push_back(r);
        // The walk includes inactive descendants, so each one is tested for activity itself.
        for (GameObject* d : r->DescendantsBreadthFirst())
            if (d->activeInHierarchy() && d->tag_ == tag) out.push_back(d);
    }
    return out;
}

// ---- messages

int GameObject::SendMessage(std::string_view method, const MessageValue& value) {
    // Snapshot first: a handler may add, remove or destroy components (its own included).
    struct Target {
        Handle<Component> c;
        MessageTable::Handler h;
    };
    std::vector<Target> targets;
    for (auto& c : components_) {
        if (c->destroying_) continue;
        const MessageTable* t = c->messageTable();
        if (!t) continue;
        if (MessageTable::Handler h = t->Find(method)) targets.push_back({Handle<Component>(c.get()), h});
    }
    int ran = 0;
    for (Target& t : targets) {
        // Checked again at delivery, as an earlier handler may have destroyed this component.
        Component* c = t.c.get();
        if (!c || c->destroying_) continue;
        try {
            t.h(*c, value);
        } catch (const std::exception& e) {
            LogError(std::string("SendMessage ") + std::string(method) + " to " + name_ + " failed: " + e.what());
        }
        // A handler that threw a logged exception still counts, and the remaining ones still run.
        ++ran;
    }
    return ran;
}

}  // namespace zb
