/*
 * Hands out copies of templates and takes them back for reuse, with one PoolItem list per
 * template. GetObject takes the longest-waiting live copy or instantiates a new one, whose first
 * state is recorded in components added to it. Reclaim undoes temporary changes, then either
 * destroys the object or resets it from that record, parks it under the container and queues it.
 * Update uses the same two steps to stock the lists ahead of need, within a time budget. The
 * waiting flag on a copy must match its place in a list.
 */
#include "core/ObjectPool.h"

#include <algorithm>
#include <chrono>

#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"

namespace zb {

namespace {

// A live handle to the same address is the same component: two live objects never share an address.
bool Contains(const std::vector<Handle<Component>>& list, const Component* c) {
    // The address alone is not enough: a new component may reuse the memory of a destroyed
    // original, and the dead handle would then protect it.
    return std::any_of(list.begin(), list.end(),
                       [c](const Handle<Component>& h) { return h.raw() == c && h.get() != nullptr; });
}

// Destroys at once every component of the object that is not in `keep`.
void DestroyAddedComponents(GameObject* go, const std::vector<Handle<Component>>& keep) {
    for (Component* c : go->allComponents())
        if (!Contains(keep, c)) DestroyImmediate(c);
}

// Handles rather than pointers, because components may be destroyed between the recording and the
// comparison.
std::vector<Handle<Component>> Snapshot(const std::vector<Component*>& components) {
    return {components.begin(), components.end()};
}

}  // namespace

Handle<ObjectPool> ObjectPool::_instance;

std::function<double()> ObjectPool::realClock = [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
};

// =====================================================================================================
// [SECTION] Markers
// =====================================================================================================

void ObjectPoolReclaim::Init() {
    // Must run after the pool has added its own two components, so that they count as original and
    // survive Reclaim.
    originalComponents = Snapshot(gameObject()->GetComponentsInChildren<Component>(true));
}

// Components added during use are destroyed first, so an added ObjectPoolReclaimCustom goes
// without its OnReclaim being called.
void ObjectPoolReclaim::Reclaim() {
    GameObject* go = gameObject();
    // Only the copy's own object is looked at: components added to descendants stay.
    DestroyAddedComponents(go, originalComponents);
    for (ObjectPoolReclaimCustom* custom : go->GetComponents<ObjectPoolReclaimCustom>()) custom->OnReclaim();
}

// The root is recorded too, so a copy of an inactive template comes out of the pool inactive, just
// as a new one does.
void ObjectPoolDisable::Init() {
    inactiveObjects.clear();
    GameObject* go = gameObject();
    if (!go->activeSelf()) inactiveObjects.emplace_back(go);
    for (GameObject* g : Utils::GetAllChildren(go))
        if (!g->activeSelf()) inactiveObjects.emplace_back(g);
}

// The whole object goes on first and the recorded ones off afterwards; the other order would leave
// a recorded root switched on.
void ObjectPoolDisable::Enable() {
    Utils::ObjectActive(gameObject(), true);
    for (const Handle<GameObject>& h : inactiveObjects)
        if (GameObject* g = h.get()) Utils::ObjectActive(g, false);
}

void ObjectPoolRollback::Init() {
    GameObject* go = gameObject();
    originalPosition = go->localPosition();
    originalRotation = go->localRotation();
    originalScale = go->localScale();
    originalLayer = go->layer();
    originalTag = go->tag();
    // This component is already attached and so is in its own list; Rollback can finish its work
    // before destroying itself.
    originalComponents = Snapshot(go->allComponents());
    if (ParticleSystem* ps = go->GetComponent<ParticleSystem>()) {
        psSize = ps->startSize;
        psSpeed = ps->startSpeed;
        ps->Play();
    }
}

void ObjectPoolRollback::Rollback() {
    GameObject* go = gameObject();
    go->setLayer(originalLayer);
    go->setTag(originalTag);
    go->setLocalPosition(originalPosition);
    go->setLocalRotation(originalRotation);
    go->setLocalScale(originalScale);
    DestroyAddedComponents(go, originalComponents);
    // A particle system added since Init is already destroyed here, so the zero defaults of psSize
    // and psSpeed are not written to it.
    if (ParticleSystem* ps = go->GetComponent<ParticleSystem>()) {
        ps->startSize = psSize;
        ps->startSpeed = psSpeed;
        ps->Stop();
        ps->Clear();
    }
    // Gone at once, so that marking again before the next use records afresh.
    DestroyImmediate(this);
}

// =====================================================================================================
// [SECTION] PoolItem
// =====================================================================================================

int32_t ObjectPool::PoolItem::waitingCount() const {
    return static_cast<int32_t>(
        std::count_if(objects.begin(), objects.end(), [](const Handle<GameObject>& h) { return h.get() != nullptr; }));
}

// Copies leave from the front, and entries found dead are dropped on the way. With forceCreate the
// waiting list is left untouched and a new copy is made. Null means there is no template or
// instantiation failed.
GameObject* ObjectPool::PoolItem::GetInstance(bool forceCreate) {
    while (!forceCreate && !objects.empty()) {
        GameObject* g = objects.front().get();
        objects.erase(objects.begin());
        if (!g || g->destroying()) continue;  // destroyed while it waited
        ObjectPoolDisable* disable = nullptr;
        if (auto* rec = g->GetComponent<ObjectPoolReclaim>()) {
            // Without this, the next Reclaim would take the copy for one already waiting and
            // return early.
            rec->waiting = false;
            disable = rec->disable.get();
        }
        if (disable)
            disable->Enable();
        else
            Utils::ObjectActive(g, true);
        return g;
    }
    if (!template_) return nullptr;
    GameObject* g = template_->Instantiate();
    if (!g) return nullptr;
    // Both components are attached before rec->Init() takes its snapshot. The position is not
    // recorded, because a returning copy is set to the container's origin.
    auto* disable = g->AddComponent<ObjectPoolDisable>();
    disable->Init();
    auto* rec = g->AddComponent<ObjectPoolReclaim>();
    rec->disable = disable;
    rec->template_ = template_;
    rec->originalScale = g->localScale();
    rec->originalRotation = g->localRotation();
    rec->originalLayer = g->layer();
    rec->originalTag = g->tag();
    rec->Init();
    return g;
}

// Dead entries are removed first so that they take up no room. With 50 live copies waiting, the
// next one is destroyed and false is returned, which leaves its waiting flag unset.
bool ObjectPool::PoolItem::Reclaim(GameObject* obj) {
    std::erase_if(objects, [](const Handle<GameObject>& h) { return h.get() == nullptr; });
    if (waitingCount() >= MAX_OBJECTS) {
        Destroy(obj);
        return false;
    }
    for (ObjectPoolRemove* remove : obj->GetComponentsInChildren<ObjectPoolRemove>(true)) Destroy(remove->gameObject());
    Utils::ObjectActive(obj, false);
    objects.emplace_back(obj);
    return true;
}

// Copies in use are not in the list, so they are unaffected and can still be given back later.
void ObjectPool::PoolItem::Clear() {
    for (const Handle<GameObject>& h : objects)
        if (GameObject* g = h.get()) Destroy(g);
    objects.clear();
}

// =====================================================================================================
// [SECTION] ObjectPool
// =====================================================================================================

ObjectPool* ObjectPool::Instance() {
    return ManagerInstance(_instance, "ObjectPool", {.survivesSceneLoad = false},
                           [](ObjectPool* pool) { pool->initParams(); });
}

void ObjectPool::initParams() {
    // Waiting copies sit far outside the visible area.
    gameObject()->setLocalPosition({10000, 10000, 10000});
    GameObject* c = GameObject::Create("ObjectPoolContainer", gameObject());
    c->setLocalPosition({0, 0, 0});
    poolContainer = c;
}

void ObjectPool::safeDestroy() {
    // Another pool object being destroyed must not clear the handle to the registered one.
    if (_instance.get() == this) _instance.reset();
}

ObjectPool::PoolItem& ObjectPool::getPoolItem(const Template* tmpl) {
    auto& slot = poolItems[tmpl];
    if (!slot) {
        slot = std::make_unique<PoolItem>();
        slot->template_ = tmpl;
        slot->owner = this;
    }
    return *slot;
}

// Looks up without getPoolItem, so that merely asking creates no empty entry.
int32_t ObjectPool::WaitingCount(const Template* tmpl) const {
    auto it = poolItems.find(tmpl);
    return it == poolItems.end() ? 0 : it->second->waitingCount();
}

// Asking again for the same name changes only the target count; the entry keeps its place and its
// template. An unknown name is stored as well, with a null template that Update skips.
void ObjectPool::PreinitItem(const std::string& res, int32_t count) {
    for (PreinitData& d : preinitObjs) {
        if (d.res == res) {
            d.count = count;
            return;
        }
    }
    PreinitData d;
    d.res = res;
    d.template_ = Template::Find(res);
    d.count = count;
    if (!d.template_) LogWarning("ObjectPool: no template \"" + res + "\" to prepare copies of");
    preinitObjs.push_back(std::move(d));
}

GameObject* ObjectPool::GetObject(std::string_view resource) {
    const Template* tmpl = Template::Find(resource);
    if (!tmpl) {
        LogWarning("ObjectPool: no template \"" + std::string(resource) + "\"");
        return nullptr;
    }
    return GetObject(tmpl);
}

GameObject* ObjectPool::GetObject(const Template* tmpl) {
    if (!tmpl) {
        LogWarning("ObjectPool: asked for a copy of no template");
        return nullptr;
    }
    return getPoolItem(tmpl).GetInstance(false);
}

// The order matters. Rollbacks run before rec->Reclaim(), which would otherwise destroy a root's
// ObjectPoolRollback as an added component before it had restored anything. The root's pose, tag
// and layer are then set from the pool's own record, which therefore wins over the rollback
// values. Objects the pool did not make have no ObjectPoolReclaim and are destroyed.
void ObjectPool::Reclaim(GameObject* go) {
    if (!go || !go->alive()) return;
    ObjectPoolReclaim* rec = go->GetComponent<ObjectPoolReclaim>();
    // Giving back a copy twice must not queue it twice: it would be handed to two users.
    if (rec && rec->waiting) return;
    Utils::ObjectActive(go, true);
    for (ObjectPoolRollback* rollback : go->GetComponentsInChildren<ObjectPoolRollback>(true)) rollback->Rollback();
    GameObject* box = poolContainer.get();
    // A copy whose own root is marked for removal must not wait to be handed out again: it goes as well.
    if (!rec || go->GetComponent<ObjectPoolDestroy>() || go->GetComponent<ObjectPoolRemove>() || !box) {
        Destroy(go);
        return;
    }
    go->SetParent(box, false);
    rec->Reclaim();
    go->setLocalPosition({0, 0, 0});
    go->setLocalScale(rec->originalScale);
    go->setLocalRotation(rec->originalRotation);
    go->setTag(rec->originalTag);
    go->setLayer(rec->originalLayer);
    // Queued under the template the copy was made from; the flag stays false if the full list
    // destroyed it.
    rec->waiting = getPoolItem(rec->template_).Reclaim(go);
}

void ObjectPool::MarkRollback(GameObject* go) {
    if (!go || go->GetComponent<ObjectPoolRollback>()) return;
    go->AddComponent<ObjectPoolRollback>()->Init();
}

void ObjectPool::MarkDestroy(GameObject* go) {
    if (go && !go->GetComponent<ObjectPoolDestroy>()) go->AddComponent<ObjectPoolDestroy>();
}

void ObjectPool::MarkRemove(GameObject* go) {
    if (go && !go->GetComponent<ObjectPoolRemove>()) go->AddComponent<ObjectPoolRemove>();
}

void ObjectPool::ClearAll() {
    for (auto& [tmpl, item] : poolItems) item->Clear();
}

// preinitTime is a debt of seconds spent on making copies, paid off at 0.05 per second of game
// time. At most one copy is made per call, and none while the debt is 0.05 or more. A copy that
// took 0.12 s leaves 0.07 to pay off, so the next waits about 1.4 s. While switched off, the debt
// stands still.
void ObjectPool::Update() {
    if (!preinitEnabled) return;
    if (preinitTime > 0) preinitTime = std::max(0.0f, preinitTime - Time::deltaTime() * PREINIT_TIME_PER_SECOND);
    if (preinitTime >= PREINIT_TIME_PER_SECOND) return;
    // The pool furthest below its target goes first; the earlier entry wins a tie.
    const PreinitData* chosen = nullptr;
    int32_t fewest = 0;
    for (const PreinitData& d : preinitObjs) {
        if (!d.template_) continue;
        const int32_t waiting = WaitingCount(d.template_);
        // The number waiting decides, not the gap to the target: between 3 waiting of 10 and 2
        // waiting of 3, the second is chosen.
        if (waiting < d.count && (!chosen || waiting < fewest)) {
            chosen = &d;
            fewest = waiting;
        }
    }
    if (!chosen) return;
    const double started = realClock();
    // Forced creation is needed here, since taking a waiting copy and returning it would never
    // raise the count.
    GameObject* copy = getPoolItem(chosen->template_).GetInstance(true);
    if (copy) Reclaim(copy);
    preinitTime += static_cast<float>(realClock() - started);
}

}  // namespace zb
