// The difficulty help: the decision's modes and rates (with the worked values), the goal-progress estimate's
// flavours, and the steered choice's weights, caps and bookkeeping.
#include "board/DynamicDifficulty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardGoals.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/DebugLogOn.h"

namespace zb::test {
namespace {

using C = Constants;

// The debug lines written while it lives that start with a prefix.
class Lines {
  public:
    explicit Lines(std::string prefix) : prefix_(std::move(prefix)) {
        previous_ = SetLogSink([this](LogLevel, std::string_view line) {
            if (line.rfind(prefix_, 0) == 0) lines.emplace_back(line);
        });
    }
    ~Lines() { SetLogSink(previous_); }
    std::vector<std::string> lines;

  private:
    DebugLogOn on_;
    std::string prefix_;
    LogSink previous_;
};

BoardGoals Boss(int32_t done, int32_t max) {
    BoardGoals g;
    g.type = C::GOAL_BOSS;
    BoardGoals::GoalItem item;
    item.id = 1;
    item.max = max;
    item.left = max - done;
    g.goals.push_back(item);
    return g;
}

BoardGoals Collect(std::vector<BoardGoals::GoalItem> items) {
    BoardGoals g;
    g.type = C::GOAL_COLLECT;
    g.goals = std::move(items);
    return g;
}

BoardGoals::GoalItem Pieces(int32_t kind, int32_t left) {
    BoardGoals::GoalItem item;
    item.id = C::TILE_OBJECT_MATCHABLE;
    item.type = kind;
    item.left = left;
    item.max = left;
    return item;
}

class DynamicDifficultyTest : public BoardTest {};

struct DecisionCase {
    const char* name;
    int32_t currentTry, targetTries, move, total, done, max, powerups;
    bool disableOnSame;
    int32_t mode;
    float rate;
};

TEST_F(DynamicDifficultyTest, ModeAndRateFollowTheTriesAndTheProgress) {
    const int32_t win = C::DYNAMIC_DIFFICULTY_HELP_WIN, lose = C::DYNAMIC_DIFFICULTY_HELP_LOSE,
                  none = C::DYNAMIC_DIFFICULTY_NOP;
    // A boss level's progress is its first goal's done / max: the board of plain pieces adds nothing.
    const DecisionCase cases[] = {
        {"on target, behind (worked value)", 2, 2, 5, 11, 3, 10, 0, false, win, 0.8f},
        {"before target, on plan (worked value)", 1, 3, 5, 11, 5, 10, 0, false, lose, 0.08f * 6.666f * 0.9f * 0.4f},
        {"before target, first moves", 1, 3, 2, 11, 9, 10, 0, false, none, 0},
        {"before target, power-up used", 1, 3, 5, 11, 5, 10, 1, false, none, 0},
        {"before target, far behind", 1, 3, 5, 11, 1, 10, 0, false, win, 0.3f},
        {"before target, late tries hinder more", 3, 4, 5, 11, 5, 10, 0, false, lose, 0.0f},  // rate checked below
        {"past target by three", 5, 2, 5, 11, 7, 10, 0, false, win, 0.8f},
        {"past target by three, nearly there", 5, 2, 5, 11, 8, 10, 0, false, win, 0.2f},
        {"first try of a one-try level, on plan", 1, 1, 5, 11, 5, 10, 0, false, none, 0},
        {"no target, first try", 1, 0, 5, 11, 5, 10, 0, false, win, 0.4f},
        {"on target, help switched off", 2, 2, 5, 11, 3, 10, 0, true, none, 0},
        {"one-move level after its move", 1, 1, 1, 1, 5, 10, 0, false, win, 0.8f},
        {"one-move level before its move", 1, 1, 0, 1, 5, 10, 0, false, none, 0},
    };
    Build({"123", "231", "312"});
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicDifficulty dd(board.get(), c.currentTry, c.targetTries, c.disableOnSame);
        dd.Init(GenerateInfo{}, {});
        dd.ComputeDynamicDifficultyInfo(Boss(c.done, c.max), c.move, c.total, c.powerups);
        EXPECT_EQ(dd.difficulty, c.mode);
        EXPECT_FALSE(std::isnan(dd.statsProgressCurrent));
        if (std::string(c.name).find("late tries") != std::string::npos) {
            // f = 1 - 2/3: target 0.5 - 0.08/3, rate scaled by lerp(1, 0.4, 1/3) = 0.8.
            const float f = 1.0f / 3.0f;
            EXPECT_NEAR(dd.difficultyRate, (0.08f * f * 6.666f) * 0.9f * 0.8f, 1e-4f);
        } else {
            EXPECT_NEAR(dd.difficultyRate, c.rate, 1e-4f);
        }
    }
}

TEST_F(DynamicDifficultyTest, WorkedTargetsAndTextsAreLogged) {
    Build({"123", "231", "312"});
    Lines log("progress");
    DynamicDifficulty dd(board.get(), 2, 2, false);
    dd.Init(GenerateInfo{}, {});
    dd.ComputeDynamicDifficultyInfo(Boss(3, 10), 5, 11, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("progress 0.30, turns 0.50, target 0.5", 0), 0u) << log.lines[0];  // 0.525
    EXPECT_EQ(dd.statsHelp, "Help Win");

    DynamicDifficulty before(board.get(), 1, 3, false);
    before.Init(GenerateInfo{}, {});
    before.ComputeDynamicDifficultyInfo(Boss(5, 10), 5, 11, 0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "progress 0.50, turns 0.50, target 0.42");
    EXPECT_EQ(before.statsHelp, "Help Lose");
}

TEST_F(DynamicDifficultyTest, NothingToMeasureStopsAndKeepsTheLastText) {
    Build({"123", "231", "312"});
    DynamicDifficulty dd(board.get(), 2, 2, false);
    dd.Init(GenerateInfo{}, {});
    dd.ComputeDynamicDifficultyInfo(Boss(3, 10), 5, 11, 0);
    ASSERT_EQ(dd.statsHelp, "Help Win");
    BoardGoals none;
    none.type = 99;
    dd.ComputeDynamicDifficultyInfo(none, 6, 11, 0);
    EXPECT_EQ(dd.difficulty, C::DYNAMIC_DIFFICULTY_NOP);
    EXPECT_EQ(dd.difficultyRate, 0);
    EXPECT_EQ(dd.statsProgressDifficulty, -1);
    EXPECT_EQ(dd.statsHelp, "Help Win");
}

TEST_F(DynamicDifficultyTest, MoveProgressOfAOneMoveLevelIsFinite) {
    EXPECT_EQ(DynamicDifficulty::MoveProgress(0, 1), 0.0f);
    EXPECT_EQ(DynamicDifficulty::MoveProgress(1, 1), 1.0f);
    EXPECT_EQ(DynamicDifficulty::MoveProgress(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(DynamicDifficulty::MoveProgress(5, 11), 0.5f);
    EXPECT_EQ(DynamicDifficulty::MoveProgress(20, 11), 1.0f);
}

TEST_F(DynamicDifficultyTest, CollectProgressWeighsPiecesOnBoardSpecialsAndWorkDone) {
    // Three pieces of kind 1 on a board of nine pieces and one special piece.
    Build({"123", "14E", "156"}, {1, 2, 3, 4, 5, 6});
    DynamicDifficulty dd(board.get(), 1, 1, false);
    dd.Init(GenerateInfo{}, {});
    const BoardGoals goals = Collect({Pieces(1, 4)});
    dd.ComputeDynamicDifficultyInfo(goals, 0, 10, 0);
    EXPECT_EQ(dd.matchablesOnBoard[1], 3);
    EXPECT_EQ(dd.matchablesLeftToCollect[1], 4);
    EXPECT_EQ(dd.matchablesLeftToCollectMinusOnBoard[1], 4 - 3);  // min(4 x 0.8, 3) = 3 already lie there
    // max: 4 left; the pieces' own difficulty goal adds nothing, since a piece carries no work (its maxValue is 0).
    EXPECT_NEAR(dd.getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_WIN, goals), (0.45f + 0.4f) / 4, 1e-5f);
    EXPECT_NEAR(dd.getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_LOSE, goals), (1.5f + 0.8f) / 4, 1e-5f);
    EXPECT_EQ(dd.getDynamicDifficultyGoalProgress(0, goals), 0);

    // A removed piece of the goal's kind counts 1 for the goal; a piece of another kind counts nothing.
    dd.TileRemoved(*board->GetMainTile(0, 0), goals);
    EXPECT_FLOAT_EQ(dd.progressDone, 1.0f);
    dd.TileRemoved(*board->GetMainTile(1, 0), goals);
    EXPECT_FLOAT_EQ(dd.progressDone, 1.0f);
    EXPECT_NEAR(dd.getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_WIN, goals),
                (0.45f + 0.4f + 1.0f) / (4 + 1.0f), 1e-5f);
    // Removals count only on collect levels.
    dd.TileRemoved(*board->GetMainTile(0, 1), Boss(0, 1));
    EXPECT_FLOAT_EQ(dd.progressDone, 1.0f);
}

