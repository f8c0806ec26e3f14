// Shows a won reward (an icon and an amount) with a pop animation and credits it to the player.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class TextMesh;

class RewardContScript : public Component {
  public:
    Handle<GameObject> rewardCont;    // the container that pops
    Handle<GameObject> rewardParent;  // where the reward's icon goes
    Handle<GameObject> rewardAmountCont;
    Handle<TextMesh> rewardAmountText;

    // Stops the container's animations, switches it off and removes the icons.
    void Hide();
    // Shows and credits one reward; with `oneTimeAnimate` it pops, pulses once and vanishes, else it stays and pulses.
    // Without `credit` it only shows one that the record holds already.
    void ShowReward(int32_t rewardType, int32_t rewardParam, bool oneTimeAnimate, bool credit = true);

    // The icon template of a reward type; empty for a type without one.
    static std::string IconTemplate(int32_t rewardType);
    // Registers the icon templates "RewardItemCoins", "RewardItemCrackers", "RewardItemMoves", "RewardItemLives" and
    // "RewardItemPowerup" (idempotent).
    static void RegisterTemplates();
    // A reward display on `parent` (its container switched off until a reward shows).
    static RewardContScript* Build(GameObject* parent, Vector3 pos);
};

}  // namespace zb
