// One in-level power-up button of the board interface: its stock or the "buy" icon, locked until its level, and
// armed (rays turning, particles) between a true answer of the board and its use or a second press.
#pragma once

#include <cstdint>
#include <memory>

#include "config/PowerupItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GameUI;
class ParticleSystem;
class Sprite;
class TextMesh;

class GamePowerup : public Component {
  public:
    Handle<GameObject> unlockedCont, lockedCont, activeCont, radialRays, powerupCont;
    Handle<ParticleSystem> activePS;
    Handle<Sprite> amountSprite, amountIcon;
    Handle<TextMesh> amountText;
    Handle<GameUI> gameUI;
    int32_t powerupId = 0;
    std::shared_ptr<Constants::PowerupItem> item;
    bool isChecked = false;

    void Start() override;
    void Init();
    // The button: disarm when armed; arm with stock (or on a power-up tutorial level); else the shop.
    void ActivatePowerup();
    // Flips the armed look and tells the tutorials.
    void SwitchCheckbox();
    void UpdateAmounts();
    int32_t Stock() const;

    ZB_MESSAGES(GamePowerup, Component, ZB_MESSAGE(GamePowerup, ActivatePowerup))

  private:
    void updateChecked();
};

}  // namespace zb
