// The lucky wheel's window: eight slots laid out from the wheel data of the record, a spin after a watched rewarded
// video, landing on a slot that shows the reward the server fixed in advance, the reward popping, then a grey wheel
// with the countdown to the next spin. In out-of-moves mode the slots and the reward are the out-of-moves ones, and
// a moves reward goes to the out-of-moves window.
//
// The reward is credited in the same save that starts the cool-down, when the spin starts: a game ended mid-spin
// keeps what the video earned. The stop only shows it and tells the bars.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/BuildInfo.h"
#include "core/SafeEventListener.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace zb {

class BaseSprite;
class GameObject;
class GUIWindowBg;
class RewardContScript;
class TextMesh;

class WheelWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "WheelWindow";
    static constexpr int32_t kSlots = 8;
    static constexpr float kSlotRadius = 248.0f;
    // Where in its slot the wheel stops, in degrees past the slot's start: near the start, the middle or the end.
    static constexpr std::array<float, 3> kStopOffsets = {10.0f, 27.0f, 48.0f};

    Handle<TextMesh> titleText;
    Handle<GameObject> wheelSprite;  // the turning wheel
    Handle<BaseSprite> wheelSpriteInner, wheelSpriteMid;
    Handle<GameObject> handSprite;  // the pointer
    Handle<GameObject> wheelItemsCont;
    Handle<RewardContScript> rewardCont;
    Handle<GameObject> spinButton;
    Handle<GameObject> spinButtonScale;  // the pulsing container of the spin button
    Handle<TextMesh> creatureText;       // the host's speech
    Handle<TextMesh> timeLeftText;
    float angle = 0.0f;
    float handOffset = 7.5f;
    float handAngle = 0.0f;
    float handFieldSize = 45.0f;
    float handFieldMove = 13.0f;
    float handMaxAngle = 45.0f;
    float handSpeed = 200.0f;  // degrees per second
    float soundAngleOffset = -7.5f;
    int32_t lastSoundAngle = -999;
    int32_t soundAngleStep = 15;
    Color colorGray{0.45f, 0.45f, 0.45f, 1.0f};
    int32_t finalQuadrant = 0;
    bool isSpinning = false;
    bool isEnabled = false;  // a spin is possible
    bool isShown = false;
    bool isOutOfTurns = false;
    int32_t rewardType = 0;
    int32_t rewardParam = 0;
    std::string referrer;

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    // The pointer's swing while spinning; the countdown while cooling.
    void Update() override;

    void initContent();
    void initWheelCont();
    // Bound to the spin button.
    void Spin();
    void onRewardedVideoComplete(bool success);
    void doSpin();
    void updateAngle(float value);
    void onStop();
    // Bound to the close button: no closing while the wheel turns.
    void TryToCloseWindow();
    // The server's answer to the wheel request: new wheel data for the next spin, or (when it does not parse) none,
    // and the current data stays.
    static void onWheelData(const std::string& json);

    // Whether the slots showed the reward (false: the reward is in no slot and no spin is offered).
    bool hasSlotForReward() const { return !noSlot_; }

    // ---- the layout's rules
    // The wheel's rotation, in degrees, at which slot `quadrant` stops under the pointer with offset `p`.
    static float StopAngle(int32_t quadrant, float p, float from = 0.0f);
    static Vector3 SlotPosition(int32_t index);
    // The slot's Z rotation in degrees: its label reads outward.
    static float SlotRotation(int32_t index);
    // The template of a slot's reward type; empty for a type without one.
    static std::string SlotTemplate(int32_t type);
    static std::string SlotLabel(int32_t type, int32_t param);
    // A reward the wheel can give: a known type with an amount of at least 1, a power-up the table knows, moves
    // only where a board takes them (out-of-moves mode).
    static bool IsValidReward(int32_t type, int32_t param, bool outOfTurns);
    // The tick an angle falls in (one every soundAngleStep degrees, truncated toward zero).
    int32_t TickOf(float value) const;

    // Developer builds spin without a video and with the short cool-down of Config; release builds compile the
    // shortcut out. Tests and the --video option switch it off to use the video path.
    static bool DebugShortcuts() {
        if constexpr (BuildInfo::IS_DEBUG) return debugShortcuts_;
        return false;
    }
    static void SetDebugShortcuts(bool on) {
        if constexpr (BuildInfo::IS_DEBUG) debugShortcuts_ = on;
        (void)on;
    }

    ZB_MESSAGES(WheelWindow, Component, ZB_MESSAGE(WheelWindow, Spin), ZB_MESSAGE(WheelWindow, TryToCloseWindow))

    // Registers the slot templates "WheelItemCoins", "WheelItemCrackers", "WheelItemLives", "WheelItemPowerup",
    // "WheelItemMoves" and "WheelItemText" (idempotent).
    static void RegisterTemplates();
    // The popup "WheelWindow" with its wheel under `parent`, dimmed by `bg`.
    static WheelWindow* Build(GameObject* parent, GUIWindowBg* bg);

  private:
    void setSpeech(const char* text);
    void refreshTimeLeft();
    void removePulse();
    void tintWheel(Color c);
    // The cool-down starts and the reward is credited, in one save.
    void startCooldownAndCredit();
    void rewardShown();
    void cooled();

    bool noSlot_ = false;
    bool videoPending_ = false;
    static inline bool debugShortcuts_ = BuildInfo::IS_DEBUG;
};

}  // namespace zb
