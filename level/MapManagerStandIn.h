// The stand-in of the level map until the map lands: an object "MapManager" that answers the map commands the level
// flow sends ("ShowCamera", "HideCamera", "IsMapLoaded", "UnlockLevel", "UnlockPet", "UnlockPetTutorial",
// "MoveToLevel"), the map's bars as side panels ("MapTopBar", "MapBotLeftBar", "MapBotRightBar") that show the
// coins, lives and crackers and refill the lives by time, and one button per selectable level of the main map that
// starts the level through GUIUtils::ShowSelectLevel. Its scene "map_export" loads beside the scene "menu", which
// holds the camera and the windows around a level.
#pragma once

#include <cstdint>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class TextMesh;

// One level on the stand-in map.
class MapLevelButton : public Component {
  public:
    int32_t mapId = 0;
    int32_t levelId = 0;
    void Select();
    ZB_MESSAGES(MapLevelButton, Component, ZB_MESSAGE(MapLevelButton, Select))
};

class MapManagerStandIn : public SafeEventListener {
  public:
    static constexpr const char* kSceneName = "map_export";

    Handle<GameObject> mapCont;  // the map itself: hidden while a level covers it
    Handle<GameObject> levelsCont;
    Handle<TextMesh> coinsText, livesText, livesTimeText, crackersText;
    int32_t mapId = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleEvent(const IEvent& evt) override;

    // One button per level of the map the player may select, in table order.
    void RefreshLevels();
    void RefreshBars();
    // While lives are below the maximum: one life per full recharge time since the last life time, which advances
    // by the recharge time per life given.
    void RefillLives();
    // The bars' crackers button.
    void ShowCrackersShop();

    ZB_MESSAGES(MapManagerStandIn, Component, ZB_MESSAGE(MapManagerStandIn, ShowCrackersShop))

  private:
    float sinceRefresh_ = 0.0f;
};

// Registers the scene (when the game has no map scene of that name yet). Loaded while start-up is not running (a
// developer start, or after a first level played straight from start-up), it restores the player's record first;
// started on its own, with no interface there, it builds the scene "menu"'s objects too.
void RegisterMapStandInScene();
// Builds the scene's objects into the scene being loaded, first restoring the player's record from the stored
// settings when asked (the tests hand the manager a record of their own); the map's root "MapUI". The interface of
// the scene "menu" must be there.
GameObject* BuildMapStandIn(bool restoreRecord);

}  // namespace zb
