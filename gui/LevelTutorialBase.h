// The scripted first moves of a level: a list of turns, each a bubble, a highlight and the one move the board takes
// (a drag, a special piece, or none until the bubble's continue button). Every start of the level runs the turns
// from the first: a later turn's forced move need not make a line on a fresh board.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "board/BoardTutorial.h"
#include "gui/TutorialBase.h"
#include "gui/TutorialBubbleData.h"
#include "gui/TutorialHighlightData.h"

namespace zb {

struct LevelTutorialData {
    struct Turn : TutorialTurnSquares {
        TutorialBubbleData bubble;
        TutorialHighlightData highlight;

        Turn(TutorialBubbleData bubble, TutorialHighlightData highlight, std::vector<TutorialPoint> match,
             std::vector<TutorialPoint> lit, std::vector<TutorialPoint> effect)
            : TutorialTurnSquares{std::move(match), std::move(effect), std::move(lit)},
              bubble(std::move(bubble)),
              highlight(highlight) {}
    };

    bool effectsDisabled = false;
    bool finalSplashDisabled = false;
    std::vector<Turn> turns;
    // Reports every finished turn to analytics.
    bool trackSteps = false;
    // Run once when the level starts.
    std::function<void()> onBoardInit;

    LevelTutorialData(bool effectsDisabled, bool finalSplashDisabled, std::vector<Turn> turns, bool trackSteps,
                      std::function<void()> onBoardInit)
        : effectsDisabled(effectsDisabled),
          finalSplashDisabled(finalSplashDisabled),
          turns(std::move(turns)),
          trackSteps(trackSteps),
          onBoardInit(std::move(onBoardInit)) {}
    LevelTutorialData(std::vector<Turn> turns, std::function<void()> onBoardInit)
        : turns(std::move(turns)), onBoardInit(std::move(onBoardInit)) {}
};

class LevelTutorialBase : public TutorialBase {
  public:
    explicit LevelTutorialBase(LevelTutorialData data) : levelTutorialData(std::move(data)) {}

    // The turns as given; never changed, so the board may keep a pointer to one.
    const LevelTutorialData levelTutorialData;
    // The turns still to show in this start of the level, the next first.
    std::vector<const LevelTutorialData::Turn*> turnsLeft;
    int32_t currentTurn = 0;

    // The level tutorials the game ships, by level id, in registration order.
    static std::vector<std::pair<int32_t, LevelTutorialData>> ShippedTurns();

    // The continue button of a turn's bubble.
    void turnDoneCallback();

  protected:
    void onGameInit(int32_t mapId, int32_t levelId) override;
    void onGameMatchStart(PetBoard* board) override;
    void onGameMatchEnd(PetBoard* board) override;

  private:
    void initTurn(const LevelTutorialData::Turn& turn);
    void nextTurn();
};

}  // namespace zb
