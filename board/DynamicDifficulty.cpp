/*
 * Weighs work done against work left, sets that fraction beside the share of moves used, and turns
 * the gap into a chance of steering a new piece. Init comes first, as it stores the goals and
 * pending generated work that the fraction is built from. ComputeDynamicDifficultyInfo then
 * rebuilds the board counts, the mode and the rate; GetTileParam reads them for each new piece and
 * updates the counts, so later choices see earlier ones. TileRemoved feeds progressDone, which
 * lives on between computations and keeps removed tiles in the fraction.
 */
#include "board/DynamicDifficulty.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/BoardGoals.h"
#include "board/BoardTile.h"
#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "board/SquareBoard.h"
#include "board/SquareTile.h"
#include "board/TileCatalogue.h"
#include "core/Utils.h"
#include "engine/base/Math.h"

namespace zb {

namespace {

using BC = BoardConstants;
using C = Constants;

int32_t Get(const std::map<int32_t, int32_t>& m, int32_t key) {
    const auto it = m.find(key);
    return it != m.end() ? it->second : 0;
}

}  // namespace

DynamicDifficulty::DynamicDifficulty(GameBoard* board, int32_t currentTry, int32_t targetTries, bool disableOnSame)
    : board(board), currentTry(currentTry), targetTries(targetTries), disableOnSame(disableOnSame) {}

bool DynamicDifficulty::Contains(const DifficultyGoal& goal, const BoardTile& tile) {
    // This one id stands for the whole family of background collect tiles, so the goal's type is
    // ignored for it.
    if (goal.id == C::TILE_OBJECT_BG2_COLLECT1x1) return TileCatalogue::IsBg2Collect(tile.id);
    return tile.id == goal.id && (goal.type == 0 || goal.type == tile.param);
}

float DynamicDifficulty::getTileDone(const BoardTile& tile) {
    BoardTileObject* o = tile.Object();
    BoardTileBehavior* b = o ? o->Behavior() : nullptr;
    // Without a behaviour a tile has 0 done here and a maximum of 1 in getTileMaxValue, so it
    // counts as one whole unit of open work.
    return b ? b->GetDone() : 0.0f;
}

float DynamicDifficulty::getTileMaxValue(const BoardTile& tile) {
    BoardTileObject* o = tile.Object();
    BoardTileBehavior* b = o ? o->Behavior() : nullptr;
    return b ? b->GetMaxValue() : 1.0f;
}

float DynamicDifficulty::getGoalMatchableMaxOnBoard(float left, float onBoard) const {
    // Pieces on the board can cover at most 80% of what is left: with 10 left and 12 on the board
    // the result is 8, with 3 on the board it is 3.
    return std::min(left * MAX_ON_BOARD_COEF, onBoard);
}

int32_t DynamicDifficulty::getGeneratedItemDifficulty(int32_t id, int32_t param) const {
    switch (id) {
        case C::TILE_OBJECT_BRING_DOWN1:
        case C::TILE_OBJECT_BRING_DOWN2:
        case C::TILE_OBJECT_MOVE_UP_LIVES:
            return board ? board->Height() : 0;
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC:
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH:
        case C::TILE_OBJECT_BG_REMOVE1:
        case C::TILE_OBJECT_BLOCKER1:
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC:
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1:
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2:
            // One unit more than the param; Init takes one off again, so param 2 gives 3 here and
            // 2 units of pending work.
            return param + 1;
        default:
            break;
    }
    if (TileCatalogue::IsBg2Collect(id)) {
        // A missing catalogue record is logged by the catalogue; its item then brings no work.
        if (const auto* rec = TileCatalogue::Find(id)) return rec->sizeX * rec->sizeY;
    }
    return 0;
}

void DynamicDifficulty::safeAddDifficultyGoal(int32_t id, double weight) {
    // Compares the id alone, so a goal the level supplies for one param also keeps out the default
    // for that id.
    for (const DifficultyGoal& g : difficultyGoals)
        if (g.id == id) return;
    difficultyGoals.push_back({id, 0, weight});
}

void DynamicDifficulty::Init(const GenerateInfo& generate, std::vector<DifficultyGoal> goals) {
    // The clamp keeps ids without a difficulty, which give 0, from entering as -1 and shrinking
    // the total.
    for (const auto& item : generate.items)
        progressGenerate.push_back(std::max(getGeneratedItemDifficulty(item.id, item.param) - 1, 0));
    difficultyGoals = std::move(goals);
    // These defaults come after the level's own goals are stored, so a weight given by the level
    // wins over BLOCKER_COEF.
    for (int32_t id : {C::TILE_OBJECT_MATCHABLE, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC,
                       C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC})
        safeAddDifficultyGoal(id, BLOCKER_COEF);
}

void DynamicDifficulty::RemoveGenerated(const GenerateInfo::GenerateItem& /*item*/) {
    // More items placed than the level announced: nothing left to take off.
    if (!progressGenerate.empty()) progressGenerate.erase(progressGenerate.begin());
}

float DynamicDifficulty::MoveProgress(int32_t currentMove, int32_t numMovesTotal) {
    if (numMovesTotal <= 1) return currentMove >= 1 ? 1.0f : 0.0f;
    // With 20 moves in total, move 10 gives 10/19, about 0.53, and move 19 gives 1.
    return Mathf::Clamp01(static_cast<float>(currentMove) / static_cast<float>(numMovesTotal - 1));
}

int32_t DynamicDifficulty::tilesOnBoardParamOf(int32_t id, int32_t param) const {
    const auto it = tilesOnBoardParam.find({id, param});
    return it != tilesOnBoardParam.end() ? it->second : 0;
}

void DynamicDifficulty::logProgress(float x, float turns) const {
    const int32_t d = static_cast<int32_t>(std::lround(std::fabs(x - turns) * 100.0f));
    if (turns < x)
        Utils::DebugLog("[PROGRESS] %d%% Ahead (%.2f,%.2f)", d, x, turns);
    else if (turns == x)
        Utils::DebugLog("[PROGRESS] EQUAL (%.2f,%.2f)", turns, turns);
    else
        Utils::DebugLog("[PROGRESS] %d%% Behind (%.2f,%.2f)", d, x, turns);
}

void DynamicDifficulty::ComputeDynamicDifficultyInfo(const BoardGoals& goals, int32_t currentMove,
                                                     int32_t numMovesTotal, int32_t powerupsUsed) {
    goalTypes.clear();
    goalMatchableTypes.clear();
    matchablesOnBoard.clear();
    tilesOnBoard.clear();
    tilesOnBoardParam.clear();
    matchablesOnBoardConnectable.clear();
    matchablesLeftToCollect.clear();
    matchablesLeftToCollectMinusOnBoard.clear();
    // Every computation starts from no help, so the early returns below leave the mode off.
    difficulty = C::DYNAMIC_DIFFICULTY_NOP;
    difficultyRate = 0;
    numGeneratedHelpWin = 0;

    if (board) {
        const std::vector<int32_t> kinds = board->GetAllMatchableIds();
        // Gives each kind the board can make an entry even when no such piece lies on it; the help
        // win list is built from these entries once no matchable goal is open.
        for (int32_t k : kinds) matchablesOnBoardGenerated[k] = 0;
        for (SquareTile* s : board->GetSquareBoard().GetTilesFromBottom()) {
            for (int32_t layer = BC::BOARD_LAYER_BG; layer <= BC::BOARD_LAYER_FG; ++layer) {
                const BoardTile* t = board->GetLayerTile(layer, s->X(), s->Y());
                if (!t) continue;
                // Counting goes square by square, so a tile covering several squares adds one for
                // each of them, unlike in the progress scan below.
                if (t->id == C::TILE_OBJECT_MATCHABLE) {
                    Utils::SafeIncrementDictKey(matchablesOnBoard, t->param, 1);
                    if (std::find(kinds.begin(), kinds.end(), t->param) != kinds.end())
                        Utils::SafeIncrementDictKey(matchablesOnBoardGenerated, t->param, 1);
                }
                Utils::SafeIncrementDictKey(tilesOnBoard, t->id, 1);
                Utils::SafeIncrementDictKey(tilesOnBoardParam, std::pair{t->id, t->param}, 1);
            }
        }
    }

    for (const BoardGoals::GoalItem& g : goals.goals) {
        // Met goals are skipped, so an empty matchablesLeftToCollect tells GetTileParam that no
        // goal asks for particular kinds any more.
        if (g.left < 1) continue;
        const float left = static_cast<float>(g.left);
        if (g.id == C::TILE_OBJECT_MATCHABLE) {
            matchablesLeftToCollect[g.type] = g.left;
            // What new pieces must still bring: 10 left with 12 on the board gives 10 - 8 = 2,
            // with 3 on the board 10 - 3 = 7. The 80% cap keeps this at 1 or more here; later
            // picks in GetTileParam can bring it down to 0.
            matchablesLeftToCollectMinusOnBoard[g.type] =
                g.left - static_cast<int32_t>(std::floor(
                             getGoalMatchableMaxOnBoard(left, static_cast<float>(Get(matchablesOnBoard, g.type)))));
        } else if (g.id == C::TILE_OBJECT_BG_REMOVE2) {
            // Each of the two piece kinds is halved and rounded down by itself, so three of each
            // supply 1 + 1 = 2.
            const int32_t supply = tilesOnBoardParamOf(C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK) / 2 +
                                   tilesOnBoardParamOf(C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK2) / 2 +
                                   Get(tilesOnBoard, C::TILE_OBJECT_BG_REMOVE2);
            // Both kinds serve this goal, so each gets the full figures and either can be steered.
            for (int32_t kind : {C::MATCHABLE_TYPE_TOLLIK, C::MATCHABLE_TYPE_TOLLIK2}) {
                matchablesLeftToCollect[kind] = g.left;
                matchablesLeftToCollectMinusOnBoard[kind] =
                    g.left -
                    static_cast<int32_t>(std::floor(getGoalMatchableMaxOnBoard(left, static_cast<float>(supply))));
            }
        }
        goalTypes[g.id] = true;
    }

    const float turns = MoveProgress(currentMove, numMovesTotal);
    statsProgressCurrent = turns;
    // Stays at -1 when the early return below comes before any progress is worked out.
    statsProgressDifficulty = -1;

    // Below the target try the level may be made harder, but help to win is still possible if the
    // player falls well behind.
    if (currentTry < targetTries) {
        if (currentMove < 3) return;
        const float p = getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_LOSE, goals);
        statsProgressDifficulty = p;
        // A negative value means there was nothing to measure, so no mode can be chosen.
        if (p < 0) return;
        logProgress(p, turns);
        // Runs from 1 on the first try towards 0 near the target: with 5 target tries, try 3 gives
        // 1 - 2/4 = 0.5.
        const float f =
            1.0f - static_cast<float>(std::max(currentTry - 1, 0)) / static_cast<float>(std::max(targetTries - 1, 1));
        // The player may be up to 0.08 behind the moves on a first try and still count as ahead;
        // the margin narrows as tries add up.
        const float target = turns - 0.08f * f;
        Utils::DebugLog("progress %.2f, turns %.2f, target %.2f", p, turns, target);
        // Once a power-up is used the level is not made harder; the win test in the other branch
        // runs instead.
        if (powerupsUsed <= 0 && p > target) {
            difficulty = C::DYNAMIC_DIFFICULTY_HELP_LOSE;
            // The rate is full at a gap of about 0.15 and grows with tries. At that gap a first
            // try gives 0.9 * 0.4 = 0.36, and f = 0.25 gives 0.9 * 0.85 = 0.765.
            difficultyRate = Mathf::Clamp01(std::fabs(p - target) * 6.666f) * 0.9f * Mathf::Lerp(1.0f, 0.4f, f);
            Utils::DebugLog("Help lose at rate: %.2f", difficultyRate);
        } else {
            // Measured afresh because the win estimate gives less credit for pieces and effects
            // still on the board.
            const float w = getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_WIN, goals);
            if (w < 0) return;
            // Help starts only when progress trails by more than 0.1, and its rate stops at 0.3:
            // turns 0.6 and progress 0.4 leave a gap of 0.1 and a rate of about 0.2.
            const float t = turns - 0.1f;
            if (w < t) {
                difficulty = C::DYNAMIC_DIFFICULTY_HELP_WIN;
                difficultyRate = Mathf::Clamp01(std::fabs(t - w) * 6.666f) * 0.3f;
                Utils::DebugLog("Help win at rate: %.2f", difficultyRate);
            }
        }
    } else {
        const float w = getDynamicDifficultyGoalProgress(C::DYNAMIC_DIFFICULTY_HELP_WIN, goals);
        statsProgressDifficulty = w;
        if (w < 0) return;
        logProgress(w, turns);
        // The number of tries past the target, held at 9 so the bonus below stays at 0.9 or less.
        const int32_t n = std::min(std::abs(currentTry - targetTries), 9);
        // The general case raises the bar by 0.1 for each try past the target: try 7 of 5 with
        // turns at 0.4 gives 0.42 + 0.2 = 0.62. Progress of 0.57 then yields a rate of 0.05 * 10 *
        // 0.8 = 0.4. The target can pass 1, and then even full progress gets help.
        float target;
        if (currentTry == 1 && targetTries == 1)
            target = turns;
        else if (targetTries <= 0 && currentTry < 2)
            target = turns * 1.1f;
        else
            target = turns * 1.05f + static_cast<float>(n) * 0.1f;
        Utils::DebugLog("progress %.2f, turns %.2f, target %.2f", w, turns, target);
        if (w < target) {
            difficulty = C::DYNAMIC_DIFFICULTY_HELP_WIN;
            difficultyRate = Mathf::Clamp01(std::fabs(target - w) * 10.0f) * 0.8f;
            Utils::DebugLog("Help win at rate: %.2f", difficultyRate);
        }
    }
    // Comes after the choice so that it overrides it, while the progress figures stay available.
    if (disableOnSame && currentTry == targetTries) {
        difficulty = C::DYNAMIC_DIFFICULTY_NOP;
        difficultyRate = 0;
    }
    statsHelp = difficulty == C::DYNAMIC_DIFFICULTY_HELP_WIN    ? "Help Win"
                : difficulty == C::DYNAMIC_DIFFICULTY_HELP_LOSE ? "Help Lose"
                                                                : "Don't Help";
}

