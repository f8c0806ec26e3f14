// The start-up component of the first scene: the loading screen with its bar, the player's record restored into the
// game manager (through the guarded restore), the server synchronisation and the social and attribution services
// started, the scene "menu" loaded, and then the map for a returning player or, for a player who has not finished
// the first level's tutorial, level 1 straight away. It destroys itself once the map or the level is up.
// CheckInitMap later loads the map for the windows that end a level played straight from start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class AsyncOperation;
class Camera;
class Sprite;
class UIProgressBar;

class InitScript : public SafeEventListener {
  public:
    static constexpr const char* kSceneName = "init";
    static constexpr const char* kMenuScene = "menu";
    static constexpr const char* kGameScene = "game";
    static constexpr const char* kLoadingCollection = "loading";

    Handle<Camera> cam;
    Handle<Sprite> sprite;
    Handle<UIProgressBar> progress;
    Handle<Sprite> pet;

    // True from start until this component destroys itself; the map restores the record itself when it is false.
    static inline bool INITIALIZING = false;
    // The map scene has been asked for.
    static inline bool MAP_STARTED = false;

    std::shared_ptr<AsyncOperation> async, asyncMap, asyncTutorial;
    bool valuesUpdated = false;
    bool levelLoaded = false;
    float startTime = 0.0f;
    static inline std::shared_ptr<AsyncOperation> mapLoad;

    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleEvent(const IEvent& evt) override;

    // Index 1: the "menu" part of the bar (0.1 to 0.7); otherwise the map's or the level's (0.7 to 0.9).
    void updateProgress(int32_t index, float value);

    // Whether the caller must wait for the map: false when it is loaded (the callback is not called); true when it
    // is loading, and the callback runs once it is up.
    static bool CheckInitMap(std::function<void()> callback);
    static void CheckInitMap2(std::function<void()> callback);
    // The way from a level back to the map for the windows that give a level up (out of moves, pause): `leave`
    // runs now, or, when the map must load first (a level played straight from start-up), once it is up, with
    // "LoadingText" shown meanwhile.
    static void LeaveForMap(std::function<void()> leave);
    // Forgets the statics (tests, a second start in one process).
    static void ResetStatics();

    // The loading screen scene: camera, picture, bar, the texture sets' selector and this component on "InitScript".
    static void RegisterScene();
    // The collections whose atlases ship as texture sets: in a full and a half resolution, and one set for both.
    // The build step that writes the sets lays them out from the same frames (RegisterTextureSetArt).
    static std::vector<std::string> ResolutionTextureSet();
    static std::vector<std::string> CommonTextureSet();
    static void RegisterTextureSetArt();

  private:
    void menuDone();
    void startFirstLevel();
    void selfDestruct();
};

}  // namespace zb
