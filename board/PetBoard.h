// The level board: the move board with the level on it. It keeps the moves and goals on the board's interface,
// places the boosters chosen before the level, shows a hint when the player waits, counts goals as tiles go, makes
// the special pieces that matched groups earn, lets the difficulty help choose refill pieces, and ends the level:
// out of moves, no move possible, or won (banner, special pieces left, moves turned into bombs, the result).
//
// Delayed steps (boosters, the win sequence, flights, the way back to the map) run on the board container's timer
// and check the board's life token first: a level left midway never calls into a destroyed board.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardEffectTool.h"
#include "board/BoardGoals.h"
#include "board/BoardScore.h"
#include "board/BoardTutorial.h"
#include "board/BoardUIInterface.h"
#include "board/CanMatchInfo.h"
#include "board/DynamicDifficulty.h"
#include "board/GameBoardMove.h"
#include "board/LevelServices.h"
#include "engine/scene/Object.h"

namespace zb {

class PetBoard : public GameBoardMove {
  public:
    PetBoard();
    ~PetBoard() override;

    // The helpers the scene entry gives the board before it is initialised.
    void SetHelpers(BoardGoals goals, std::unique_ptr<DynamicDifficulty> dd, int32_t effectsType,
                    std::shared_ptr<LevelServices> services);

    // ---- commands
    void Start(const std::vector<int32_t>& boosters);
    void AddMoves(int32_t amount);
    void DisableEffects() { effectsDisabled = true; }
    void DisableFinalSplash() { finalSplashDisabled = true; }
    void MatchingEnabled(bool enabled) { matchingEnabled = enabled; }
    void SetHintDelay(int32_t delay);
    // ---- tutorial commands
    // Limits the next move to the turn's drag or special piece and shows the hand; a turn with neither switches
    // matching off. The turn's lit squares replace the earlier ones.
    void SetTutorialTurn(const TutorialTurnSquares& turn);
    // The next move may only fire the special piece (or power-up) at (x, y); the hand stands on that square.
    void SetTutorialPowerup(int32_t x, int32_t y);
    // Answers the tutorial container, the centre of a (fractional) square, y negated, and a highlight's size.
    void GetBoardTutorialData(float px, float py, float sx, float sy,
                              const std::function<void(GameObject*, Vector2, Vector2)>& callback) const;
    // A board stopped in Done stays there through a pause; any other board pauses as the base says.
    bool Pause();
    bool Resume();

    void showTutorialHand(const std::vector<SquareTile*>& squares);
    void unhighlightTutorialTiles();
    // A demonstration hand that drags along the squares as a finger would; nothing in the game calls it.
    void initVideoHand(const std::vector<TutorialPoint>& squares);

    void disableHint();
    void updateTilesOnScreen();
    int32_t getAllTilesOnScreen(int32_t id, int32_t param) const;
    // The tiles of the board that count for the goal (an all-on-screen goal's number at the opening).
    int32_t goalTilesOnBoard(const BoardGoals::GoalItem& goal) const;
    BoardGoals::GoalItem* getGoal(int32_t id, int32_t param);
    void decrementGoal(BoardGoals::GoalItem& goal);
    void updateCurrentTry();
    void initFinalSplash();
    void detonateEffects(std::function<void()> callback, bool all);
    void detonateEffectsImpl();
    void endGame();
    bool GoalsDone() const;

    // ---- effects over the board (their objects live in the effects container and remove themselves)
    // The rocket of a line effect from the square's centre to the edge of the screen; both ways unless `isHalf`.
    void triggerEffectLine(int32_t x, int32_t y, SquareTile::Direction dir, bool isHalf);
    void triggerEffectFromTo(Vector3 from, Vector3 to, float time);
    void addBombEffect(int32_t x, int32_t y, bool isBig);
    void addSpecialAppearEffect(int32_t x, int32_t y);
    // Collected tiles still on their way to a goal icon.
    size_t FlightsInProgress() const { return flights_.size(); }

    BoardUIInterface* ui() const;