void DynamicDifficulty::TileRemoved(const BoardTile& tile, const BoardGoals& goals) {
    // Progress reads progressDone for collect goals alone, so other goal types gather nothing
    // here.
    if (goals.type != C::GOAL_COLLECT) return;
    for (const BoardGoals::GoalItem& g : goals.goals) {
        if (!g.Contains(tile)) continue;
        if (tile.id == C::TILE_OBJECT_MATCHABLE)
            progressDone += g.type == C::MATCHABLE_TYPE_TRANSFORM2 ? MATCHABLE_TRANSFORM_COEF : 1.0f;
        else
            progressDone += getTileMaxValue(tile);
    }
    // Added on top of the goal credit, just as the progress sum counts such a tile under both
    // lists. A collected matchable with maximum 1 and the default weight therefore earns 1 + 0.5 =
    // 1.5.
    for (const DifficultyGoal& g : difficultyGoals)
        if (Contains(g, tile)) progressDone += getTileMaxValue(tile) * static_cast<float>(g.weight);
}

bool DynamicDifficulty::isHelpWin() const {
    // Draws a new chance on each call, so two calls in one pass can differ. The mode is tested
    // first, so no draw is spent while it is off, and adding calls would shift seeded runs.
    return difficulty == C::DYNAMIC_DIFFICULTY_HELP_WIN && Utils::GetProbabilityOutcome(difficultyRate);
}

