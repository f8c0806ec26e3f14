// The engine: owns every scene object, runs one frame (RunFrame) and destruction, holds the render list and, in its
// SceneSet, the scenes. The loop that repeats frames on a backend is engine/scene/FrameLoop.
//
// Frame order: pending components join, input, scene loading steps, Start of new components, fixed steps, Update,
// the animation phase (animators pose their models), LateUpdate, the after-updates phase (where the game saves),
// deferred destruction, drawing.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSet.h"

namespace zb {

class Backend;

class Engine {
  public:
    static Engine& Get();
    // Destroys every object and scene and resets clocks, input and the frame counter (registered templates and scene
    // builders stay). Tests start from here.
    static void Reset();

    // One frame standing for `realDt` seconds of real time.
    void RunFrame(float realDt);

    // ---- destruction
    // At the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(GameObject* obj, float delay = 0.0f);
    void Destroy(Component* c, float delay = 0.0f);
    // Detached and dead at once; memory freed at the end of the frame, so safe inside the victim's own method.
    void DestroyImmediate(GameObject* obj);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* obj);

    // ---- application lifecycle
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }
    // OnApplicationQuit to every component, then the quitting state, then everything destroyed.
    void Shutdown();
    // The application went to the background (true) or came back (false): OnApplicationPause to every active and
    // enabled component, once per change.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    // ---- the after-updates phase: called every frame while the owner lives, in registration order
    void AddAfterUpdates(Component* owner, std::function<void()> fn);
    // ---- the animation phase, between Update and LateUpdate: called every frame while the owner lives, in
    // registration order, so that what a late update does to a posed bone is what the frame draws
    void AddAnimationPhase(Component* owner, std::function<void()> fn);

    // ---- queries
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    RenderList& renderList() { return renderList_; }
    // Asks every active renderer for its items now, into `list` (sorted); a camera rendering into a texture
    // between frames uses it.
    void CollectDrawItems(RenderList& list);
    Backend* backend() const { return backend_; }
    void setBackend(Backend* b) { backend_ = b; }
    int32_t framesRun() const { return framesRun_; }
    // The loaded scenes and the pending loads; the frame loop advances them once a frame.
    SceneSet& scenes() { return scenes_; }

    // Runs `fn` with exceptions caught and logged as "<where>: <what>": nothing throws into the frame loop.
    static bool Guard(const char* where, const std::function<void()>& fn) {
        return Guarded([where] { return std::string(where); }, fn);
    }
    // The same, with the head of the line made only when `fn` fails (the hooks name their object, once in a while).
    template <class Where, class F>
    static bool Guarded(Where&& where, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            logFailure(where(), e.what());
        } catch (...) {
            logFailure(where(), nullptr);
        }
        return false;
    }

  private:
    friend class GameObject;
    friend class Component;
    friend class Template;
    friend class SceneSet;
    Engine();
    static void logFailure(const std::string& where, const char* what);

    // objects
    GameObject* createObject(std::string name, GameObject* parent);
    void addRoot(GameObject* g);
    void removeRoot(GameObject* g);
    void onAttach(GameObject* g, Component* c);
    // Awake/OnEnable wait while a template or scene is being built, so that every component of the tree exists first.
    void suspendWake() { ++suspendWake_; }
    void resumeWake();
    void dropFromLists(Component* c);
    void activate(Component* c);
    void deactivate(Component* c);
    void killObject(GameObject* g);
    void killComponent(Component* c);
    void processDeferredDestruction();
    void compactUpdateList();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_;
    // Per hook (fixed, update, late): the joined components that may still override it. A component whose base hook
    // ran (it does not override it) leaves that list during the next pass.
    std::vector<Component*> hookLists_[3];
    template <int Hook>
    void runHook(const char* name);
    std::vector<Component*> pendingList_;
    std::vector<Component*> renderers_;
    std::vector<Handle<Component>> startQueue_;
    bool updateListDirty_ = false;
    int32_t suspendWake_ = 0;
    std::vector<Handle<GameObject>> toWake_;

    struct Deferred {
        Handle<Object> target;
        float remaining;
        int32_t frame;  // framesRun_ when requested
    };
    std::vector<Deferred> deferred_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;

    struct AfterUpdate {
        Handle<Component> owner;
        std::function<void()> fn;
    };
    std::vector<AfterUpdate> afterUpdates_;
    std::vector<AfterUpdate> animationPhase_;
    static void runPhase(std::vector<AfterUpdate>& phase, const char* where);

    SceneSet scenes_;

    RenderList renderList_;
    Backend* backend_ = nullptr;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool paused_ = false;
    int32_t framesRun_ = 0;
    float fixedAccumulator_ = 0.0f;
};

}  // namespace zb
