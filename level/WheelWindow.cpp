// The lucky wheel's window.
//   [SECTION] Rules of the layout   stop angle, slot places, labels, valid rewards
//   [SECTION] Window                commands, content, slots, spin, angle, reward sequence
//   [SECTION] Templates and layout
#include "level/WheelWindow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/FormatUtils.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/LevelEndArt.h"
#include "gui/RewardContScript.h"
#include "gui/WheelArt.h"
#include "gui/WheelItemScript.h"
#include "gui/WindowCommand.h"
#include "net/ConnectionManager.h"
#include "platform/AudioMgr.h"

namespace zb {

namespace {

// The speech constants are also the translation keys: setSpeech() passes them through T::_, so a
// changed wording needs a matching key.
constexpr const char* kReadySpeech = "Hey there!\nWatch an ad and get a spin!";
constexpr const char* kComeBackSpeech = "Come back soon and spin my incredible wheel again!";
// Seconds from the stop to each step of the reward sequence.
constexpr float kRewardDelay = 0.5f;
// Runs before kMovesDelay, so cooled() has already ended the spin when a moves reward hides the
// window.
constexpr float kCoolDelay = 2.1f;
constexpr float kMovesDelay = 2.3f;
constexpr float kWheelRequestDelay = 10.0f;

template <class Event>
void queue(Event e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

}  // namespace

// ============================================================================================================
// [SECTION] Rules of the layout
// ============================================================================================================

float WheelWindow::StopAngle(int32_t quadrant, float p, float from) {
    // The remainder is the turn still missing from `from` to the target, and four full turns
    // (1440) are added for show. From 350 to quadrant 0 with p = 10: 10 - 350 = -340, plus 360 is
    // 20, so the result is 350 + 20 + 1440 = 1810, which is five turns and 10 degrees.
    float r = std::fmod(45.0f * static_cast<float>(quadrant) + p - from, 360.0f);
    // fmod keeps the sign of its first argument, and a negative remainder would shorten the spin
    // by up to a turn.
    if (r < 0.0f) r += 360.0f;
    return from + r + 1440.0f;
}

Vector3 WheelWindow::SlotPosition(int32_t index) {
    const float a = (67.5f - 45.0f * static_cast<float>(index)) * Mathf::Deg2Rad;
    return {kSlotRadius * std::cos(a), kSlotRadius * std::sin(a), 0.0f};
}

// Turns the slot's local up, which starts at 90 degrees, to point outward: slot 0 gets -22.5 and
// so faces 67.5, the same direction SlotPosition() places it in.
float WheelWindow::SlotRotation(int32_t index) {
    return -(45.0f * static_cast<float>(index) + 22.5f);
}

// The names must match those in RegisterTemplates(). Unknown types give an empty name, but
// initWheelCont() asks only after IsValidReward(), which accepts the same five types.
std::string WheelWindow::SlotTemplate(int32_t type) {
    switch (type) {
        case Constants::REWARD_COINS:
            return "WheelItemCoins";
        case Constants::REWARD_CRACKERS:
            return "WheelItemCrackers";
        case Constants::REWARD_LIVES:
            return "WheelItemLives";
        case Constants::REWARD_POWERUPS:
            return "WheelItemPowerup";
        case Constants::REWARD_MOVES:
            return "WheelItemMoves";
        default:
            return {};
    }
}

std::string WheelWindow::SlotLabel(int32_t type, int32_t param) {
    switch (type) {
        case Constants::REWARD_COINS:
        case Constants::REWARD_CRACKERS:
            return Sprintf::s("%d", param);
        case Constants::REWARD_LIVES:
        case Constants::REWARD_MOVES:
            return Sprintf::s("%dx", param);
        case Constants::REWARD_POWERUPS:
            return "1x";  // one unit of the power-up whose id the parameter is
        default:
            return {};
    }
}

// For a power-up the parameter is an id that must be known to GameUtils, not an amount. Extra
// moves count only in the out-of-turns wheel, so the same slot can be valid in one mode and empty
// in the other.
bool WheelWindow::IsValidReward(int32_t type, int32_t param, bool outOfTurns) {
    switch (type) {
        case Constants::REWARD_COINS:
        case Constants::REWARD_CRACKERS:
        case Constants::REWARD_LIVES:
            return param >= 1;
        case Constants::REWARD_POWERUPS:
            return param >= 1 && GameUtils::GetPowerup(param) != nullptr;
        case Constants::REWARD_MOVES:
            return param >= 1 && outOfTurns;
        default:
            return false;
    }
}

// The angle is rounded to whole degrees before the division, so the result changes once per
// soundAngleStep and updateAngle() can compare it with the last one.
int32_t WheelWindow::TickOf(float value) const {
    // Integer division truncates toward zero, as the ticks do.
    return static_cast<int32_t>(std::nearbyint(value + soundAngleOffset)) / soundAngleStep;
}

// ============================================================================================================
// [SECTION] Window
// ============================================================================================================

void WheelWindow::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
    ThreadsafeTimer::Add(gameObject())->Later(15.0f, Callback(this, [] {
                                                  GameFlowServices::Instance().InitRewardedVideo();
                                              }));
}

void WheelWindow::HandleEvent(const IEvent& evt) {
    // A null result means the event is not a command for this window.
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        // A second "Show" while the wheel turns must not lay the wheel out again under it.
        if (isSpinning) return;
        isShown = true;
        // Must be set before initContent(), which picks the normal or the end-game rewards by it.
        isOutOfTurns = e->param > 0;
        referrer = e->category;
        GameFlowServices::Instance().WheelShown(referrer);
        GameFlowServices::Instance().InitRewardedVideo();
        initContent();
    } else if (e->action == "Hide") {
        isShown = false;
        removePulse();
    }
}

