// The board interface ("/GUI/BoardUI"): the moves left, the score meter with its stars, the goal counters, the
// power-up buttons with the dimming shadow while one is armed, and the pause button. The board drives it by direct
// calls; it answers the board only through board commands on the bus.
//
// At most one power-up is armed at a time: arming another, or offering the shop for another, first disarms the
// armed one (on the board too), so that the effect the board fires is always the one the player sees armed and
// `currentPowerupId` names it.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardUIInterface.h"
#include "config/Config.h"
#include "engine/scene/Object.h"
#include "level/UIGoals.h"

namespace zb {

class GameGoals;
class GameObject;
class GamePowerup;
class GameScore;
class Sprite;
class TextMesh;

class GameUI : public BoardUIInterface {
  public:
    static constexpr float SHADOW_ALPHA = 0.3f;

    bool isReskin = false;
    Handle<TextMesh> movesText, movesLeft;
    Handle<GameGoals> goals;
    Handle<GameScore> score;
    Handle<GameObject> pauseCont;
    std::vector<Handle<GamePowerup>> powerups;
    Handle<Sprite> powerupsShadow;
    // The power-up last armed or offered in the shop.
    int32_t currentPowerupId = 0;
    // The edition: the plain interface serves edition 1, the reskinned one the others.
    int32_t gameId = Config::GAME_ID;

    // "BoardUI" under `parent` with its bars "TopBoardUI" and "BotBoardUI" (side panels) and four power-ups.
    static GameUI* Build(GameObject* parent, bool reskin = true, int32_t gameId = Config::GAME_ID);

    void Awake() override;
    void Start() override;
    void HandleEvent(const IEvent& evt) override;

    // ---- called by the board
    void Init(const BoardGoals& boardGoals, BoardTileInitializer* tileInitializer,
              const std::vector<int32_t>& starScores) override;
    void SetMoves(int32_t moves) override;
    void SetScore(int32_t value) override;
    void SetGoalValue(const BoardGoals::GoalItem& goal) override;
    GameObject* GetGoalPosition(int32_t id, int32_t type) override;
    void DeactivatePowerup() override;
    void DecrementPowerup() override;
    // The same in the interface's own goal form (the transition's preview uses it too).
    void Init(const UIGoals& questGoals, std::vector<int32_t> starScores);
    void SetGoalValue(const UIGoals::Item& goal);
    GameObject* GetGoalPosition(int32_t id, int32_t type) const;

    // ---- the buttons
    void Pause();
    void ActivatePowerup(int32_t id);
    void DeactivatePowerup(int32_t id);
    void BuyPowerup(int32_t id);

    // The armed button's id, 0 when none is armed.
    int32_t ArmedPowerupId() const;

    ZB_MESSAGES(GameUI, Component, ZB_MESSAGE(GameUI, Pause))

  private:
    GamePowerup* button(int32_t id) const;
    void arm(int32_t id);
    void disarmOthers(int32_t keep);
    void updatePowerupAmounts();
    void showShadow();
    void hideShadow();
    // A press while the board has not yet answered the last arming or shop request is ignored, so that two answers
    // never cross; a board that does not answer within the wait no longer holds the buttons.
    bool awaitingBoard() const;
    static constexpr float kAnswerWait = 0.5f;
    float pendingSince_ = -1.0f;
    bool editionChecked_ = false;
};

}  // namespace zb
