// The map's interface bars (object "MenuUI"): the lives with the refill timer, the coins and the crackers on the top
// bar "MapTopBar"; the pet button that leads into the cafe and back, the pets' happiness with the time to the next
// need and the accessories button with its badge on "MapBotLeftBar"; the lucky wheel's button and the settings on
// "MapBotRightBar". The three bars are side panels (they slide on "Show"/"Hide"); MapBars redraws them on value
// updates and on its own timers, asks the hub and the cafe's pet panel by triggered queries, and sends the cafe and
// accessories toggles to the hub.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class Sprite;
class TextMesh;
class WheelButton;

class MapBars : public SafeEventListener {
  public:
    static constexpr const char* kName = "MenuUI";
    // The bars' own frames (the pet button's two icons, the happiness faces, the accessories icon, the bubble) and
    // the pet windows' turning background.
    static constexpr const char* kCollection = "mapbars";

    Handle<TextMesh> livesAmount, livesText;
    Handle<TextMesh> coinsText, crackersText;
    Handle<WheelButton> wheelButton;
    Handle<GameObject> petCont, petTextCont;
    Handle<TextMesh> petAmount;
    Handle<Sprite> petSprite;
    Handle<Sprite> happinessSprite;
    Handle<TextMesh> happinessText, happinessTimeText;
    Handle<GameObject> happinessCont;
    Handle<GameObject> accIcon, accBadge;
    Handle<TextMesh> accBadgeText;
    // A refresh from the server was asked for since a time to the next need could last be shown.
    bool shouldCheckHappiness = false;
    // The level id after which the accessories button shows; none until the tables are read at the start.
    int32_t accUnlockLevel = INT32_MAX;
    bool showBotLeft = true;
    // The pet button's attention animation runs.
    bool wasActive = false;

    // How the bars ask the server for news when no time to the next pet need can be shown (the connection's
    // Refresh; tests count the asks).
    static inline std::function<void()> askRefresh;

    void Awake() override;
    void Start() override;
    void HandleEvent(const IEvent& evt) override;

    // ---- the buttons
    void ShowSettings();
    void ShowBuyCoins();
    void ShowBuyCrackers();
    void ShowBuyLives();
    void ToggleCafe();
    void ToggleAcc();

    // ---- the redraws (the timers run the last three)
    // A negative value shows the player's own balance.
    void updateCoins(bool animate, int32_t value = -1);
    void updateCrackers(bool animate, int32_t value = -1);
    // Refills the lives that are due, then shows the count and the time to the next life.
    void updateLives();
    void updateHappiness();
    void updatePets();

    ZB_MESSAGES(MapBars, Component, ZB_MESSAGE(MapBars, ShowSettings), ZB_MESSAGE(MapBars, ShowBuyCoins),
                ZB_MESSAGE(MapBars, ShowBuyCrackers), ZB_MESSAGE(MapBars, ShowBuyLives),
                ZB_MESSAGE(MapBars, ToggleCafe), ZB_MESSAGE(MapBars, ToggleAcc))

    static void RegisterArt();
    // "MenuUI" with its three bars under `parent` (the map's interface root).
    static MapBars* Build(GameObject* parent);

  private:
    // The hub's answer to the cafe toggle: true when the map is shown afterwards.
    void onCafeToggled(bool isMap);
    void startAttention();
    void stopAttention();
    // Whether the pet panel is shown; when it is, it is closed and the cafe set free, as before leaving the cafe.
    bool closePetPanel();
    void setPetIcon(const char* frame);

    bool progressionLogged_ = false;
};

}  // namespace zb