void WheelWindow::setSpeech(const char* text) {
    if (TextMesh* t = creatureText.get()) t->setText(T::_(text));
}

// The pulse is a queue that feeds tweens to this object, so both are stopped. doSpin() needs that
// before it shrinks the same scale, and initContent() before it adds a new queue.
void WheelWindow::removePulse() {
    if (GameObject* pulse = spinButtonScale.get()) {
        qQueue::Stop(pulse);
        qTween::Stop(pulse);
    }
}

void WheelWindow::tintWheel(Color c) {
    for (BaseSprite* s : {wheelSpriteInner.get(), wheelSpriteMid.get()}) {
        if (s == nullptr) continue;
        // A fade to grey still running (the cool-down ended during it) would take the new colour back.
        qTween::Stop(s->gameObject(), "qtuSpriteColor");
        s->setColor(c);
    }
}

void WheelWindow::refreshTimeLeft() {
    if (TextMesh* t = timeLeftText.get()) t->setText(FormatUtils::FormatTimeLeftMS(GUIUtils::TimeLeftToWheel()));
}

// Rebuilds the window from scratch, on "Show" and again from Update() when the cool-down ends, so
// it undoes whatever an earlier spin left behind. It ends in one of three states: ready to spin
// (isEnabled), reward without a slot (noSlot_), or cooling (neither flag set).
void WheelWindow::initContent() {
    if (TextMesh* t = titleText.get()) t->setText(T::_("Lucky Wheel"));
    GameObject* wheel = wheelSprite.get();
    if (wheel) wheel->setLocalScale(Vector3::one());
    if (RewardContScript* r = rewardCont.get()) r->Hide();
    isSpinning = false;
    // Cleared before initWheelCont(), which sets it again if the reward fits no slot.
    noSlot_ = false;
    if (GameObject* b = spinButton.get()) b->setLocalScale(Vector3::one());
    if (GameObject* pulse = spinButtonScale.get()) {
        // doSpin() shrinks this object to zero, so it is made active and full size again before
        // the new pulse starts.
        pulse->SetActive(true);
        pulse->setLocalScale(Vector3::one());
        removePulse();
        qQueue* q = qQueue::AddQueue(pulse, true);
        // One second up and one second down; the second half ends at 0.9 where the first began, so
        // a repeat shows no jump.
        q->AddTween(pulse, qTweenParams::BuildF(0.9f, 1.1f, 1.0f, EaseType::easeInOutSine, "qtuLocalScale"), 1.0f);
        q->AddTween(pulse, qTweenParams::BuildF(1.1f, 0.9f, 1.0f, EaseType::easeInOutSine, "qtuLocalScale"), 1.0f);
    }
    angle = 0.0f;
    handAngle = 0.0f;
    if (wheel) wheel->setLocalRotation(Quaternion::identity());
    if (GameObject* hand = handSprite.get()) hand->setLocalRotation(Quaternion::identity());

    if (GUIUtils::IsWheelAvailable()) {
        setSpeech(kReadySpeech);
        // Shown before initWheelCont() runs, because that call may hide the button again when no
        // spin can be offered.
        Utils::ObjectActive(spinButton.get(), true);
        Utils::ObjectActive(timeLeftText ? timeLeftText->gameObject() : nullptr, false);
        initWheelCont();
        isEnabled = !noSlot_;
        return;
    }
    Utils::ObjectActive(spinButton.get(), false);
    Utils::ObjectActive(timeLeftText ? timeLeftText->gameObject() : nullptr, true);
    // Cooling: a grey wheel without slots.
    if (GameObject* items = wheelItemsCont.get()) Utils::DestroyChildren(items, true);
    tintWheel(colorGray);
    setSpeech(kComeBackSpeech);
    // Disabled with noSlot_ still false is the state in which Update() counts down and later calls
    // initContent() again.
    isEnabled = false;
    refreshTimeLeft();
}