TEST_F(DynamicDifficultyTest, OnScreenAndGeneratedWork) {
    Build({"123", "231", "312"});
    DynamicDifficulty dd(board.get(), 1, 1, false);
    GenerateInfo gen;
    GenerateInfo::GenerateItem down;
    down.id = C::TILE_OBJECT_BRING_DOWN1;  // the board's height in rows: 3, less the one placed
    GenerateInfo::GenerateItem blocker;
    blocker.id = C::TILE_OBJECT_BLOCKER1;
    blocker.param = 2;  // param + 1 = 3
    gen.items = {down, blocker};
    dd.Init(gen, {{C::TILE_OBJECT_MATCHABLE, 2, 1.0}});
    EXPECT_EQ(dd.progressGenerate, (std::vector<int32_t>{2, 2}));
    // The level's own difficulty goal for pieces keeps its weight; the two blocker goals are added.
    ASSERT_EQ(dd.difficultyGoals.size(), 3u);
    EXPECT_EQ(dd.difficultyGoals[0].type, 2);

    BoardGoals screen;
    screen.type = C::GOAL_ON_SCREEN;
    BoardGoals::GoalItem item;
    item.max = 10;
    item.left = 4;
    item.initialOnScreenValue = 2;
    screen.goals.push_back(item);
    // done 2 x (6 - 2) = 8 of 2 x (10 - 2) = 16, plus 4 of work still to come.
    EXPECT_NEAR(dd.getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_WIN, screen), 8.0f / 20.0f, 1e-5f);
    dd.RemoveGenerated(down);
    dd.RemoveGenerated(down);
    dd.RemoveGenerated(down);  // one more than announced: ignored
    EXPECT_TRUE(dd.progressGenerate.empty());
    EXPECT_NEAR(dd.getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_WIN, screen), 0.5f, 1e-5f);
}

