// Scenes by name: registered builders, loaded additively or singly over several frames, and unloadable.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class GameObject;

class Scene {
  public:
    const std::string& name() const { return name_; }
    int32_t id() const { return id_; }
    bool isLoaded() const { return loaded_; }
    // Root objects that belong to this scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class SceneSet;
    std::string name_;
    int32_t id_ = 0;
    bool loaded_ = false;
};

enum class LoadSceneMode { Single, Additive };

// How much of each frame background loading may take on the platform. Loading here is a fixed number of frame
// steps whatever the priority; the value is kept for the code that sets and reads it.
enum class LoadingPriority { Low, BelowNormal, Normal, High };

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // False when the scene named was not registered, or not loaded, or is the only loaded scene (which cannot be
    // unloaded); the operation then does nothing.
    bool valid() const { return valid_; }

  private:
    friend class SceneSet;
    float progress_ = 0.0f;
    bool done_ = false;
    bool valid_ = true;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    // Objects the builder creates (as roots) belong to the scene being loaded.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();
    // Loads over the next frames; the builder runs on the last step and the operation is then done (progress 1).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Loads at once, inside this call.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static int32_t sceneCount();
    // Frames an asynchronous load takes (at least 1).
    static void SetLoadFrames(int32_t frames);
    static LoadingPriority backgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(LoadingPriority priority);

  private:
    friend class SceneSet;
    static const Builder* builderFor(std::string_view name);
};

}  // namespace zb