// Fills the slots from the current wheel data and chooses finalQuadrant, the slot the spin will
// stop on. The prize is fixed before the spin; the animation only has to reach it. Without wheel
// data the reward stays 0,0, no slot is made and the no-spin branch is taken.
void WheelWindow::initWheelCont() {
    const auto& wheel = GameManager::Instance()->Wheel();
    rewardType = 0;
    rewardParam = 0;
    if (wheel) {
        rewardType = isOutOfTurns ? wheel->endGameRewardType : wheel->rewardType;
        rewardParam = isOutOfTurns ? wheel->endGameRewardParam : wheel->rewardParam;
    }
    Utils::DebugLog("Rewards %b: %d,%d", isOutOfTurns, rewardType, rewardParam);
    tintWheel(Color::white());
    GameObject* items = wheelItemsCont.get();
    if (items) Utils::DestroyChildren(items, true);
    RegisterTemplates();

    const bool rewardValid = IsValidReward(rewardType, rewardParam, isOutOfTurns);
    std::vector<int32_t> candidates;
    // Items beyond kSlots are ignored. The loop index is also the slot's place, so a skipped item
    // leaves a gap instead of shifting the later ones.
    const size_t count = wheel ? std::min<size_t>(wheel->items.size(), kSlots) : 0;
    for (size_t n = 0; n < count; ++n) {
        const int32_t i = static_cast<int32_t>(n);
        const auto& item = wheel->items[n];
        if (!item) continue;
        const int32_t type = isOutOfTurns ? item->typeEndGame : item->type;
        const int32_t param = isOutOfTurns ? item->paramEndGame : item->param;
        Utils::DebugLog("Item: %d,%d", type, param);
        // A slot the wheel cannot give stays empty and is never landed on.
        if (!IsValidReward(type, param, isOutOfTurns)) continue;
        // The same prize may stand in several slots. If slots 1 and 5 both match the reward, both
        // are collected and one is drawn at random below.
        if (rewardValid && type == rewardType && param == rewardParam) candidates.push_back(i);
        GameObject* slot = Instantiate(SlotTemplate(type), items);
        if (slot == nullptr) continue;
        if (type == Constants::REWARD_POWERUPS) {
            const std::string objectName = GameUtils::GetPowerupObjectName(param);
            // The power-up's own picture on the slot's icon, so that it does not cover the label.
            GameObject* icon = slot->Find("Icon");
            if (!objectName.empty() && Template::Find(objectName)) {
                if (GameObject* picture = Instantiate(objectName, icon ? icon : slot)) {
                    picture->setLocalPosition(Vector3::zero());
                    picture->setLocalScale({1.1f, 1.1f, 1.1f});
                }
            }
        }
        if (GameObject* text = Instantiate("WheelItemText", slot)) {
            text->setLocalPosition(Vector3::zero());
            if (auto* label = text->GetComponent<WheelItemScript>()) label->Init(SlotLabel(type, param));
        }
        slot->setLocalPosition(SlotPosition(i));
        slot->setLocalScale(Vector3::one());
        slot->setLocalRotation(Quaternion::Euler(0, 0, SlotRotation(i)));
    }
    if (candidates.empty()) {
        // The server's reward stands in no slot: a spin would land on a slot that is not the prize. No spin is
        // offered, so no video is watched and nothing is spent.
        LogWarning(
            Sprintf::s("Lucky wheel: the reward %d,%d is in no slot; no spin is offered", rewardType, rewardParam));
        // Also keeps Update() from rebuilding: a disabled wheel with no time left would otherwise
        // run initContent() on every frame.
        noSlot_ = true;
        finalQuadrant = 0;
        Utils::ObjectActive(spinButton.get(), false);
        setSpeech(kComeBackSpeech);
        return;
    }
    finalQuadrant = Utils::GetRandomItem(candidates);
}

