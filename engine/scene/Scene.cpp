/*
 * Keeps the table of scene builders and offers static calls through which the rest of the program
 * reaches its scenes. Register fills the table by name; LoadScene and the queued load check the
 * name against it, and SceneSet fetches the builder through builderFor when the scene is really
 * built. The loaded scenes, the active one and the pending operations sit in the engine's
 * SceneSet, to which the remaining calls pass straight on.
 */
#include "engine/scene/Scene.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace zb {
namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& builders() {
    // Made on first use, so a static initialiser in another file can register a scene whatever
    // order those run in.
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

// Null when the name is unknown. The pointer leads into a map node, which stays put while other
// names are added, so a running builder may register more scenes.
const SceneManager::Builder* SceneManager::builderFor(std::string_view name) {
    auto it = builders().find(name);
    return it == builders().end() ? nullptr : &it->second;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Engine::Get().scenes().QueueLoad(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return Engine::Get().scenes().QueueUnload(name);
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        LogError("LoadScene: no scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return Engine::Get().scenes().Load(std::string(name), mode);
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    return Engine::Get().scenes().Find(name);
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Get().scenes().Active();
}

void SceneManager::SetActiveScene(Scene* scene) {
    Engine::Get().scenes().SetActive(scene);
}

int32_t SceneManager::sceneCount() {
    return Engine::Get().scenes().count();
}

LoadingPriority SceneManager::backgroundLoadingPriority() {
    return Engine::Get().scenes().loadingPriority();
}

void SceneManager::SetBackgroundLoadingPriority(LoadingPriority priority) {
    Engine::Get().scenes().SetLoadingPriority(priority);
}

void SceneManager::SetLoadFrames(int32_t frames) {
    Engine::Get().scenes().SetLoadFrames(frames);
}

}  // namespace zb