bool DynamicDifficulty::isHelpLose() const {
    return difficulty == C::DYNAMIC_DIFFICULTY_HELP_LOSE && Utils::GetProbabilityOutcome(difficultyRate);
}

std::vector<BoardTile*> DynamicDifficulty::getAllTilesAtCoords(int32_t x, int32_t y) const {
    std::vector<BoardTile*> out;
    if (!board) return out;
    for (int32_t layer = BC::BOARD_LAYER_BG2; layer <= BC::BOARD_LAYER_FG; ++layer)
        if (BoardTile* t = board->GetLayerTile(layer, x, y)) out.push_back(t);
    return out;
}

// Builds a done sum and a maximum sum in the same units and returns their ratio from 0 to 1, or -1
// when there is no work to measure. The progress type sets how much credit unspent pieces and
// effects get: little for help win, more for help lose.
float DynamicDifficulty::getDynamicDifficultyGoalProgress(int32_t progressType, const BoardGoals& goals) {
    float onBoardCoef = 0;
    float effectCoef = 0;
    if (progressType == C::DYNAMIC_DIFFICULTY_HELP_WIN) {
        onBoardCoef = 0.15f;
        effectCoef = 0.4f;
    } else if (progressType == C::DYNAMIC_DIFFICULTY_HELP_LOSE) {
        onBoardCoef = 0.5f;
        effectCoef = 0.8f;
    }
    float doneSum = 0;
    float maxSum = 0;
    const std::vector<SquareTile*> empty;
    const std::vector<SquareTile*>& squares = board ? board->GetSquareBoard().GetTilesFromBottom() : empty;
    // Visits every live tile once (a tile over several squares is met on each of them).
    // The tiles met so far stay sorted in one reused buffer: this runs at every settle start.
    auto scan = [&](auto&& contains, auto&& visit) {
        // The buffer is shared by all scans, so a visitor must not start another scan, which would
        // clear it midway.
        std::vector<const BoardTile*>& seen = scanSeen_;
        seen.clear();
        for (SquareTile* s : squares) {
            for (int32_t layer = BC::BOARD_LAYER_BG2; layer <= BC::BOARD_LAYER_FG; ++layer) {
                const BoardTile* t = board->GetLayerTile(layer, s->X(), s->Y());
                if (!t || !contains(*t)) continue;
                // Finds both whether the tile was met and where to insert it, which keeps the
                // buffer sorted by address.
                const auto at = std::lower_bound(seen.begin(), seen.end(), t);
                if (at != seen.end() && *at == t) continue;
                if (t->Object() && t->Object()->isBeingDestroyed) continue;
                seen.insert(at, t);
                visit(*t);
            }
        }
    };

    if (goals.type == C::GOAL_BOSS) {
        if (!goals.goals.empty()) {
            doneSum = static_cast<float>(goals.goals[0].done());
            maxSum = static_cast<float>(goals.goals[0].max);
        }
    } else if (goals.type == C::GOAL_COLLECT) {
        for (const BoardGoals::GoalItem& g : goals.goals) {
            const float left = static_cast<float>(g.left);
            // Each piece of this kind weighs 3, as in TileRemoved; the TRANSFORM1 pieces add
            // credit at weight 1. With 4 left, 6 on the board and a factor of 0.5, min(3.2, 3) * 3
            // = 9 of 12 is credited.
            if (g.id == C::TILE_OBJECT_MATCHABLE && g.type == C::MATCHABLE_TYPE_TRANSFORM2) {
                if (auto it = matchablesOnBoard.find(C::MATCHABLE_TYPE_TRANSFORM2); it != matchablesOnBoard.end())
                    doneSum += getGoalMatchableMaxOnBoard(left, onBoardCoef * static_cast<float>(it->second)) *
                               MATCHABLE_TRANSFORM_COEF;
                if (auto it = matchablesOnBoard.find(C::MATCHABLE_TYPE_TRANSFORM1); it != matchablesOnBoard.end())
                    doneSum += getGoalMatchableMaxOnBoard(left, onBoardCoef * static_cast<float>(it->second));
                maxSum += left * MATCHABLE_TRANSFORM_COEF;
            } else if (g.id == C::TILE_OBJECT_MATCHABLE) {
                // With 10 left and 12 on the board, the lose estimate credits min(8, 6) = 6 and
                // the win estimate min(8, 1.8) = 1.8.
                if (auto it = matchablesOnBoard.find(g.type); it != matchablesOnBoard.end())
                    doneSum += getGoalMatchableMaxOnBoard(left, onBoardCoef * static_cast<float>(it->second));
                maxSum += left;
            } else if (g.id == C::TILE_OBJECT_BG_REMOVE2) {
                // Weighs pieces and tiles by kind and param, without the rounding used for the
                // supply count in ComputeDynamicDifficultyInfo.
                const float s =
                    0.5f * static_cast<float>(tilesOnBoardParamOf(C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK)) +
                    0.25f *
                        static_cast<float>(tilesOnBoardParamOf(C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK2)) +
                    static_cast<float>(tilesOnBoardParamOf(C::TILE_OBJECT_BG_REMOVE2, 0)) +
                    0.5f * static_cast<float>(tilesOnBoardParamOf(C::TILE_OBJECT_BG_REMOVE2, 1));
                doneSum += getGoalMatchableMaxOnBoard(left, onBoardCoef * s);
                maxSum += left;
            } else {
                int32_t count = 0;
                scan([&](const BoardTile& t) { return g.Contains(t); },
                     [&](const BoardTile& t) {
                         doneSum += getTileDone(t);
                         maxSum += getTileMaxValue(t);
                         ++count;
                     });
                // Goal tiles not yet on the board count one unit each: 5 left with 3 found adds 2.
                // More tiles than needed add nothing here.
                maxSum += static_cast<float>(std::max(0, g.left - count));
            }
        }
        // These tiles may already count towards a goal above; this adds a second, weighted share.
        for (const DifficultyGoal& dg : difficultyGoals) {
            const float w = static_cast<float>(dg.weight);
            scan([&](const BoardTile& t) { return Contains(dg, t); },
                 [&](const BoardTile& t) {
                     doneSum += getTileDone(t) * w;
                     maxSum += getTileMaxValue(t) * w;
                 });
        }
    } else if (goals.type == C::GOAL_ON_SCREEN) {
        for (const BoardGoals::GoalItem& g : goals.goals) {
            // Counts from the starting value: from 4 to 10 with 7 done gives 6 of 12. Doubling
            // both sums keeps that ratio but halves the pull of the effect credit and pending
            // items added below.
            doneSum += 2.0f * static_cast<float>(g.done() - g.initialOnScreenValue);
            maxSum += 2.0f * static_cast<float>(g.max - g.initialOnScreenValue);
        }
    }

    if (board) {
        for (SquareTile* s : squares) {
            const BoardTile* t = board->GetMainTile(s->X(), s->Y());
            // Effects add to the done sum without raising the maximum, so the ratio can pass 1 and
            // needs the clamp at the end.
            if (t && (t->IsEffect() || t->IsEffectStandalone())) doneSum += effectCoef;
        }
    }
    // Removed tiles are no longer found by the scan, so their work goes into both sums: 6 of 10
    // with 5 already earned becomes 11 of 15.
    if (goals.type == C::GOAL_COLLECT) {
        doneSum += progressDone;
        maxSum += progressDone;
    }
    statsDone = doneSum;
    statsMax = maxSum;
    statsCollected = progressDone;
    // Work still to be generated raises the maximum after the stats are stored, so statsMax does
    // not include it.
    for (int32_t v : progressGenerate) maxSum += static_cast<float>(v);
    if (maxSum <= 0) return -1;
    Utils::DebugLog("Computing %.1f,%.1f", doneSum, maxSum);
    return Mathf::Clamp01(doneSum / maxSum);
}

