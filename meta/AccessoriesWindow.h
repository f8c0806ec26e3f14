// The accessories window over the accessories view: a bar of slots with the centred pet's accessories, a buy button
// for the one tried on and a way back to the cafe. A tap wears an owned accessory (saved), tries on one not owned
// (on screen only, offered for its price) or takes the worn one off; buying pays coins, or opens the coin shop when
// they do not suffice. Every saved change goes to the player's record and to the server's queue in one step, and the
// view's pets wear what the window shows.
#pragma once

#include <cstdint>
#include <vector>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class AccessoryIcon;
class GameObject;
class TextMesh;

class AccessoriesWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "AccessoriesWindow";
    static constexpr const char* kBar = "AccessoriesWindowBot";
    // The sprite collection of the slots, the marks and the unlock window's rays.
    static constexpr const char* kCollection = "accessories";
    // The slots of one pet: a pet with more accessories in the table shows the first ones.
    static constexpr int32_t kIcons = 4;
    static constexpr float kIconSize = 220.0f;
    // The slot of the first pet's first accessory, as the accessories tutorial's highlight finds it: offsets from the
    // bottom centre of the screen (y downwards) and the slot's size.
    static constexpr float kFirstIconX = -1.5f * 245.0f;
    static constexpr float kIconsY = 330.0f;

    Handle<GameObject> buyButton;
    Handle<TextMesh> buyText, buyAmount;
    std::vector<Handle<AccessoryIcon>> accessories;
    int32_t petId = 0;
    std::vector<int32_t> accessoriesActive;  // what the shown pet wears on screen, saved or tried on
    int32_t accessoryId = 0;                 // the accessory offered for purchase, 0 when none

    void OnEnable() override;
    void HandleEvent(const IEvent& evt) override;

    void initPetAccs();
    void initCont(int32_t petId);
    void updateAllAccsUI();
    void AccessoryToggled(int32_t accId, bool isActive);
    // The buy button.
    void BuyAccessory();
    // The back button: to the cafe.
    void Back();
    void updatePetAccs();
    void playPetAccsEffect();

    // The window's object under `parent` (the map's interface), with its bar and slots.
    static AccessoriesWindow* Build(GameObject* parent);

    ZB_MESSAGES(AccessoriesWindow, Component, ZB_MESSAGE(AccessoriesWindow, BuyAccessory),
                ZB_MESSAGE(AccessoriesWindow, Back))

    // Names the buy button and makes the window the slots' receiver.
    void bindParts();

  private:
    void setBuyShown(bool shown);
    static constexpr const char* kMapBars[] = {"MapBotLeftBar", "MapBotRightBar"};
    bool enabledOnce_ = false;
    bool barsHidden_ = false;
};

}  // namespace zb