// Reached by name from the button made in Build(), so a rename must change that string as well.
// videoPending_ blocks further clicks between the request for a video and its result.
void WheelWindow::Spin() {
    if (!isEnabled || isSpinning || videoPending_) return;
    if (DebugShortcuts()) {
        doSpin();
        return;
    }
    GameFlowServices& services = GameFlowServices::Instance();
    if (!GUIUtils::IsWheelVideoAvailable()) {
        // Asks for a video now, so that a later click may find one.
        services.InitRewardedVideo();
        GUIUtils::NativeOKDialog(T::_("Error"),
                                 T::_("Sorry, no video is available at the moment. Please try again later!"));
        return;
    }
    Utils::DebugLog("Show rewarded video");
    videoPending_ = true;
    // The video can outlast the window, so its callback goes through a handle that is tested first
    // instead of a raw pointer.
    const Handle<WheelWindow> self(this);
    const bool gameEnd = isOutOfTurns;
    // Deferred by a millisecond, so the video is requested from the timer and not from inside the
    // click.
    ThreadsafeTimer::Add(gameObject())->Later(0.001f, Callback(this, [self, gameEnd] {
                                                  const bool shown = GameFlowServices::Instance().ShowRewardedVideo(
                                                      [self](bool success) {
                                                          if (WheelWindow* w = self.get())
                                                              w->onRewardedVideoComplete(success);
                                                      },
                                                      gameEnd);
                                                  // If no video was shown, the pending flag must be
                                                  // dropped here or Spin() would refuse every later
                                                  // click. The handle is read again because the window
                                                  // may have gone during the call.
                                                  if (WheelWindow* w = self.get(); w && !shown)
                                                      w->videoPending_ = false;
                                              }));
}

void WheelWindow::onRewardedVideoComplete(bool success) {
    Utils::DebugLog("onRewardedVideoComplete: %b", success);
    // Cleared for both outcomes: after a failed or broken-off video the wheel stays enabled,
    // nothing is credited and the player can try again.
    videoPending_ = false;
    if (!success) return;
    doSpin();
    GameFlowServices::Instance().InitRewardedVideo();
}

// The cool-down and the prize are recorded together, in one batch, when the spin starts. Leaving
// during the animation therefore neither loses the prize nor leaves the wheel free for another
// spin. rewardShown() must not credit it a second time.
void WheelWindow::startCooldownAndCredit() {
    MobilePrefs& prefs = MobilePrefs::Instance();
    GameManager* gm = GameManager::Instance();
    MobilePrefs::CommitBatch batch(prefs);
    prefs.SetLastWheelTime(Utils::GetUnixTimestamp());
    gm->AddReward(rewardType, rewardParam, false);
    gm->SaveNow();
}

void WheelWindow::doSpin() {
    // Checked again because the call may come from the video's callback, well after Spin() made
    // its own checks.
    if (!isEnabled || isSpinning) return;
    GameFlowServices::Instance().WheelSpin(referrer);
    angle = 0.0f;
    isSpinning = true;
    startCooldownAndCredit();
    removePulse();
    if (GameObject* pulse = spinButtonScale.get())
        qTween::AddTween(pulse,
                         qTweenParams::BuildF(1.0f, 0.0f, 0.3f, EaseType::easeOutSine, "qtuLocalScale", "qtcHide"));
    setSpeech("Good luck!");
    // Varies where inside the slot the wheel halts; the slot itself is already decided by
    // finalQuadrant.
    const float p = kStopOffsets[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(kStopOffsets.size())))];
    // Both report the angle during the first second; the long one is added last, so its value is the one drawn.
    qTween::AddTween(gameObject(), qTweenParams::BuildF(0.0f, 720.0f, 1.0f, EaseType::easeInWheel,
                                                        qTweenParams::UpdateF([this](float v) { updateAngle(v); })));
    // Only this tween ends the spin, through onStop(). The angle is 0 here, so quadrant 3 with an
    // offset of 30 would give 135 + 30 + 1440 = 1605 degrees in six seconds.
    qTween::AddTween(
        gameObject(),
        qTweenParams::BuildF(angle, StopAngle(finalQuadrant, p, angle), 6.0f, EaseType::easeOutWheel,
                             qTweenParams::UpdateF([this](float v) { updateAngle(v); }), [this] { onStop(); }));
}