// Follows the empty squares below the given one to where a piece would land, then counts the
// matchable neighbours there by kind. The list is empty when the given square is occupied.
DynamicDifficulty::WeightList DynamicDifficulty::getDynamicDifficultyBestTypes(SquareTile* square) const {
    std::map<int32_t, int32_t> counts;
    if (!board || !square) return {};
    SquareTile* landing = nullptr;
    for (SquareTile* s : square->GetTilesInDirectionInclThis(SquareTile::Direction::Bot, INT32_MAX)) {
        if (board->GetMainTile(s->X(), s->Y())) break;
        landing = s;
    }
    if (!landing) return {};
    for (SquareTile* n : landing->GetNeighbors4()) {
        const BoardTile* t = board->GetMainTile(n->X(), n->Y());
        if (board->CanMainTileBeMatched(t, true) && t->IsMatchable()) Utils::SafeIncrementDictKey(counts, t->param, 1);
    }
    return Utils::GetDictListSortedByValues(counts);
}

void DynamicDifficulty::addMatchableIds(WeightList& list) const {
    if (!board) return;
    for (int32_t k : board->GetAllMatchableIds()) {
        const bool has = std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.key == k; });
        // The zero weight is a marker: both callers replace it with a fallback before the draw.
        if (!has) list.emplace_back(k, 0.0f);
    }
}