// A help mode that always steers, on a board whose top row is full (no landing square, no neighbour weighting).
class SteeredChoiceTest : public DynamicDifficultyTest {
  protected:
    DynamicDifficulty& Steer(int32_t mode, std::map<int32_t, int32_t> minusOnBoard) {
        Build({"12345", "23451", "34512"}, {1, 2, 3, 4, 5});
        dd = std::make_unique<DynamicDifficulty>(board.get(), 1, 1, false);
        dd->Init(GenerateInfo{}, {});
        dd->ComputeDynamicDifficultyInfo(Collect({}), 0, 10, 0);
        dd->difficulty = mode;
        dd->difficultyRate = 1;
        for (const auto& [k, v] : minusOnBoard) dd->matchablesLeftToCollect[k] = v;
        dd->matchablesLeftToCollectMinusOnBoard = std::move(minusOnBoard);
        return *dd;
    }
    SquareTile* Top(int32_t x) { return board->GetSquareBoard().GetTile(x, 0); }
    std::unique_ptr<DynamicDifficulty> dd;
};

TEST_F(SteeredChoiceTest, HelpWinWeightsNeededKindsUpToTheCap) {
    DynamicDifficulty& d = Steer(C::DYNAMIC_DIFFICULTY_HELP_WIN, {{1, 20}, {2, 0}});
    Lines log("[HelpWin]");
    d.GetTileParam(Top(0));
    // avg 10: an unneeded kind gets 1; 20 is capped at five times the smallest weight.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[HelpWin]: [1, 5.00], [2, 1.00], [3, 1.00], [4, 1.00], [5, 1.00]");
}