void WheelWindow::updateAngle(float value) {
    const int32_t tick = TickOf(value);
    // A sound plays only when the tick changes, and once per call, so a fast frame that crosses
    // several ticks still gives one sound.
    if (tick != lastSoundAngle) {
        lastSoundAngle = tick;
        static constexpr const char* kTicks[] = {"wheel1", "wheel2", "wheel3"};
        AudioMgr::Instance().PlaySound(kTicks[Random::Range(0, 3)]);
    }
    // Update() reads this value to move the pointer.
    angle = value;
    if (GameObject* wheel = wheelSprite.get()) wheel->setLocalRotation(Quaternion::Euler(0, 0, value));
}

void WheelWindow::Update() {
    if (!isShown) return;
    if (isSpinning) {
        // The pointer first falls back toward rest at handSpeed; the lines below may then lift it
        // again if a pin is pushing.
        handAngle = std::max(0.0f, handAngle - handSpeed * Time::deltaTime());
        // The position inside the field between two pins. Only its last handFieldMove part lifts
        // the pointer, in proportion. With a field of 45 and a move of 10, pushing starts at 35,
        // and a = 40 gives half of handMaxAngle. Past the pin the position wraps to 0 and the
        // pointer drops back.
        const float a = std::fmod(angle - handOffset, handFieldSize);
        const float push = handFieldSize - handFieldMove;
        if (a > push) handAngle = std::max(handAngle, handMaxAngle * (a - push) / handFieldMove);
        // Negative, since the pointer hangs below its pivot: its tip swings left, the way the top
        // of the wheel moves as its angle grows.
        if (GameObject* hand = handSprite.get()) hand->setLocalRotation(Quaternion::Euler(0, 0, -handAngle));
    }
    // Only a cooling wheel counts down. Zero is still shown as time left; the content is rebuilt
    // once the value falls below it.
    if (!isEnabled && !isSpinning && !noSlot_) {
        if (GUIUtils::TimeLeftToWheel() >= 0) {
            refreshTimeLeft();
        } else {
            initContent();
        }
    }
}

// Starts the closing sequence, timed from the stop: reward at 0.5 s, grey wheel at 2.1 s, and for
// a moves reward the hand-over at 2.3 s. isSpinning stays set until cooled(), so the window cannot
// be closed by its button before then.
void WheelWindow::onStop() {
    ThreadsafeTimer* timer = ThreadsafeTimer::Add(gameObject());
    timer->Later(kRewardDelay, Callback(this, &WheelWindow::rewardShown));
    timer->Later(kCoolDelay, Callback(this, &WheelWindow::cooled));
    if (rewardType == Constants::REWARD_MOVES) {
        // Kept by value, because initWheelCont() overwrites rewardParam whenever the content is
        // rebuilt.
        const int32_t moves = rewardParam;
        timer->Later(kMovesDelay, Callback(this, [moves] {
                         if (EventManager* bus = EventManager::Instance()) {
                             // The hide is triggered directly and the moves are queued after it,
                             // for the window that asked for them.
                             bus->TriggerEvent(WindowEvent(kName, "Hide", 0.0f));
                             bus->QueueEvent(WindowEvent("OutOfMovesWindow", "AddWheelMoves", moves, 0, 0, 0));
                         }
                     }));
    }
    // The data of the next spin, whether or not this window is still there.
    ThreadsafeTimer::Instance()->Later(
        kWheelRequestDelay, Callback([] {
            ConnectionManager::Instance()->QueueAction(std::make_shared<ActionData>(Constants::ACTION_GET_WHEEL));
        }));
}

void WheelWindow::rewardShown() {
    // Credited when the spin started: shown and announced now, not credited again.
    if (RewardContScript* r = rewardCont.get()) r->ShowReward(rewardType, rewardParam, true, false);
    // A type of 0 means there is no value to announce for this reward, so no event is sent.
    if (const int32_t type = GameManager::RewardUpdateType(rewardType); type != 0)
        queue(ValueUpdateEvent(type, true, 0, 0));
    setSpeech("Congratulations!");
}

