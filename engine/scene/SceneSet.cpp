/*
 * Owns the loaded scenes and carries out loads and unloads, at once through Load or spread over
 * frames through the queue that Step advances. Both ways end in the same private code, so objects
 * are made and killed by the same rules. While a builder runs, buildingId_ names its scene and new
 * roots are counted to it; otherwise they go to the active scene. A Scene pointer is good only
 * until that scene is unloaded.
 */
#include "engine/scene/SceneSet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace zb {

SceneSet::SceneSet() {
    auto init = std::make_unique<Scene>();
    init->name_ = "Init";
    // Ids start at 1, because 0 stands for no scene in activeId_ and buildingId_.
    init->id_ = nextId_++;
    init->loaded_ = true;
    activeId_ = init->id_;
    scenes_.push_back(std::move(init));
}

Scene* SceneSet::Find(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneSet::Find(int32_t id) const {
    for (auto& s : scenes_)
        if (s->id_ == id) return s.get();
    return nullptr;
}

Scene* SceneSet::Active() const {
    return Find(activeId_);
}

void SceneSet::SetActive(Scene* scene) {
    if (scene && scene->loaded_) activeId_ = scene->id_;
}

Scene* SceneSet::Load(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // A separate list, since unload erases from scenes_ and would break a loop over it.
        std::vector<Scene*> loaded;
        for (auto& s : scenes_) loaded.push_back(s.get());
        for (Scene* s : loaded) unload(s);
    }
    auto owned = std::make_unique<Scene>();
    Scene* s = owned.get();
    s->name_ = name;
    s->id_ = nextId_++;
    s->loaded_ = true;
    scenes_.push_back(std::move(owned));
    if (mode == LoadSceneMode::Single || activeId_ == 0) activeId_ = s->id_;

    // Saved and put back, so a builder that loads another scene goes on filling its own
    // afterwards.
    const int32_t previousBuilding = buildingId_;
    buildingId_ = s->id_;
    Engine& e = Engine::Get();
    e.suspendWake();
    if (const SceneManager::Builder* builder = SceneManager::builderFor(name))
        Engine::Guarded([] { return std::string("scene builder of ? failed"); }, [builder] { (*builder)(); });
    buildingId_ = previousBuilding;
    e.resumeWake();
    return s;
}

void SceneSet::unload(Scene* s) {
    Engine& e = Engine::Get();
    // Loops over a copy, because killing a root changes the engine's own list.
    for (GameObject* r : std::vector<GameObject*>(e.roots()))
        if (r->scene() == s) e.killObject(r);
    s->loaded_ = false;
    const int32_t id = s->id_;
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [s](const std::unique_ptr<Scene>& p) { return p.get() == s; }),
        scenes_.end());
    // The oldest remaining scene takes over: with ids 1, 2 and 3 loaded and 3 active, unloading 3
    // makes 1 active.
    if (activeId_ == id) activeId_ = scenes_.empty() ? 0 : scenes_.front()->id_;
}

// An operation that is already done, so a caller waiting for isDone does not wait for ever;
// valid() tells it that nothing happened.
std::shared_ptr<AsyncOperation> SceneSet::refused() {
    auto op = std::make_shared<AsyncOperation>();
    op->valid_ = false;
    op->done_ = true;
    op->progress_ = 1.0f;
    return op;
}

std::shared_ptr<AsyncOperation> SceneSet::QueueLoad(std::string_view name, LoadSceneMode mode) {
    if (!SceneManager::IsRegistered(name)) {
        LogError("LoadSceneAsync: no scene named \"" + std::string(name) + "\"");
        return refused();
    }
    auto op = std::make_shared<AsyncOperation>();
    ops_.push_back({op, std::string(name), mode, false, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneSet::QueueUnload(std::string_view name) {
    const bool known = Find(name) != nullptr;
    if (!known || count() <= 1) {
        if (known) LogError("UnloadSceneAsync: \"" + std::string(name) + "\" is the only loaded scene; it stays");
        return refused();
    }
    auto op = std::make_shared<AsyncOperation>();
    ops_.push_back({op, std::string(name), LoadSceneMode::Additive, true, 0});
    return op;
}

void SceneSet::Step() {
    // Each operation advances once a frame; the work itself happens on its last step.
    std::vector<Op> ops;
    // Emptied first, so an operation queued by a builder during this step lands in ops_ and starts
    // on the next one.
    ops.swap(ops_);
    for (Op& op : ops) {
        ++op.step;
        if (op.step < loadFrames_) {
            // With 3 load frames progress reads 0.3, then 0.6, then 1 on the step that does the
            // work.
            op.op->progress_ = 0.9f * static_cast<float>(op.step) / static_cast<float>(loadFrames_);
            ops_.push_back(std::move(op));
            continue;
        }
        if (op.unload) {
            Scene* victim = nullptr;
            // Looked up and counted again, since other operations may have run since queueing:
            // with two scenes and both unloads queued, the second is refused here.
            for (auto& s : scenes_)
                if (s->name_ == op.name) victim = s.get();
            if (victim && scenes_.size() <= 1) {
                // With no scene left, new objects would belong to none and outlive every later load.
                LogError("UnloadSceneAsync: \"" + op.name + "\" is the only loaded scene; it stays");
                op.op->valid_ = false;
            } else if (victim) {
                unload(victim);
            }
        } else {
            Load(op.name, op.mode);
        }
        op.op->progress_ = 1.0f;
        op.op->done_ = true;
    }
}

}  // namespace zb