void DynamicDifficulty::filterMatchableIds(WeightList& list) const {
    const std::vector<int32_t> kinds = board ? board->GetAllMatchableIds() : std::vector<int32_t>{};
    // Goal kinds the board does not make must go before the weighted draw, or one of them could be
    // chosen. Without a board the list ends up empty.
    std::erase_if(list, [&](const auto& p) { return std::find(kinds.begin(), kinds.end(), p.key) == kinds.end(); });
}

int32_t DynamicDifficulty::GetTileParam(SquareTile* square) {
    // This value is returned when no help applies, meaning the kind was not steered.
    int32_t kind = BC::MATCHABLE_RANDOM_ID;
    if (!board) return kind;
    if (isHelpLose()) {
        WeightList list;
        if (matchablesLeftToCollect.empty()) {
            list = board->GetAllMatchableIdsWithCoefs();
            // Each matching neighbour cuts the weight to 0.3 of itself, so two leave 0.09.
            for (const auto& [k, count] : getDynamicDifficultyBestTypes(square))
                Utils::MultiplyListValueBy(list, k, std::pow(0.3f, count));
        } else {
            list = Utils::GetDictListSortedByValues(matchablesLeftToCollectMinusOnBoard);
            // Taken from the map, so the zero entries added next do not pull it down.
            const float avg = Utils::GetDictValuesAverage(matchablesLeftToCollectMinusOnBoard);
            addMatchableIds(list);
            for (auto& p : list) {
                // Turns need into rarity: with 8 and 2 still needed the weights are 0.125 and 0.5,
                // while kinds at zero get the average, 5. The floor of 0.0666 keeps a kind needed
                // 15 times or more from vanishing.
                p.val = p.val <= 0 ? avg : std::max(1.0f / p.val, 0.0666f);
                p.val *= board->GetMatchableCoef(p.key);
            }
            for (const auto& [k, count] : getDynamicDifficultyBestTypes(square))
                Utils::MultiplyListValueBy(list, k, std::pow(0.5f, count));
        }
        Utils::CapMaxListValue(list, static_cast<float>(MAX_DIFF_HELP_LOSE));
        filterMatchableIds(list);
        Utils::DebugList("HelpLose", list);
        // The counter is reset by each computation, so steering towards a win is limited per pass;
        // after that the kind is left unsteered.
        kind = Utils::GetWeightedKey(list);
    } else if (isHelpWin() && numGeneratedHelpWin <= MAX_GENERATED_HELP_WIN) {
        WeightList list;
        if (matchablesLeftToCollect.empty()) {
            list = Utils::GetDictListSortedByValues(matchablesOnBoardGenerated);
            for (auto& p : list) {
                // Kinds missing from the board still get a chance, while common ones keep their
                // larger counts.
                if (p.val <= 0) p.val = 1;
                p.val *= board->GetMatchableCoef(p.key);
            }
            // Here neighbours attract: two of a kind multiply its weight by 2.25.
            for (const auto& [k, count] : getDynamicDifficultyBestTypes(square))
                Utils::MultiplyListValueBy(list, k, std::pow(1.5f, count));
        } else {
            list = Utils::GetDictListSortedByValues(matchablesLeftToCollectMinusOnBoard);
            const float avg = Utils::GetDictValuesAverage(matchablesLeftToCollectMinusOnBoard);
            addMatchableIds(list);
            // Needed kinds keep their need as weight and others get a tenth of the average: with 8
            // and 2 needed, the rest weigh 0.5.
            const float low = avg > 0 ? avg / 10.0f : 0.1f;
            for (auto& p : list) {
                if (p.val <= 0) p.val = low;
                p.val *= board->GetMatchableCoef(p.key);
            }
            // The count itself is the factor, so one neighbour changes nothing and two double the
            // weight.
            for (const auto& [k, count] : getDynamicDifficultyBestTypes(square))
                if (count > 0) Utils::MultiplyListValueBy(list, k, count);
        }
        Utils::CapMaxListValue(list, static_cast<float>(MAX_DIFF_HELP_WIN));
        filterMatchableIds(list);
        Utils::DebugList("HelpWin", list);
        kind = Utils::GetWeightedKey(list);
        ++numGeneratedHelpWin;
    }
    // Books the chosen kind at once so the next piece in this pass is weighed against it. Kinds
    // without an entry are not added, and the remaining need stops at 0.
    if (auto it = matchablesOnBoard.find(kind); it != matchablesOnBoard.end()) ++it->second;
    if (auto it = matchablesOnBoardGenerated.find(kind); it != matchablesOnBoardGenerated.end()) ++it->second;
    if (auto it = matchablesLeftToCollectMinusOnBoard.find(kind); it != matchablesLeftToCollectMinusOnBoard.end())
        it->second = std::max(it->second - 1, 0);
    return kind;
}

}  // namespace zb
