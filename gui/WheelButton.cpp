/*
 * Keeps a button's looks in step with the state of the wheel and queues the wheel window on a
 * click. Build makes the object tree with its parts hidden, Show lets updateState act, and Init
 * starts the timer that repeats it. updateState compares what GUIUtils reports with isEnabled and
 * isActive and changes the parts only where they differ.
 */
#include "gui/WheelButton.h"

#include "core/EventManager.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/ui/UIItem.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIUtils.h"
#include "gui/RaysRotationScript.h"
#include "gui/UIButtonTween.h"
#include "gui/WheelArt.h"

namespace zb {

void WheelButton::Init() {
    showParts(false);
    // A second Init hides the parts again but must not start a second chain of timers.
    if (checking_) return;
    checking_ = true;
    ThreadsafeTimer::Add(gameObject())->Later(1.0f, Callback(this, &WheelButton::checkState));
}

void WheelButton::checkState() {
    // The timer is armed again on every check, so the chain also goes on while the button is
    // hidden and updateState returns at once.
    ThreadsafeTimer::Add(gameObject())->Later(1.0f, Callback(this, &WheelButton::checkState));
    updateState();
}

void WheelButton::showParts(bool visible) {
    Utils::ObjectActive(exclamationMark.get(), visible);
    Utils::ObjectActive(mainCont.get(), visible);
}

void WheelButton::updateState() {
    if (!isShown) return;
    const bool enabled = GUIUtils::IsWheelEnabled();
    const bool ready = GUIUtils::IsWheelAvailable() && GUIUtils::IsWheelVideoAvailable();
    if (!enabled) {
        if (isEnabled) {
            showParts(false);
            stopAnimation();
            isEnabled = false;
        }
        return;
    }
    if (!isEnabled) {
        // This shows the mark too. If no spin is ready, isActive becomes true below, and the last
        // branch then hides the mark and clears the flag again.
        showParts(true);
        isEnabled = true;
        // So that the step below switches the animation to what `ready` asks.
        isActive = !ready;
    }
    // Acting only on a change keeps the check from restarting the turn every second.
    if (ready && !isActive) {
        Utils::ObjectActive(exclamationMark.get(), true);
        startAnimation();
    } else if (!ready && isActive) {
        Utils::ObjectActive(exclamationMark.get(), false);
        stopAnimation();
    }
}

void WheelButton::Show(bool outOfTurns) {
    // Stored before the test below, so a button already shown can still switch its mode.
    isOutOfTurns = outOfTurns;
    if (isShown) return;
    Utils::DebugLog("WheelButton.Show");
    isShown = true;
    // With both flags cleared, updateState treats the button as new and shows it at once instead
    // of at the next check.
    isActive = false;
    isEnabled = false;
    showParts(false);
    updateState();
}

void WheelButton::Hide() {
    if (!isShown) return;
    Utils::DebugLog("WheelButton.Hide");
    isShown = false;
    showParts(false);
    stopAnimation();
}

void WheelButton::startAnimation() {
    Utils::DebugLog("Starting Animation");
    // Set even when there is no icon, so that the mark's state and the flag stay together.
    isActive = true;
    GameObject* icon = wheelSprite.get();
    if (icon == nullptr) return;
    qQueue* q = qQueue::AddQueue(icon, true);
    // From -65 to 295 degrees is one full turn, so the icon ends at the angle it started from.
    q->AddTween(icon, qTweenParams::BuildF(initialRotation, endRotation, 2.0f, EaseType::easeOutSine, "raysRotationZ"),
                2.0f);
}

void WheelButton::stopAnimation() {
    Utils::DebugLog("Stopping Animation");
    isActive = false;
    GameObject* icon = wheelSprite.get();
    if (icon == nullptr) return;
    // The queue and the running tween are stopped before the angle is reset, or a later step could
    // turn the icon away again.
    qQueue::Stop(icon);
    qTween::Stop(icon);
    icon->setLocalRotation(Quaternion::Euler(0, 0, initialRotation));
}

void WheelButton::ShowWheelWindow() {
    QueueWheelWindow(isOutOfTurns);
}

void WheelButton::QueueWheelWindow(bool outOfTurns) {
    EventManager* bus = EventManager::Instance();
    // Without an event manager the request is dropped.
    if (bus == nullptr) return;
    WindowEvent e("WheelWindow", "Show", 0.0f);
    e.param = outOfTurns ? 1 : 0;
    e.category = outOfTurns ? "out_of_moves" : "bottom_bar";
    bus->QueueEvent(std::move(e));
}

// The button is returned hidden: the caller uses Show to make it appear and Init to keep it up to
// date.
WheelButton* WheelButton::Build(GameObject* parent, Vector3 pos, float size) {
    WheelArt::Register();
    GameObject* root = GameObject::Create("WheelButton", parent);
    root->setLocalPosition(pos);
    auto* button = root->AddComponent<WheelButton>();
    GameObject* cont = GameObject::Create("MainCont", root);
    button->mainCont = Handle<GameObject>(cont);
    // The button's face: a round plate that takes the click.
    GameObject* face = GameObject::Create("Button", cont);
    auto* plate = face->AddComponent<Sprite>();
    plate->SetSprite(WheelArt::kCollection, "button");
    // The frame is 128 across, so a size of 192 gives a scale of 1.5.
    plate->setScale({size / 128.0f, size / 128.0f, 1});
    face->AddComponent<BoxCollider>()->size = {size, size, 10};
    auto* item = face->AddComponent<UIItem>();
    // The click lands on the face, but the method belongs to the root's component; the name must
    // match the one listed in ZB_MESSAGES.
    item->sendMessageTarget = Handle<GameObject>(root);
    item->SendMessageOnClickMethodName = "ShowWheelWindow";
    face->AddComponent<UIButtonTween>();
    GameObject* icon = GameObject::Create("Icon", face);
    icon->setLocalPosition({0, 0, -1});
    auto* wheel = icon->AddComponent<Sprite>();
    wheel->SetSprite(WheelArt::kCollection, "icon");
    wheel->setScale({size * 0.8f / 128.0f, size * 0.8f / 128.0f, 1});
    icon->AddComponent<RaysRotationScript>();
    icon->setLocalRotation(Quaternion::Euler(0, 0, button->initialRotation));
    button->wheelSprite = Handle<GameObject>(icon);
    // The mark hangs from the root and not from the container, which is why showParts switches
    // both.
    GameObject* mark = GameObject::Create("Exclamation", root);
    // At size 100 the mark sits 38 units right of and above the centre and is 35 across; the
    // negative depth puts it in front of the icon.
    mark->setLocalPosition({size * 0.38f, size * 0.38f, -3});
    auto* m = mark->AddComponent<Sprite>();
    m->SetSprite(WheelArt::kCollection, "mark");
    m->setScale({size * 0.35f / 64.0f, size * 0.35f / 64.0f, 1});
    button->exclamationMark = Handle<GameObject>(mark);
    cont->SetActive(false);
    mark->SetActive(false);
    return button;
}

}  // namespace zb
