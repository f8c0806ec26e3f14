// The map's command hub (object "MapManager"): the one component through which the rest of the game drives the map,
// the cafe area and the accessories view. It hears window events addressed to its object and value updates, finds
// the three controllers on "/Map/MapController", turns taps on the map into the start window of a level, runs the
// timed unlock sequences after a level and the crackers action of a pet with its reward roll. Queries answer through
// the event's callback with a boolean.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class AccessoriesController;
class CafeController;
class GameObject;
class MapController;
class WindowEvent;

class MapManager : public SafeEventListener {
  public:
    static constexpr const char* kName = "MapManager";
    static constexpr const char* kControllerPath = "/Map/MapController";
    static constexpr int32_t TUTORIAL_PET_WASH = 10004;

    Handle<MapController> controller;
    Handle<CafeController> cafe;
    Handle<AccessoriesController> acc;
    bool gameStartShown = false;

    // Whether the server connection reports the player's record synchronised (the game-start popup waits for it).
    // Until the connection tells, the popup is not shown.
    static inline std::function<bool()> IsSynchronized = [] { return false; };
    // False while a scene that brings its own record builds the hub (tests); start-up's own flag aside, a new hub
    // reads the stored record.
    static inline bool restoreOnCreate = true;

    // The reward a crackers action gives for a roll (numActions x chance) and the new seed.
    struct Reward {
        int32_t type = 0;
        int32_t param = 0;
    };
    static Reward RollReward(int32_t roll, int32_t seed, int32_t lives, const std::vector<int32_t>& powerups,
                             int32_t rewardCoins);

    void Awake() override;
    void OnEnable() override;
    void HandleEvent(const IEvent& evt) override;

    void checkMapController();
    void updateMap();
    void updateCafe();

    // Tap messages of the map controller.
    void LevelSelected(int32_t levelId);
    void PetSelected(int32_t petId);

    // The sequences and the crackers action (the window commands of the same names).
    void UnlockPet(int32_t petId, int32_t levelId, bool unlockCurrent, bool showNext, GameObject* bandAid);
    void UnlockPetTutorial(int32_t petId, int32_t levelId, GameObject* bandAid);
    void UnlockLevel(int32_t levelId, bool showNext);
    void PetCrackersAction(int32_t petId, int32_t actionId, int32_t petState, const Callback& callback);

    ZB_MESSAGES(MapManager, Component, ZB_MESSAGE(MapManager, LevelSelected), ZB_MESSAGE(MapManager, PetSelected))

  private:
    void command(const WindowEvent& e);
    void modeCommand(const WindowEvent& e);
    // Runs `step` `seconds` after now, unless the hub or its map controller is gone by then.
    void later(float seconds, std::function<void(MapManager&, MapController&)> step);
    void animatePetCollectText(GameObject* obj, int32_t petId);
    bool mapMode() const;
};

}  // namespace zb
