// The difficulty help: at the start of every settle pass it compares the player's progress towards the goals with the
// move counter's progress and picks a mode (help win, help lose, none) with a rate; while a mode holds, new refill
// pieces are steered by weighted chance towards (or away from) matches and goal kinds.
//
// The maps are ordered maps on purpose: equal weights in a steered choice then keep the order of their kinds (the
// smaller kind first), so seeded runs reproduce.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardConstants.h"
#include "board/DifficultyGoal.h"
#include "board/GenerateInfo.h"
#include "config/Constants.h"
#include "core/Pair.h"

namespace zb {

class GameBoard;
class SquareTile;
class BoardTile;
class BoardGoals;

class DynamicDifficulty {
  public:
    using WeightList = std::vector<Pair<int32_t, float>>;

    explicit DynamicDifficulty(GameBoard* board = nullptr, int32_t currentTry = 0, int32_t targetTries = 0,
                               bool disableOnSame = false);
    virtual ~DynamicDifficulty() = default;

    void Init(const GenerateInfo& generate, std::vector<DifficultyGoal> goals);
    void ComputeDynamicDifficultyInfo(const BoardGoals& goals, int32_t currentMove, int32_t numMovesTotal,
                                      int32_t powerupsUsed);
    void TileRemoved(const BoardTile& tile, const BoardGoals& goals);
    // Called when a generated item is placed: the first pending item's work is now on the board.
    void RemoveGenerated(const GenerateInfo::GenerateItem& item);
    bool isHelpWin() const;
    bool isHelpLose() const;
    virtual int32_t GetTileParam(SquareTile* square);

    float getDynamicDifficultyGoalProgress(int32_t progressType, const BoardGoals& goals);
    std::vector<BoardTile*> getAllTilesAtCoords(int32_t x, int32_t y) const;
    WeightList getDynamicDifficultyBestTypes(SquareTile* square) const;
    void addMatchableIds(WeightList& list) const;
    void filterMatchableIds(WeightList& list) const;
    int32_t getGeneratedItemDifficulty(int32_t id, int32_t param) const;
    void safeAddDifficultyGoal(int32_t id, double weight);
    static float getTileDone(const BoardTile& tile);
    static float getTileMaxValue(const BoardTile& tile);
    static bool Contains(const DifficultyGoal& goal, const BoardTile& tile);
    float getGoalMatchableMaxOnBoard(float left, float onBoard) const;

    GameBoard* board = nullptr;
    int32_t currentTry = 0;
    int32_t targetTries = 0;
    bool disableOnSame = false;
    std::vector<int32_t> progressGenerate;
    float progressDone = 0;
    std::map<int32_t, bool> goalTypes;
    std::vector<int32_t> goalMatchableTypes;
    std::vector<DifficultyGoal> difficultyGoals;
    std::map<int32_t, int32_t> matchablesOnBoard;
    std::map<int32_t, int32_t> matchablesOnBoardConnectable;
    std::map<int32_t, int32_t> matchablesOnBoardGenerated;
    std::map<int32_t, int32_t> matchablesLeftToCollect;
    std::map<int32_t, int32_t> matchablesLeftToCollectMinusOnBoard;
    std::map<int32_t, int32_t> tilesOnBoard;
    std::map<std::pair<int32_t, int32_t>, int32_t> tilesOnBoardParam;  // (tile id, param)
    int32_t difficulty = Constants::DYNAMIC_DIFFICULTY_NOP;
    float difficultyRate = 0;
    int32_t numGeneratedHelpWin = 0;
    const int32_t MAX_GENERATED_HELP_WIN = 4;
    const int32_t MAX_DIFF_HELP_LOSE = 7;
    const int32_t MAX_DIFF_HELP_WIN = 5;
    const float MAX_ON_BOARD_COEF = 0.8f;
    const float BLOCKER_COEF = 0.5f;
    const float MATCHABLE_TRANSFORM_COEF = 3.0f;
    std::string statsHelp;
    float statsProgressCurrent = 0;
    float statsProgressDifficulty = 0;
    float statsDone = 0;
    float statsMax = 0;
    float statsCollected = 0;

    // The move counter's progress: currentMove over the moves before the last one. A level of one move has no such
    // span: it counts as done once its move has been made.
    static float MoveProgress(int32_t currentMove, int32_t numMovesTotal);

  private:
    void logProgress(float x, float turns) const;
    int32_t tilesOnBoardParamOf(int32_t id, int32_t param) const;

    std::vector<const BoardTile*> scanSeen_;
};

}  // namespace zb
