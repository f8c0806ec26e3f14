/*
 * Shows one power-up button and turns a press on it into a request to GameUI. The press itself
 * leaves isChecked alone: GameUI calls SwitchCheckbox once the button has to change, and
 * updateChecked then redraws the parts that depend on that flag. The stock is read from
 * GameManager whenever it is needed and not kept here, so a changed amount becomes visible at the
 * next UpdateAmounts or updateChecked.
 */
#include "level/GamePowerup.h"

#include "config/Constants.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "level/GameUI.h"
#include "level/LevelArt.h"
#include "level/TutorialHooks.h"

namespace zb {

void GamePowerup::Start() {
    if (!item) item = GameUtils::GetPowerup(powerupId);
}

int32_t GamePowerup::Stock() const {
    return GameManager::Instance()->GetPowerup(powerupId)->amount;
}

void GamePowerup::Init() {
    Utils::DebugLog("Initializing powerup %d", powerupId);
    // Init may come before Start, so both fetch the item and both keep one that is already there.
    if (!item) item = GameUtils::GetPowerup(powerupId);
    UpdateAmounts();
    isChecked = false;
    LevelArt::ShowPowerupButton(powerupId, unlockedCont.get(), lockedCont.get(), powerupCont.get());
    updateChecked();
}

// An armed button hides both the number and the buy icon. Otherwise the stock picks one of them: 3
// shows the number, 0 shows the icon.
void GamePowerup::updateChecked() {
    Utils::ObjectActive(activeCont.get(), isChecked);
    if (Sprite* s = amountSprite.get()) s->setEnabled(!isChecked);
    GameObject* icon = amountIcon ? amountIcon->gameObject() : nullptr;
    GameObject* text = amountText ? amountText->gameObject() : nullptr;
    GameObject* rays = radialRays.get();
    if (!isChecked) {
        const int32_t stock = Stock();
        Utils::ObjectActive(icon, stock <= 0);
        Utils::ObjectActive(text, stock > 0);
        if (ParticleSystem* ps = activePS.get()) ps->Stop();
        if (rays) {
            qQueue::Stop(rays);
            qTween::Stop(rays);
        }
        return;
    }
    Utils::ObjectActive(icon, false);
    Utils::ObjectActive(text, false);
    if (ParticleSystem* ps = activePS.get()) ps->Play();
    if (rays) {
        // Whatever still runs on the rays ends first, so that two turns never run on the same
        // object. One turn of 360 degrees takes 15 seconds, 24 degrees a second.
        qQueue::Stop(rays);
        qTween::Stop(rays);
        qQueue::AddQueue(rays, true)
            ->AddTween(rays, qTweenParams::BuildF(0.0f, 360.0f, 15.0f, EaseType::linear, "qtuLocalRotationZ"), 15.0f);
        qTween::AddTween(rays, qTweenParams::BuildF(0.0f, 1.0f, 0.3f, EaseType::easeOutSine, "qtuLocalScale"));
    }
}

void GamePowerup::ActivatePowerup() {
    GameUI* ui = gameUI.get();
    // A power-up of a later level shows its lock and does nothing.
    if (ui == nullptr || (lockedCont && lockedCont->activeSelf())) return;
    if (isChecked) {
        ui->DeactivatePowerup(powerupId);
    } else if (Stock() > 0 || TutorialHooks::IsPowerupTutorialLevel(GameUtils::ActiveGameId())) {
        ui->ActivatePowerup(powerupId);
    } else {
        ui->BuyPowerup(powerupId);
    }
}

void GamePowerup::SwitchCheckbox() {
    isChecked = !isChecked;
    updateChecked();
    // The flag is already flipped here, so the name sent tells the new state.
    TutorialHooks::OnButtonClick(isChecked ? "GamePowerupChecked" : "GamePowerupUnchecked", powerupId);
}

void GamePowerup::UpdateAmounts() {
    if (TextMesh* t = amountText.get()) t->setText(Sprintf::s("%d", Stock()));
    // While armed, the text gets its new number but stays hidden; updateChecked shows it again on
    // disarming.
    if (!isChecked) {
        const int32_t stock = Stock();
        Utils::ObjectActive(amountIcon ? amountIcon->gameObject() : nullptr, stock <= 0);
        Utils::ObjectActive(amountText ? amountText->gameObject() : nullptr, stock > 0);
    }
}

}  // namespace zb