    BoardGoals goals;
    std::unique_ptr<DynamicDifficulty> dd;
    BoardScore score;
    BoardEffectTool effectTool;
    bool currentLevelTryUpdated = false;
    bool hintShown = false;
    float timeFromLastHint = 0;
    float HINT_DELAY = 8;
    float HINT_DURATION = 5;
    std::optional<HintInfo> hint;
    std::vector<BoardTilePtr> hintTiles;
    int32_t powerupsUsed = 0;
    int32_t matchablesCollected = 0;
    bool effectsDisabled = false;
    bool finalSplashDisabled = false;
    std::function<void()> detonateCallback;
    bool detonateAll = false;
    std::shared_ptr<LevelServices> services;
    Handle<BoardTutorialHand> tutorialHand;
    std::vector<BoardTilePtr> tutorialHighlightedTiles;
    Handle<BoardTutorialHand> videoHand;
    // The last level-done record handed to the end window.
    std::optional<LevelDoneData> levelDone;

  protected:
    void onUpdatePlay() override;
    void onShuffleTilesBecameStable() override;
    void onShuffleTiles(const std::vector<ShuffleItem>& items) override;
    void onNoMoreMoves() override;
    void onTileEffectFired(SquareTile* origin, int32_t effectId, SquareTile::Direction dir, bool isSelected) override;
    void onTileTeleport(BoardTile* tile, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                        SquareTile::Direction directionFrom, SquareTile::Direction directionTo) override;
    void onGeneratedItem(const GenerateInfo::GenerateItem& item) override;
    void addScoreType(BoardTile* tile, int32_t type) override;
    BoardTile* generateTileTop(int32_t x, int32_t y, Vector2 pos) override;
    void onTileDestroy(BoardTile* tile) override;
    void onTileDestroyAnimated(BoardTile* tile) override;
    void onTileGenerate(BoardTile* tile) override;
    void onGoalTileGenerate(BoardTile* tile) override { onTileDestroy(tile); }
    void onInitDone() override;
    void onMatchStarted(int32_t matchType) override;
    void onMatchFinished() override;
    void onShuffleFinished() override;
    void onInitShuffle() override;
    void onTilesMatched(const MatchedGroup& group, const std::vector<SquareTile*>& removed) override;

  private:
    struct Flight;

    // Runs `step` after `seconds` on the board container's timer, only while this board lives.
    void later(float seconds, std::function<void(PetBoard&)> step);
    void queueWindow(const std::string& name, const std::string& action, const std::string& category = {});
    void sound(std::string_view name) {
        if (services) services->PlaySound(name);
    }
    void updateTutorialHand(bool pressed);
    // A hand of the template under the tutorial container, along the squares' centres; null when it cannot be made.
    BoardTutorialHand* makeHand(const char* templateName, const std::vector<SquareTile*>& squares);
    // The goal a leaving tile counts for; null when it has none or has counted already (a tile counts once).
    BoardGoals::GoalItem* claimGoal(BoardTile& tile);
    static int32_t goalIdOf(const BoardTile& tile);
    BoardTilePtr newSpecial(int32_t effectId) const;
    void placeSpecial(SquareTile* square, int32_t effectId);
    void shrinkAway(BoardTile* tile);
    std::vector<BoardTile*> plainCandidates(bool kindsOnly) const;
    // A collected tile flies to its goal icon; the goal counts when it lands.
    void flyToGoal(BoardTile* tile, GameObject* icon, size_t goalIndex);
    void flyBackgroundToGoal(BoardTile* tile, GameObject* icon, size_t goalIndex);
    std::shared_ptr<Flight> startFlight(BoardTile* tile, size_t goalIndex);
    void landFlight(const std::shared_ptr<Flight>& flight);
    void endFlight(const std::shared_ptr<Flight>& flight);
    GameObject* effectAt(std::string_view name, int32_t x, int32_t y, float z);

    std::shared_ptr<PetBoard*> life_;
    bool pausedFromDone_ = false;
    // Each flight keeps its tile alive until it has landed and its object is gone.
    std::vector<std::shared_ptr<Flight>> flights_;
};

}  // namespace zb
