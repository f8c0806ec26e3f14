/*
 * Displays a reward by placing an icon template under a container and scaling that container with
 * tweens. ShowReward prepares the amount and the icon, credits the player and then starts the
 * animation; Hide stops it and empties the display. Build creates the object tree that the handles
 * point to. The animations all run on the container, so stopping its queues and tweens ends them.
 */
#include "gui/RewardContScript.h"

#include "config/Constants.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/LevelEndArt.h"
#include "platform/AudioMgr.h"

namespace zb {
namespace {

// Both are needed: a queue left running could still reach its next step and scale the container
// again.
void stopAnimations(GameObject* g) {
    qQueue::Stop(g);
    qTween::Stop(g);
}

// The builder keeps `frame` as a bare pointer and reads it at each instantiation, so it must point
// to text that stays alive, such as the literals passed below.
void registerIcon(const char* name, const char* frame) {
    Template::Register(name, [frame](GameObject& root) {
        LevelEndArt::Register();
        auto* s = root.AddComponent<Sprite>();
        s->SetSprite(LevelEndArt::kCollection, frame);
    });
}

}  // namespace

std::string RewardContScript::IconTemplate(int32_t rewardType) {
    switch (rewardType) {
        case Constants::REWARD_COINS:
            return "RewardItemCoins";
        case Constants::REWARD_CRACKERS:
            return "RewardItemCrackers";
        case Constants::REWARD_MOVES:
            return "RewardItemMoves";
        case Constants::REWARD_LIVES:
            return "RewardItemLives";
        case Constants::REWARD_POWERUPS:
            return "RewardItemPowerup";
        default:
            // An empty name makes ShowReward go without an icon; the reward is still credited.
            return {};
    }
}

void RewardContScript::RegisterTemplates() {
    // The first template stands for all five, so any new one must be registered below, together
    // with them.
    if (Template::Find("RewardItemCoins")) return;
    registerIcon("RewardItemCoins", "coin");
    registerIcon("RewardItemCrackers", "cracker");
    registerIcon("RewardItemMoves", "moves");
    registerIcon("RewardItemLives", "life");
    registerIcon("RewardItemPowerup", "powerup");
}

void RewardContScript::Hide() {
    if (GameObject* cont = rewardCont.get()) {
        stopAnimations(cont);
        cont->SetActive(false);
    }
    if (GameObject* parent = rewardParent.get()) Utils::DestroyChildren(parent);
}

// Icons from an earlier call are not removed here, so call Hide between two rewards. Without a
// container the method returns before the credit.
void RewardContScript::ShowReward(int32_t rewardType, int32_t rewardParam, bool oneTimeAnimate, bool credit) {
    GameObject* cont = rewardCont.get();
    if (cont == nullptr) return;
    RegisterTemplates();
    cont->SetActive(true);
    cont->setLocalScale(Vector3::one());
    // For power-ups the parameter says which one, not how many. Coins with 50 show "50", coins
    // with 1 show no number, and power-up 3 shows none but selects its picture.
    const bool showAmount = rewardParam >= 2 && rewardType != Constants::REWARD_POWERUPS;
    if (GameObject* amount = rewardAmountCont.get()) amount->SetActive(showAmount);
    if (showAmount && rewardAmountText) rewardAmountText->setText(Sprintf::s("%d", rewardParam));

    GameObject* icon = nullptr;
    if (const std::string name = IconTemplate(rewardType); !name.empty()) icon = Instantiate(name);
    if (icon != nullptr && rewardType == Constants::REWARD_POWERUPS) {
        // The power-up's own picture sits inside the generic frame, when its template exists.
        const std::string objectName = GameUtils::GetPowerupObjectName(rewardParam);
        if (!objectName.empty() && Template::Find(objectName)) {
            if (GameObject* picture = Instantiate(objectName, icon)) picture->setLocalScale({2.3f, 2.3f, 2.3f});
        }
    }

    // Credited before the animation starts, so the reward counts even if the display is hidden
    // halfway.
    if (credit) GameManager::Instance()->AddReward(rewardType, rewardParam);

    if (icon != nullptr) {
        icon->SetParent(rewardParent.get(), false);
        icon->setLocalScale(Vector3::one());
        icon->setLocalRotation(Quaternion::identity());
    }
    // Matches the first tween's start value, so the icon does not flash at full size before the
    // pop.
    cont->setLocalScale(Vector3::zero());
    AudioMgr::Instance().PlaySound("got_reward");

    // Ends the animation of an earlier reward, which would otherwise compete for the same scale.
    // It has to come before the new tweens are added, or it would stop those too.
    stopAnimations(cont);
    if (oneTimeAnimate) {
        // Each tween starts at the scale where the last one ended: 0, 1.1, 1.0, 1.1, 0. Together
        // they take 0.4 + 0.6 + 0.6 + 0.4 = 2 seconds. The container ends at scale zero but stays
        // active until Hide.
        qQueue* q = qQueue::AddQueue(cont, false);
        q->AddTween(cont, qTweenParams::BuildF(0.0f, 1.1f, 0.4f, EaseType::easeOutBounce5Small, "qtuLocalScale"), 0.4f);
        q->AddTween(cont, qTweenParams::BuildF(1.1f, 1.0f, 0.6f, EaseType::easeInOutSine, "qtuLocalScale"), 0.6f);
        q->AddTween(cont, qTweenParams::BuildF(1.0f, 1.1f, 0.6f, EaseType::easeInOutSine, "qtuLocalScale"), 0.6f);
        q->AddTween(cont, qTweenParams::BuildF(1.1f, 0.0f, 0.4f, EaseType::easeInOutSine, "qtuLocalScale"), 0.4f);
    } else {
        qTween::AddTween(cont, qTweenParams::BuildF(0.0f, 1.05f, 0.4f, EaseType::easeOutBounce5Small, "qtuLocalScale"));
        qQueue* later = qQueue::AddQueue(cont, false);
        // Waits as long as the pop takes, so the pulse begins at the 1.05 where the pop ends. The
        // pulse has its own repeating queue because the pop must run only once.
        later->AddDelay(0.4f);
        later->AddFunction([cont] {
            qQueue* pulse = qQueue::AddQueue(cont, true);
            pulse->AddTween(cont, qTweenParams::BuildF(1.05f, 0.95f, 1.0f, EaseType::easeInOutSine, "qtuLocalScale"),
                            1.0f);
            pulse->AddTween(cont, qTweenParams::BuildF(0.95f, 1.05f, 1.0f, EaseType::easeInOutSine, "qtuLocalScale"),
                            1.0f);
        });
    }
}

RewardContScript* RewardContScript::Build(GameObject* parent, Vector3 pos) {
    GameObject* root = GameObject::Create("RewardCont", parent);
    root->setLocalPosition(pos);
    auto* r = root->AddComponent<RewardContScript>();
    // The icon and the amount both hang under this container, so scaling it or switching it off
    // affects them together.
    GameObject* cont = GameObject::Create("Cont", root);
    r->rewardCont = Handle<GameObject>(cont);
    r->rewardParent = Handle<GameObject>(GameObject::Create("Icon", cont));
    GameObject* amount = GameObject::Create("Amount", cont);
    amount->setLocalPosition({60, -50, -2});
    r->rewardAmountCont = Handle<GameObject>(amount);
    r->rewardAmountText = Handle<TextMesh>(GUIBuilder::Text("Text", "", amount, {0, 0, 0}, 48.0f));
    cont->SetActive(false);
    return r;
}

}  // namespace zb
