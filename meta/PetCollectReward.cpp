/*
 * Shows one reward as a floating label. The template builds the parts for coins, power-up and life
 * together, and Init then hides those that do not fit the reward type. The hub reaches Init
 * through the message table, where InitMessage unpacks the two numbers from a vector. Init hides
 * parts but shows none again, so each instance is meant for a single reward.
 */
#include "meta/PetCollectReward.h"

#include <string>

#include "config/Constants.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/LevelEndArt.h"

namespace zb {

void PetCollectReward::Init(int32_t rewardId, int32_t rewardParam) {
    switch (rewardId) {
        case Constants::REWARD_COINS:
            if (TextMesh* t = coinsText.get()) t->setText(Sprintf::s("%d", rewardParam));
            Utils::ObjectActive(powerupCont.get(), false);
            Utils::ObjectActive(lifeIcon.get(), false);
            break;
        case Constants::REWARD_POWERUPS: {
            const std::string name = GameUtils::GetPowerupObjectName(rewardParam);
            // An empty name or an unregistered template gives no picture; the check comes before
            // Instantiate, and the label then stays blank apart from the log line.
            GameObject* picture =
                name.empty() || !Template::Find(name) ? nullptr : Instantiate(name, powerupCont.get());
            if (picture) {
                picture->setLocalPosition(Vector3::zero());
                picture->setLocalScale(Vector3::one() * 1.5f);
            } else {
                LogWarning(
                    Sprintf::s("PetCollectReward: no picture for power-up %d; the label shows none", rewardParam));
            }
            // The text is held as a TextMesh, so its object is looked up first, and a lost handle
            // passes null.
            Utils::ObjectActive(coinsText.get() ? coinsText->gameObject() : nullptr, false);
            Utils::ObjectActive(coinsIcon.get(), false);
            Utils::ObjectActive(lifeIcon.get(), false);
            break;
        }
        case Constants::REWARD_LIVES:
            Utils::ObjectActive(powerupCont.get(), false);
            Utils::ObjectActive(coinsText.get() ? coinsText->gameObject() : nullptr, false);
            Utils::ObjectActive(coinsIcon.get(), false);
            break;
        default:
            break;
    }
}

void PetCollectReward::InitMessage(Component& self, const MessageValue& reward) {
    // The casts drop any fraction: (2.0, 50.0) becomes Init(2, 50).
    const Vector2 r = detail::MessageArg<Vector2>(reward);
    static_cast<PetCollectReward&>(self).Init(static_cast<int32_t>(r.x), static_cast<int32_t>(r.y));
}

void PetCollectReward::RegisterTemplate() {
    LevelEndArt::Register();
    if (Template::Find(kTemplate)) return;
    Template::Register(kTemplate, [](GameObject& root) {
        auto* label = root.AddComponent<PetCollectReward>();
        GameObject* powerups = GameObject::Create("PowerupCont", &root);
        label->powerupCont = Handle<GameObject>(powerups);
        GameObject* coins = GameObject::Create("CoinsIcon", &root);
        coins->setLocalPosition({-60, 0, 0});
        coins->AddComponent<Sprite>()->SetSprite(LevelEndArt::kCollection, "coin");
        label->coinsIcon = Handle<GameObject>(coins);
        label->coinsText =
            Handle<TextMesh>(GUIBuilder::Text("CoinsText", "", &root, {30, 0, -1}, 64.0f, {1.0f, 0.95f, 0.6f, 1.0f}));
        // Stays at the label's centre, because a life has no amount beside it, unlike the coins at
        // -60 and 30.
        GameObject* life = GameObject::Create("LifeIcon", &root);
        life->AddComponent<Sprite>()->SetSprite(LevelEndArt::kCollection, "life");
        label->lifeIcon = Handle<GameObject>(life);
    });
}

}  // namespace zb