// Brings the window to the same cooling state as the last part of initContent(), but fades the
// wheel to grey instead of switching it. The spin button needs no call here, as doSpin() has
// already shrunk it away.
void WheelWindow::cooled() {
    if (GameObject* wheel = wheelSprite.get()) wheel->setLocalRotation(Quaternion::identity());
    if (GameObject* hand = handSprite.get()) hand->setLocalRotation(Quaternion::identity());
    if (GameObject* items = wheelItemsCont.get()) Utils::DestroyChildren(items);
    for (BaseSprite* s : {wheelSpriteInner.get(), wheelSpriteMid.get()}) {
        if (s == nullptr) continue;
        qTween::AddTween(s->gameObject(),
                         qTweenParams::BuildC(s->color(), colorGray, 0.4f, EaseType::linear, "qtuSpriteColor"));
    }
    // Together with isSpinning below, this hands the window to the countdown in Update().
    isEnabled = false;
    Utils::ObjectActive(timeLeftText ? timeLeftText->gameObject() : nullptr, true);
    refreshTimeLeft();
    isSpinning = false;
    setSpeech(kComeBackSpeech);
}

// The close button calls this by the name given in Build(). The request is dropped during a spin,
// not kept for later, so the player has to press again.
void WheelWindow::TryToCloseWindow() {
    if (isSpinning) return;
    queue(WindowEvent(kName, "Hide", 0.0f));
}

// An open window keeps its slots, reward and finalQuadrant; new data takes effect at the next
// initContent(). Data that cannot be read changes nothing and sends no event.
void WheelWindow::onWheelData(const std::string& json) {
    auto wheel = GameManager::ReadWheel(json);
    if (!wheel) return;  // logged; the current data stays
    GameManager::Instance()->SetWheel(std::move(wheel));
    queue(ValueUpdateEvent(ValueUpdateEvent::WHEEL, true, 0, 0));
}

// ============================================================================================================
// [SECTION] Templates and layout
// ============================================================================================================

namespace {

const Color kDark{0.45f, 0.25f, 0.1f, 1.0f};

// The builder keeps the `frame` pointer and uses it each time a slot is made, so pass string
// literals or other text that lives as long as the template.
void registerSlot(const char* name, const char* frame) {
    Template::Register(name, [frame](GameObject& root) {
        LevelEndArt::Register();
        GameObject* icon = GameObject::Create("Icon", &root);
        // Outward of the label: the slot's local up points away from the wheel's centre.
        icon->setLocalPosition({0, 38, -1});
        auto* s = icon->AddComponent<Sprite>();
        s->SetSprite(LevelEndArt::kCollection, frame);
        s->setScale({0.75f, 0.75f, 1});
    });
}

// A wheel frame `framePixels` wide drawn `size` units wide.
Sprite* sprite(const char* name, GameObject* parent, Vector3 pos, const char* frame, float size, float framePixels) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(WheelArt::kCollection, frame);
    // Size over frame width: the 512-pixel rim drawn 720 units wide gets a scale of 1.40625 on
    // both axes.
    s->setScale({size / framePixels, size / framePixels, 1});
    return s;
}

}  // namespace

void WheelWindow::RegisterTemplates() {
    // "WheelItemText" is registered last and stands for the whole set, so a repeated call from
    // initWheelCont() returns at once. Keep it last, or a found name would no longer mean that the
    // others exist.
    if (Template::Find("WheelItemText")) return;
    registerSlot("WheelItemCoins", "coin");
    registerSlot("WheelItemCrackers", "cracker");
    registerSlot("WheelItemLives", "life");
    registerSlot("WheelItemPowerup", "powerup");
    registerSlot("WheelItemMoves", "moves");
    Template::Register("WheelItemText", [](GameObject& root) {
        GameObject* g = GameObject::Create("Text", &root);
        // Below the slot's middle, so toward the hub, while the icon sits above it toward the rim.
        g->setLocalPosition({0, -32, -2});
        auto* t = g->AddComponent<TextMesh>();
        t->fontSize = 44.0f;
        t->setColor(kDark);
        // WheelItemScript::Init() is given the label's text, and this handle ties the script to
        // the mesh made here.
        root.AddComponent<WheelItemScript>()->paramText = Handle<TextMesh>(t);
    });
}

