// One slot of the accessories window: the face of an available accessory (its window model in a frame that shows
// whether it is worn, and a mark when it is owned) or of a locked one (the level that unlocks it). A tap puts the
// accessory on or takes it off through the window.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class AccessoriesWindow;
class GameObject;
class Sprite;
class TextMesh;

class AccessoryIcon : public Component {
  public:
    static constexpr const char* kFrame = "booster_cont2";
    static constexpr const char* kFrameSelected = "booster_cont2s";

    Handle<Sprite> unlockedSprite;
    Handle<Sprite> ownedSprite;
    Handle<GameObject> unlockedCont;
    Handle<GameObject> lockedCont;
    Handle<TextMesh> unlockLevelText;
    Handle<GameObject> accCont;
    int32_t accId = 0;
    Handle<AccessoriesWindow> parent;
    bool isSelected = false;
    // Whether the slot shows an available accessory (a locked or empty slot ignores taps).
    bool isAvailable = false;

    // `cost` is not shown on the slot (the buy button shows it).
    void Enable(int32_t petId, int32_t accId, int32_t cost, int32_t unlockLevel, bool isOwned, bool isSelected);
    void Disable();
    // The slot's tap.
    void Select();

    // A slot of `size` at `pos` under `parent`; its taps go to `window`.
    static AccessoryIcon* Build(const char* name, GameObject* parent, float size, AccessoriesWindow* window);
    static void RegisterArt();

    ZB_MESSAGES(AccessoryIcon, Component, ZB_MESSAGE(AccessoryIcon, Select))

  private:
    void showFrame();
};

}  // namespace zb
