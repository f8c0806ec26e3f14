// The floating label of what a pet action won (template "PetCollectReward"): coins with their amount, a power-up's
// own picture, or a life. The hub places and fades it.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class TextMesh;

class PetCollectReward : public Component {
  public:
    static constexpr const char* kTemplate = "PetCollectReward";

    Handle<GameObject> powerupCont, coinsIcon, lifeIcon;
    Handle<TextMesh> coinsText;

    // A reward type of the tables with its parameter (the coins, or the power-up's id); any other type changes
    // nothing.
    void Init(int32_t rewardId, int32_t rewardParam);

    // The hub's message "Init", which carries the type and the parameter as x and y.
    static void InitMessage(Component& self, const MessageValue& reward);
    ZB_MESSAGES(PetCollectReward, Component, (::zb::MessageTable::Entry{"Init", &PetCollectReward::InitMessage}))

    static void RegisterTemplate();
};

}  // namespace zb
