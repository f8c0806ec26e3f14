// The window before a level: its number, the stars already earned, the band aid still to collect, the level's goals
// (the goal counters of the level's interface, with the tile pictures and the amounts the level asks for) and three
// boosters to tick. "Play" hands the level to the board's start values, spends the ticked boosters and a life, and
// starts the transition to the board. Addressed as "StartGameWindow".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/PowerupItem.h"
#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"
#include "level/OncePerShow.h"

namespace zb {

class GameGoals;
class GameObject;
class GUIWindowBg;
class Sprite;
class TextMesh;

// One booster button of the start window.
class StartGamePowerup : public Component {
  public:
    Handle<GameObject> unlockedCont, lockedCont, powerupCont;
    Handle<Sprite> bgSprite, amountSprite, amountIcon;
    Handle<TextMesh> amountText;
    int32_t powerupId = 0;
    std::shared_ptr<Constants::PowerupItem> item;
    bool isChecked = false;
    int32_t powerupAmountVal = 0;

    void Awake() override;
    void Init(bool checked);
    // The button: untick; tick with stock; else the power-up shop, ticking once it brings stock.
    void SwitchCheckbox();
    bool GetCheck() const { return isChecked; }
    void SetCheck(bool checked);
    void DisableCheck() { SetCheck(false); }
    bool isLocked() const;

    ZB_MESSAGES(StartGamePowerup, Component, ZB_MESSAGE(StartGamePowerup, SwitchCheckbox))

  private:
    void updateChecked();
    void buyPowerup();
};

class StartGameWindow : public SafeEventListener {
  public:
    Handle<TextMesh> title, boostersText;
    std::array<Handle<Sprite>, 3> stars, bandAids;
    std::array<Handle<StartGamePowerup>, 3> powerups;
    // The level's goals, drawn as the level's interface draws them.
    Handle<GameGoals> goals;
    int32_t mapId = 0;
    int32_t levelId = 0;

    // The window (of the horizontal kind) with its content, under `parent`.
    static StartGameWindow* Build(GameObject* parent, GUIWindowBg* bg);

    void Awake() override;
    void Start() override;
    void HandleEvent(const IEvent& evt) override;
    void initCont(int32_t map, int32_t level);
    // The play button.
    void Play();

    ZB_MESSAGES(StartGameWindow, Component, ZB_MESSAGE(StartGameWindow, Play))

  private:
    void showGoals();
    // As many goal slots as the level's interface has.
    static constexpr int32_t kGoalSlots = 4;
    // Spends the ticked boosters still in stock; the ones spent, for the board to place.
    std::vector<int32_t> spendBoosters();
    void decrementLives();

    // Play acts once per show.
    OncePerShow played_;
    // Shown and not yet hidden: a hide then ends what the window's show began (the lessons over it).
    bool open_ = false;
};

}  // namespace zb
