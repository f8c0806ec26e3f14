// The screen that covers the change from the map to a level ("Transition"). On "Show" a grid of small pictures pops
// in, the level's goals are previewed and, 1.4 s later, the previous board goes, the pool is filled and the scene
// "game" loads. Once the new board reports it is built ("Call") and the loading has been shown for the minimum
// time, the screen hides, the board's bars replace the map's, and when the pictures have gone the board starts.
#pragma once

#include <cstdint>
#include <vector>

#include "config/Config.h"
#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameGoals;
class GameObject;
class Sprite;
class TextMesh;

// The goal preview's holder ("TransitionGoals"): "Show" pops it in, "Hide" shrinks it away.
class TransitionGoalsScript : public SafeEventListener {
  public:
    bool isShown = false;
    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
};

class TransitionScript : public SafeEventListener {
  public:
    struct ItemInfo {
        int32_t x = 0, y = 0;
        float scale = 1.0f;
        Handle<GameObject> obj;
    };

    static constexpr float ANIM_TIME_IN = 1.4f;
    static constexpr float ANIM_TIME_OUT = 1.4f;
    static constexpr float ITEMS_ANIM_TIME = 0.5f;
    static constexpr float BACKGROUND_APPEAR_TIME = 0.1f;
    static constexpr float minShowTime = 0.1f;

    Handle<TextMesh> goalsTitle;
    Handle<Sprite> bgSprite;
    Handle<GameGoals> transitionGoals, transitionGoalsReskin;
    Handle<GameObject> itemsCont;
    bool isShown = false;
    bool levelLoaded = false;
    bool loadingLevel = false;
    float timeLeft = 0.0f;
    float loadingTime = 0.0f;
    std::vector<ItemInfo> items;
    std::vector<Handle<GameObject>> transitionItems;
    // The edition: it picks the goal preview, the cell size, the pictures' odds and the background.
    int32_t gameId = Config::GAME_ID;

    // "Transition" with its pictures' holder, background and both goal previews, under the interface root.
    static TransitionScript* Build(GameObject* parent, int32_t gameId = Config::GAME_ID);
    // Prepares the board's pieces and match effects in the object pool (start-up uses it too).
    static void PreinitObjectPool();

    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleEvent(const IEvent& evt) override;
    void Show();
    void Hide(bool animate);

  private:
    void loadLevel();
    void chooseGoalsPreview();
    bool previewChosen_ = false;
};

}  // namespace zb