TEST_F(SteeredChoiceTest, HelpLoseMakesNeededKindsRare) {
    DynamicDifficulty& d = Steer(C::DYNAMIC_DIFFICULTY_HELP_LOSE, {{1, 10}, {2, 20}, {3, 0}});
    Lines log("[HelpLose]");
    d.GetTileParam(Top(0));
    ASSERT_EQ(log.lines.size(), 1u);
    // 10 needed: 0.1; 20 needed: 0.0666; unneeded: the average 10, capped at seven times 0.0666.
    EXPECT_EQ(log.lines[0], "[HelpLose]: [2, 0.07], [1, 0.10], [3, 0.47], [4, 0.47], [5, 0.47]");
}

TEST_F(SteeredChoiceTest, AtMostFiveHelpWinPiecesPerPassAndEachLowersItsNeed) {
    DynamicDifficulty& d = Steer(C::DYNAMIC_DIFFICULTY_HELP_WIN, {{1, 3}, {2, 3}});
    int32_t steered = 0;
    for (int32_t i = 0; i < 8; ++i)
        if (d.GetTileParam(Top(i % 5)) != 0) ++steered;
    EXPECT_EQ(steered, 5);
    EXPECT_EQ(d.numGeneratedHelpWin, 5);
    int32_t need = d.matchablesLeftToCollectMinusOnBoard[1] + d.matchablesLeftToCollectMinusOnBoard[2];
    EXPECT_LT(need, 6);
    // A new computation opens a new pass.
    d.ComputeDynamicDifficultyInfo(Collect({}), 0, 10, 0);
    EXPECT_EQ(d.numGeneratedHelpWin, 0);
}

TEST_F(SteeredChoiceTest, NoModeMeansARandomPieceAndNoDraw) {
    DynamicDifficulty& d = Steer(C::DYNAMIC_DIFFICULTY_NOP, {{1, 3}});
    Random::InitState(7);
    const float before = Random::value();
    Random::InitState(7);
    EXPECT_EQ(d.GetTileParam(Top(0)), 0);
    EXPECT_EQ(Random::value(), before);
    EXPECT_EQ(d.matchablesLeftToCollectMinusOnBoard[1], 3);
}

TEST_F(SteeredChoiceTest, LandingSquareNeighboursWeighTheirKinds) {
    DynamicDifficulty& d = Steer(C::DYNAMIC_DIFFICULTY_HELP_WIN, {});
    // Open a column: (1,0) and (1,1) empty, so a piece from the top lands on (1,1) between 2, 4 and the 4 below.
    board->SetMainTile(1, 0, nullptr);
    board->SetMainTile(1, 1, nullptr);
    const auto best = d.getDynamicDifficultyBestTypes(Top(1));
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].key, 4);  // (1,2) holds a 4 and (2,1) a 4
    EXPECT_EQ(best[0].val, 2);
    EXPECT_EQ(best[1].key, 2);
    EXPECT_TRUE(d.getDynamicDifficultyBestTypes(Top(0)).empty());  // the top square is taken: no landing square
    Lines log("[HelpWin]");
    d.GetTileParam(Top(1));
    // No goal kinds: the board's count per kind (3 each, taken before the column opened), x 1.5 per neighbour.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[4, 6.75]"), std::string::npos) << log.lines[0];
}

TEST_F(SteeredChoiceTest, SeededChoicesRepeat) {
    auto run = [&] {
        DynamicDifficulty& d = Steer(C::DYNAMIC_DIFFICULTY_HELP_LOSE, {{1, 4}, {3, 2}});
        d.difficultyRate = 0.6f;
        Random::InitState(42);
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < 30; ++i) kinds.push_back(d.GetTileParam(Top(i % 5)));
        return kinds;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace zb::test
