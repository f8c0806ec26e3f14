// The map's bars as side panels until the map bars are built: "MapTopBar" (coins, lives and the time to the next
// life), "MapBotLeftBar" (crackers and the lucky wheel's button) and "MapBotRightBar" (the crackers shop and the
// settings). MapBars sits on the hub's object (the bars' buttons call it there by name), refreshes the numbers on
// every value update and once a second, and refills the lives by time.
#pragma once

#include <cstdint>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class TextMesh;
class WheelButton;

class MapBars : public SafeEventListener {
  public:
    Handle<TextMesh> coinsText, livesText, livesTimeText, crackersText;
    Handle<WheelButton> wheelButton;  // on the bottom bar: shown from the wheel's level on

    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleEvent(const IEvent& evt) override;

    void RefreshBars();
    // While lives are below the maximum: one life per full recharge time since the last life time, which advances
    // by the recharge time per life given.
    void RefillLives();
    // The bars' crackers button.
    void ShowCrackersShop();
    // The bars' settings button.
    void ShowSettings();

    // The three panels under `root`; their buttons call the MapBars that this adds to `owner`.
    static MapBars* Build(GameObject* root, GameObject* owner);

    ZB_MESSAGES(MapBars, Component, ZB_MESSAGE(MapBars, ShowCrackersShop), ZB_MESSAGE(MapBars, ShowSettings))

  private:
    float sinceRefresh_ = 0.0f;
};

}  // namespace zb
