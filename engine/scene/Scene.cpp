#include "engine/scene/Scene.h"

#include <map>

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"

namespace zb {
namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> m;
    return m;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* r : Engine::Get().roots())
        if (r->scene() == this) out.push_back(r);
    return out;
}

void SceneManager::Register(std::string name, Builder builder) {
    builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return builders().find(name) != builders().end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : builders()) out.push_back(n);
    return out;
}

const SceneManager::Builder* SceneManager::builderFor(std::string_view name) {
    auto it = builders().find(name);
    return it == builders().end() ? nullptr : &it->second;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        LogError("LoadSceneAsync: no scene named \"" + std::string(name) + "\"");
        op->valid_ = false;
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    Engine& e = Engine::Get();
    e.sceneOps_.push_back({op, std::string(name), mode, false, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine& e = Engine::Get();
    if (!GetSceneByName(name) || sceneCount() <= 1) {
        if (GetSceneByName(name))
            LogError("UnloadSceneAsync: \"" + std::string(name) + "\" is the only loaded scene; it stays");
        op->valid_ = false;
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    e.sceneOps_.push_back({op, std::string(name), LoadSceneMode::Additive, true, 0});
    return op;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        LogError("LoadScene: no scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return Engine::Get().buildScene(std::string(name), mode);
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Engine::Get().scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    Engine& e = Engine::Get();
    for (auto& s : e.scenes_)
        if (s->id_ == e.activeSceneId_) return s.get();
    return nullptr;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && scene->loaded_) Engine::Get().activeSceneId_ = scene->id_;
}

int32_t SceneManager::sceneCount() {
    return static_cast<int32_t>(Engine::Get().scenes_.size());
}

LoadingPriority SceneManager::backgroundLoadingPriority() {
    return Engine::Get().loadingPriority_;
}

void SceneManager::SetBackgroundLoadingPriority(LoadingPriority priority) {
    Engine::Get().loadingPriority_ = priority;
}

void SceneManager::SetLoadFrames(int32_t frames) {
    Engine::Get().loadFrames_ = frames < 1 ? 1 : frames;
}

}  // namespace zb