// Builds the window's objects once and stores handles to those that change later. Texts and states
// are left to initContent(), so the window is not ready to spin until a "Show" arrives.
WheelWindow* WheelWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    WheelArt::Register();
    RegisterTemplates();
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {960, 1600};
    spec.z = -330.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    if (UIItem* close = w->closeButton.get()) close->SendMessageOnClickMethodName = "TryToCloseWindow";
    auto* win = root->AddComponent<WheelWindow>();
    if (GameObject* title = cont->Find("Title")) win->titleText = Handle<TextMesh>(title->GetComponent<TextMesh>());
    win->creatureText =
        Handle<TextMesh>(GUIBuilder::Text("Speech", "", cont, {0, 610, -2}, 42.0f, kDark, spec.size.x - 160.0f));

    // The wheel's base is turned so that the pointer, at 97.5 degrees of the wheel's frame (where every stop
    // offset lands inside the slot), stands at the top of the screen.
    const float wheelY = 60.0f;
    GameObject* base = GameObject::Create("WheelBase", cont);
    base->setLocalPosition({0, wheelY, -2});
    base->setLocalRotation(Quaternion::Euler(0, 0, -7.5f));
    sprite("Rim", base, {0, 0, 0}, "rim", 720.0f, 512.0f);
    // This is the object updateAngle() turns. Face, pins, slots and hub are its children and turn
    // with it, while the rim stays on the base and the pointer on the window's container.
    GameObject* wheel = GameObject::Create("Wheel", base);
    wheel->setLocalPosition({0, 0, -1});
    win->wheelSprite = Handle<GameObject>(wheel);
    win->wheelSpriteMid = Handle<BaseSprite>(sprite("Mid", wheel, {0, 0, 0}, "face", 670.0f, 512.0f));
    // A pin on every slot's border.
    for (int32_t k = 0; k < kSlots; ++k) {
        // Pins stand at multiples of 45 degrees and slot centres halfway between: slot 0, centred
        // at 67.5, lies between the pins at 45 and 90.
        const float a = 45.0f * static_cast<float>(k) * Mathf::Deg2Rad;
        sprite("Pin", wheel, {342.0f * std::cos(a), 342.0f * std::sin(a), -1}, "pin", 26.0f, 32.0f);
    }
    // Slots get a container of their own, so DestroyChildren() can clear them without removing the
    // face, the pins or the hub.
    GameObject* items = GameObject::Create("Items", wheel);
    items->setLocalPosition({0, 0, -2});
    win->wheelItemsCont = Handle<GameObject>(items);
    win->wheelSpriteInner = Handle<BaseSprite>(sprite("Inner", wheel, {0, 0, -3}, "hub", 130.0f, 128.0f));

    // The pointer hangs from its pivot above the wheel and swings about it.
    GameObject* hand = GameObject::Create("Hand", cont);
    hand->setLocalPosition({0, wheelY + 440.0f, -6});
    Sprite* pointer = sprite("Pointer", hand, {0, -55, 0}, "pointer", 90.0f, 96.0f);
    pointer->gameObject()->setLocalRotation(Quaternion::Euler(0, 0, 180));
    win->handSprite = Handle<GameObject>(hand);

    win->rewardCont = Handle<RewardContScript>(RewardContScript::Build(cont, {0, wheelY, -10}));

    // A wrapper around the button: the pulse and the shrinking change the wrapper's scale and
    // leave the button's own scale alone.
    GameObject* pulse = GameObject::Create("SpinScale", cont);
    pulse->setLocalPosition({0, -470, -3});
    win->spinButtonScale = Handle<GameObject>(pulse);
    UIItem* spin = GUIBuilder::Button("SpinButton", T::_("Spin!"), pulse, {0, 0, 0}, {440, 150}, root, "Spin",
                                      {0.3f, 0.75f, 0.35f, 1.0f});
    win->spinButton = Handle<GameObject>(spin->gameObject());
    // Shares its place with the spin button; initContent() shows one and hides the other, so it
    // starts hidden.
    win->timeLeftText = Handle<TextMesh>(GUIBuilder::Text("TimeLeft", "", cont, {0, -470, -3}, 84.0f, kDark));
    win->timeLeftText->gameObject()->SetActive(false);
    return win;
}

}  // namespace zb
