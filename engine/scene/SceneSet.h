// The scenes of the running engine, in one owner: the loaded scenes, the active one, the one being built and the
// pending asynchronous loads and unloads. The engine holds one and advances it once a frame (`Step`);
// SceneManager's static calls read and queue through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace zb {

class SceneSet {
  public:
    // Starts with the one scene "Init", loaded and active.
    SceneSet();

    Scene* Find(std::string_view name) const;
    Scene* Find(int32_t id) const;
    Scene* Active() const;
    // Only a loaded scene can become the active one.
    void SetActive(Scene* scene);
    int32_t count() const { return static_cast<int32_t>(scenes_.size()); }
    // The scene a new root object belongs to: the one being built, else the active one.
    int32_t sceneForNewRoot() const { return buildingId_ != 0 ? buildingId_ : activeId_; }

    // Builds the registered scene at once; Single unloads every loaded scene first.
    Scene* Load(const std::string& name, LoadSceneMode mode);
    // Queued operations advance once a frame over `loadFrames` frames; the work happens on the last step.
    std::shared_ptr<AsyncOperation> QueueLoad(std::string_view name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> QueueUnload(std::string_view name);
    // One step of every pending operation (the frame loop's scene phase).
    void Step();

    int32_t loadFrames() const { return loadFrames_; }
    void SetLoadFrames(int32_t frames) { loadFrames_ = frames < 1 ? 1 : frames; }
    LoadingPriority loadingPriority() const { return loadingPriority_; }
    void SetLoadingPriority(LoadingPriority priority) { loadingPriority_ = priority; }

  private:
    struct Op {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool unload = false;
        int32_t step = 0;
    };
    static std::shared_ptr<AsyncOperation> refused();
    void unload(Scene* s);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Op> ops_;
    int32_t nextId_ = 1;
    int32_t activeId_ = 0;
    int32_t buildingId_ = 0;
    int32_t loadFrames_ = 3;
    LoadingPriority loadingPriority_ = LoadingPriority::Normal;
};

}  // namespace zb
