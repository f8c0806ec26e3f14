// The score keeper, the goal items and the effect tool, as tables of cases.
#include <gtest/gtest.h>

#include "board/BoardEffectTool.h"
#include "board/BoardGoals.h"
#include "board/BoardScore.h"
#include "board/GenerateInfo.h"
#include "tests/board/BoardFixture.h"

namespace zb {
namespace {

using BC = BoardConstants;
using C = Constants;

// Each case raises the match index by sending groups with no tiles, then scores two real tiles and
// checks only the difference. The rows fit a factor that grows by 0.2 for each earlier match: at
// index 5, size 3 gives 40 x 2.0 = 80. At index 11 that step would reach 3.2, yet 300 is expected,
// which is a base of 100 at a factor of 3. Size 12 likewise stays at 100.
TEST(BoardScoreTest, GroupValueBySizeAndCascade) {
    struct Case {
        int32_t size, matchIndex, perSquare;
    };
    const Case cases[] = {
        {3, 0, 40}, {3, 1, 50},  // round(48) = 48, then to 50
        {3, 5, 80}, {4, 0, 50}, {5, 0, 60}, {8, 0, 90}, {9, 11, 300}, {12, 0, 100}, {3, 2, 60},  // 40 x 1.4 = 56 -> 60
        {4, 3, 80},                                                                              // 50 x 1.6 = 80
    };
    for (const Case& c : cases) {
        BoardScore s(nullptr);
        MatchedGroup g;
        g.size = c.size;
        for (int32_t i = 0; i < c.matchIndex; ++i) s.OnTilesMatched(g, {});
        // Read after the warm-up matches, so whatever they scored cannot leak into the checked
        // difference.
        const int32_t before = s.Score();
        SquareBoard b(4, 1);
        // Points are given per tile in the list, not per group size: two tiles earn 2 x perSquare
        // even when g.size is 9 or 12.
        s.OnTilesMatched(g, {b.GetTile(0, 0), b.GetTile(1, 0)});
        EXPECT_EQ(s.Score() - before, 2 * c.perSquare) << c.size << " at " << c.matchIndex;
    }
    // A half goes to the even neighbour: 45 rounds to 40, 55 to 60.
    EXPECT_EQ(BoardScore::GroupValue(3, 1.125f), 40);
    // Size 5 has a base of 60, and 60 x 0.9166667 is 55. Rounding halves upward would also give 60
    // here, so it is the 45 case above that tells the two rules apart.
    EXPECT_EQ(BoardScore::GroupValue(5, 0.9166667f), 60);
}

TEST(BoardScoreTest, TileScores) {
    struct Case {
        int32_t id, special, effect, score;
    };
    // The id alone decides most scores; a standalone effect is scored by its effect id instead.
    // The last row uses an id outside the named effects and expects 150, while TILE_EFFECT_NONE
    // expects 0, so "no effect" and "unlisted effect" must stay separate cases.
    const Case cases[] = {
        {C::TILE_OBJECT_MATCHABLE, BC::TILE_SPECIAL_MATCHABLE, 0, 40},
        {C::TILE_OBJECT_BLOCKER_STATIC2, 0, 0, 200},
        {C::TILE_OBJECT_BG_REMOVE1, 0, 0, 0},
        {C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH, 0, 0, 60},
        {C::TILE_OBJECT_MOVE_UP_LIVES, 0, 0, 250},
        {C::TILE_OBJECT_BG2_COLLECT3x6, 0, 0, 200},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2, 0, 0, 80},
        {C::TILE_OBJECT_FG_BLOCKER_SPREAD, 0, 0, 10},
        {C::TILE_OBJECT_BLOCKER2, 0, 0, 0},
        {C::TILE_OBJECT_EFFECT_STANDALONE, 0, BC::TILE_EFFECT_NONE, 0},
        {C::TILE_OBJECT_EFFECT_STANDALONE, 0, BC::TILE_EFFECT_VERTICAL, 150},
        {C::TILE_OBJECT_EFFECT_STANDALONE, 0, BC::TILE_EFFECT_X, 200},
        {C::TILE_OBJECT_EFFECT_STANDALONE, 0, BC::TILE_EFFECT_3HORIZONTAL, 250},
        {C::TILE_OBJECT_EFFECT_STANDALONE, 0, BC::TILE_EFFECT_DESTROY_ALL_TYPE, 300},
        {C::TILE_OBJECT_EFFECT_STANDALONE, 0, 77, 150},
    };
    for (const Case& c : cases) {
        BoardTile t(c.id, 2, c.special, 0, 0);
        t.effectId = c.effect;
        EXPECT_EQ(BoardScore::getTileScore(t), c.score) << c.id << "/" << c.effect;
    }
}

class ScoredBoardTest : public test::BoardTest {};

// The score may rise only twice here: 200 for the rock, then 50 for the piece once its matched
// mark is cleared. The calls in between must leave both the total and the change count alone.
TEST_F(ScoredBoardTest, DestroyedTilesScoreUnlessMatchedOrMarked) {
    Build({"1R"});
    BoardScore s(board.get());
    int changes = 0;
    s.OnChange([&] { ++changes; });
    BoardTile* rock = board->GetMainTile(1, 0);
    s.OnTileDestroyed(*rock);
    EXPECT_EQ(s.Score(), 200);
    // noScore silences both routes to the score, the destroy event and the direct AddScoreType
    // call, so the total is still 200 after the next two calls.
    rock->Object()->noScore = true;
    s.OnTileDestroyed(*rock);
    s.AddScoreType(*rock, C::TILE_OBJECT_BLOCKER1);
    BoardTile* piece = board->GetMainTile(0, 0);
    // A matched piece already earns its points through OnTilesMatched, so scoring it again on
    // destruction would count it twice.
    piece->Object()->isMatched = true;
    s.OnTileDestroyed(*piece);
    EXPECT_EQ(s.Score(), 200);
    piece->Object()->isMatched = false;
    s.AddScoreType(*piece, C::TILE_OBJECT_BLOCKER1);  // a bare tile of that id: no matchable flag
    EXPECT_EQ(s.Score(), 250);
    // Listeners hear only of calls that added points; the three silenced calls do not notify.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(s.MatchIndex(), 0);
    // Even an empty group with no tiles moves the cascade index on, whereas destroyed tiles left
    // it at 0. OnMatchFinished must follow, or the next match would start with a raised factor.
    s.OnTilesMatched(MatchedGroup(), {});
    EXPECT_EQ(s.MatchIndex(), 1);
    s.OnMatchFinished();
    EXPECT_EQ(s.MatchIndex(), 0);
}

// The second field of a goal narrows it to one value of the tile's fourth argument, and 0 there
// accepts any value. Progress is the total less what is left: 10 - 4 = 6.
TEST(BoardGoalsTest, GoalItemsCountTheirTiles) {
    BoardGoals::GoalItem any{C::TILE_OBJECT_MATCHABLE, 0, 4, 10, false, 0};
    BoardGoals::GoalItem three{C::TILE_OBJECT_MATCHABLE, 3, 1, 1, false, 0};
    BoardGoals::GoalItem gnomes{C::TILE_OBJECT_BG2_COLLECT1x1, 0, 2, 2, false, 0};
    EXPECT_EQ(any.done(), 6);
    EXPECT_TRUE(any.Contains(BoardTile(C::TILE_OBJECT_MATCHABLE, 2, 0, 5, 0)));
    EXPECT_FALSE(any.Contains(BoardTile(C::TILE_OBJECT_MATCHABLE_BIG, 2, 0, 5, 0)));
    EXPECT_TRUE(three.Contains(BoardTile(C::TILE_OBJECT_MATCHABLE, 2, 0, 3, 0)));
    EXPECT_FALSE(three.Contains(BoardTile(C::TILE_OBJECT_MATCHABLE, 2, 0, 4, 0)));
    // A goal given as the 1x1 collectable also counts the 6x3 one, so collectables are compared as
    // a family and not by exact id.
    EXPECT_TRUE(gnomes.Contains(BoardTile(C::TILE_OBJECT_BG2_COLLECT6x3, 0, 0, 0, 0)));
    EXPECT_FALSE(gnomes.Contains(BoardTile(C::TILE_OBJECT_BG_REMOVE1, 0, 0, 0, 0)));
}

class EffectToolTest : public test::BoardTest {};

// The expected square depends on the shape: a T or L places the piece where its two lines cross,
// such as (1, 2) for tee6. A straight five uses its middle for LINES_BOMBS but its first square
// for the other two types. Size matters too: with BOMBS, a T of five makes a medium bomb and a T
// of six a large one.
TEST_F(EffectToolTest, SpecialPieceByGroupShapeAndEffectsType) {
    // Groups taken from drawn boards; the pieces of the group are being destroyed, so their squares are free.
    struct Case {
        std::vector<std::string> rows;
        int32_t effectsType;
        int32_t effect;  // TILE_EFFECT_NONE: no special piece
        int32_t x, y;
    };
    const std::vector<std::string> four = {"1111"}, five = {"11111"}, tee = {"111", ".1.", ".1."},
                                   ell = {"1..", "1..", "111"}, tee6 = {".1..", ".1..", "1111"}, three = {"111"};
    const Case cases[] = {
        {four, C::EFFECTS_TYPE_STANDALONE_BOMBS, BC::TILE_EFFECT_BOMB_SMALL, 0, 0},
        {four, C::EFFECTS_TYPE_STANDALONE_LINES_CROSS_X, BC::TILE_EFFECT_DIRECTION, 0, 0},
        {five, C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, BC::TILE_EFFECT_BOMB_LARGE, 2, 0},
        {five, C::EFFECTS_TYPE_STANDALONE_BOMBS, BC::TILE_EFFECT_BOMB_LARGE, 0, 0},
        {five, C::EFFECTS_TYPE_STANDALONE_LINES_CROSS_X, BC::TILE_EFFECT_3DIRECTION, 0, 0},
        {tee, C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, BC::TILE_EFFECT_BOMB_MEDIUM, 1, 0},
        {tee, C::EFFECTS_TYPE_STANDALONE_BOMBS, BC::TILE_EFFECT_BOMB_MEDIUM, 1, 0},
        {tee6, C::EFFECTS_TYPE_STANDALONE_BOMBS, BC::TILE_EFFECT_BOMB_LARGE, 1, 2},
        {tee, C::EFFECTS_TYPE_STANDALONE_LINES_CROSS_X, BC::TILE_EFFECT_CROSS, 1, 0},
        {ell, C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, BC::TILE_EFFECT_CROSS, 0, 2},
        {ell, C::EFFECTS_TYPE_STANDALONE_LINES_CROSS_X, BC::TILE_EFFECT_X, 0, 2},
        {three, C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, BC::TILE_EFFECT_NONE, 0, 0},
        {four, C::EFFECTS_TYPE_LINES_BOMBS, BC::TILE_EFFECT_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        Build(c.rows);
        // Crossing lines must come back as one merged group; two separate groups would hide the T
        // or L from the tool.
        const auto groups = board->GetMatchedGroups();
        ASSERT_EQ(groups.size(), 1u);
        for (BoardTile* t : groups[0].group) t->Object()->isBeingDestroyed = true;
        BoardEffectTool tool(board.get(), c.effectsType);
        const auto info = tool.GetEffectFromMatchedGroup(groups[0]);
        if (c.effect == BC::TILE_EFFECT_NONE) {
            EXPECT_FALSE(info.has_value()) << c.rows[0] << " type " << c.effectsType;
            continue;
        }
        // An assert, because the lines below dereference info; a failure ends the whole test and
        // skips the remaining cases.
        ASSERT_TRUE(info.has_value()) << c.rows[0] << " type " << c.effectsType;
        EXPECT_EQ(info->effectId, c.effect) << c.rows[0] << " type " << c.effectsType;
        EXPECT_EQ(info->square->X(), c.x) << c.rows[0] << " type " << c.effectsType;
        EXPECT_EQ(info->square->Y(), c.y) << c.rows[0] << " type " << c.effectsType;
    }
}

TEST_F(EffectToolTest, TheSquareMustBeFree) {
    Build({"11111"});
    auto groups = board->GetMatchedGroups();
    BoardEffectTool tool(board.get(), C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS);
    EXPECT_FALSE(tool.GetEffectFromMatchedGroup(groups[0]).has_value());  // every square still occupied
    board->GetMainTile(4, 0)->Object()->isBeingDestroyed = true;          // the middle is taken: the first free
    const auto info = tool.GetEffectFromMatchedGroup(groups[0]);
    ASSERT_TRUE(info.has_value());
    // The preferred middle, x = 2, is still occupied, so the piece falls back to the only freed
    // square, x = 4.
    EXPECT_EQ(info->square->X(), 4);

    // A four made by a cascade (no moved piece) with every square occupied makes nothing; with a moved piece it
    // goes to that piece's square once the square is free.
    Build({"1111"});
    // The tool holds a raw board pointer from its construction, so it has to be pointed at the
    // newly built board, and the groups have to be read again as well.
    tool.gameBoard = board.get();
    groups = board->GetMatchedGroups();
    EXPECT_FALSE(tool.GetEffectFromMatchedGroup(groups[0]).has_value());
    // Set before the groups are read again, so they are formed with the moved piece already known.
    // The result then lands on x = 2 and not on the first square of the group.
    board->GetMainTile(2, 0)->Object()->wasMoved = true;
    groups = board->GetMatchedGroups();
    for (BoardTile* t : groups[0].group) t->Object()->isBeingDestroyed = true;
    const auto moved = tool.GetEffectFromMatchedGroup(groups[0]);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->effectId, BC::TILE_EFFECT_DIRECTION);
    EXPECT_EQ(moved->square->X(), 2);
}

class GenerateInfoTest : public test::BoardTest {
  protected:
    // Edits the board's own generator in place, so Build has to run first and the reference is
    // good only as long as that board. Items are appended in order, one for each delay.
    GenerateInfo& Rule(int32_t type, std::vector<int32_t> delays, int32_t code) {
        GenerateInfo& g = *board->Generate();
        g.type = type;
        g.generateType = code;
        for (int32_t d : delays) g.items.push_back({d, C::TILE_OBJECT_BRING_DOWN1, 0, 0});
        return g;
    }
};

// With delays 3 and 2 the items fall due at moves 3 and 3 + 2 = 5. Nothing is taken from the queue
// during the loop, so any growth means an item came due on that move.
TEST_F(GenerateInfoTest, DelaysCountFromThePreviousItem) {
    Build({"11"});
    GenerateInfo& g = Rule(BC::GENERATE_ITEMS_TYPE_CUSTOM_DELAY, {3, 2}, BC::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS);
    std::vector<int32_t> dueAt;
    for (int32_t move = 1; move <= 6; ++move) {
        const int32_t before = g.GetNumQueueGeneratedItems();
        g.IncrementMoves();
        if (g.GetNumQueueGeneratedItems() > before) dueAt.push_back(move);
    }
    EXPECT_EQ(dueAt, (std::vector<int32_t>{3, 5}));
    EXPECT_FALSE(g.GetFirstQueueGeneratedItem(BC::GENERATE_ITEMS_GENERATE_TYPE_RANDOM_ON_SCREEN).has_value());
    EXPECT_TRUE(g.GetQueueGeneratedItems(9).empty());
    EXPECT_EQ(g.queueGenerateItems.count(9), 0u);  // asking creates no queue
}

TEST_F(GenerateInfoTest, KeepingANumberOnTheBoard) {
    Build({"111", "111"});
    GenerateInfo& g = Rule(BC::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN, {0, 0, 0, 0},
                           BC::GENERATE_ITEMS_GENERATE_TYPE_RANDOM_ON_SCREEN);
    // The number to keep on the board. One generated tile is there already, so 2 - 1 = 1 item is
    // queued although four are available.
    g.typeParam = 2;
    board->GetMainTile(0, 0)->setIsGenerated(true);  // one on the board already
    g.ComputeGenerateItemsOnScreen();
    EXPECT_EQ(g.GetNumQueueGeneratedItems(), 1);
    g.ComputeGenerateItemsOnScreen();  // the queued one counts: nothing more
    EXPECT_EQ(g.GetNumQueueGeneratedItems(), 1);
    EXPECT_TRUE(g.CheckGenerateItemsOnBoard());
    EXPECT_EQ(board->GetGeneratedTiles().size(), 2u);
    // With a limit of one a move, the generators make ordinary pieces once one has been placed.
    g.typeParam2 = 1;
    EXPECT_TRUE(g.canNotGenerate());
    // A new move lifts the limit, so generation is allowed again.
    g.IncrementMoves();
    EXPECT_FALSE(g.canNotGenerate());
}

// With no square to use, the call reports false and leaves the item queued, so a later attempt can
// still place it.
TEST_F(GenerateInfoTest, ItemsWaitWhenNoSquareIsFree) {
    Build({"RR"});
    GenerateInfo& g = Rule(BC::GENERATE_ITEMS_TYPE_CUSTOM_DELAY, {1}, BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP);
    g.IncrementMoves();
    EXPECT_FALSE(g.CheckGenerateItemsOnBoard());
    EXPECT_EQ(g.GetNumQueueGeneratedItems(), 1);
}

TEST_F(GenerateInfoTest, AtAGenerator) {
    Build({"..", "11"});
    GenerateInfo& g = Rule(BC::GENERATE_ITEMS_TYPE_CUSTOM_DELAY, {1}, BC::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS);
    // No move has been counted yet, so the item with delay 1 is not due and the generator gets
    // null.
    EXPECT_EQ(g.CheckGenerateAtGenerator(0, 0, {0, 0}), nullptr);
    g.IncrementMoves();
    BoardTilePtr t = g.CheckGenerateAtGenerator(1, 0, {165, 55});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsGenerated());
    // The returned tile is already set on the board at the generator's square; the caller does not
    // have to place it.
    EXPECT_EQ(board->GetMainTile(1, 0), t.get());
    EXPECT_FLOAT_EQ(t->Object()->sceneY, 55);  // starts above and falls into place
    EXPECT_EQ(g.generatedThisMove, 1);
}

}  // namespace
}  // namespace zb
