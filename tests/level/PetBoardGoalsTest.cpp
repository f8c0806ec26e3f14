// The level board's goals as a player meets them on the real board scene with its interface: every kind a goal can
// name counts down once when its tile leaves the board, whether the kind plays a destroy animation of its own or
// flies to its goal icon, as a collect goal and as a goal of every one on the board; and an all-on-screen goal of
// the second background's collectables is counted at the opening.
#include <gtest/gtest.h>

#include <string>

#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "level/GameGoals.h"
#include "tests/level/LevelBoardFixture.h"

namespace zb::test {
namespace {

class PetBoardGoalsTest : public LevelBoardTest {
  protected:
    // What the goal's counter shows: its amount, or "tick" once it is met.
    std::string Shown(size_t slot) const {
        const GameGoalItem* item = ui->goals->goals[slot].get();
        if (item->tick->gameObject()->activeSelf()) return "tick";
        return item->amount->gameObject()->activeSelf() ? item->amount->text() : "";
    }
};

TEST_F(PetBoardGoalsTest, EachKindCountsOnceWhenItsTileLeavesTheBoard) {
    struct Kind {
        const char* name;
        int32_t layer, id, x, y;
        bool rocket;  // only hits remove it: a horizontal rocket in its row is fired instead of the slide
    };
    // Beside or on the line the slide makes (or in the rocket's row); one layer each.
    const Kind kinds[] = {
        {"ice", BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH, 0, 1, false},
        {"chains", BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, 0, 1, false},
        {"crate", BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, 0, 2, false},
        {"ground", BC::BOARD_LAYER_FG, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1, 0, 2, false},
        {"biscuit", BC::BOARD_LAYER_BG, C::TILE_OBJECT_BG_REMOVE1, 0, 1, false},
        {"vorn", BC::BOARD_LAYER_BG, C::TILE_OBJECT_BG_REMOVE2, 0, 1, false},
        {"croissant", BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_BLOCKER1, 0, 2, false},
        {"rock", BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_BLOCKER_STATIC2, 0, 2, true},
    };
    struct Form {
        const char* name;
        int32_t count;                 // the level's goal count (0: every one on the board)
        int32_t atOpening, afterMove;  // what is left
        bool won;
    };
    // A collect goal of two for the one tile on the board: counted twice, it would read 0.
    const Form forms[] = {{"collect", 2, 2, 1, false}, {"all on screen", 0, 1, 0, true}};
    for (const Kind& k : kinds)
        for (const Form& f : forms) {
            SCOPED_TRACE(std::string(k.name) + ", " + f.name);
            auto level = LevelOf(kLineRows);
            level->goalParams->clear();
            AddGoal(*level, k.id, f.count);
            Put(*level, k.layer, k.x, k.y, k.id);
            if (k.rocket) Put(*level, BC::BOARD_LAYER_MAIN, 4, k.y, C::TILE_OBJECT_EFFECT_STANDALONE, 2);
            PetBoard* b = Play(level);
            ASSERT_NE(b, nullptr);
            ASSERT_NE(b->GetLayerTile(k.layer, k.x, k.y), nullptr);
            const BoardGoals::GoalItem& goal = b->goals.goals.at(0);
            EXPECT_EQ(goal.left, f.atOpening);
            EXPECT_EQ(goal.max, f.atOpening);
            EXPECT_EQ(Shown(0), std::to_string(f.atOpening));

            ASSERT_TRUE(k.rocket ? Slide(*b, {4, k.y}, {3, k.y}) : Slide(*b, {2, 1}, {3, 1}));
            const BoardTile* left = b->GetLayerTile(k.layer, k.x, k.y);
            EXPECT_TRUE(!left || left->id != k.id) << "the tile is still there";
            EXPECT_EQ(goal.left, f.afterMove);
            EXPECT_EQ(Shown(0), f.afterMove > 0 ? std::to_string(f.afterMove) : "tick");
            EXPECT_EQ(b->gameHasEnded, f.won);
        }
}

TEST_F(PetBoardGoalsTest, AGoalOfEveryGnomeUnderTheBiscuitsCountsThemAtTheOpening) {
    auto level = LevelOf(kLineRows);
    level->goalParams->clear();
    AddGoal(*level, C::TILE_OBJECT_BG2_COLLECT1x1, 0);
    // A small gnome and a lying one two squares wide, under biscuits far from the slide's line.
    Put(*level, BC::BOARD_LAYER_BG2, 0, 4, C::TILE_OBJECT_BG2_COLLECT1x1);
    Put(*level, BC::BOARD_LAYER_BG2, 3, 4, C::TILE_OBJECT_BG2_COLLECT2x1);
    for (int32_t x : {0, 3, 4}) Put(*level, BC::BOARD_LAYER_BG, x, 4, C::TILE_OBJECT_BG_REMOVE1, 1);
    PetBoard* b = Play(level);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetBg2Tile(4, 4), b->GetBg2Tile(3, 4));
    const BoardGoals::GoalItem& goal = b->goals.goals.at(0);
    EXPECT_EQ(goal.max, 2);  // the lying gnome once, though it covers two squares
    EXPECT_EQ(goal.left, 2);
    EXPECT_EQ(Shown(0), "2");
    // A move that does not reach them leaves the level open.
    ASSERT_TRUE(Slide(*b, {2, 1}, {3, 1}));
    EXPECT_EQ(goal.left, 2);
    EXPECT_FALSE(b->gameHasEnded);
    EXPECT_EQ(b->currentState, GameBoard::GameState::Play);
}

}  // namespace
}  // namespace zb::test
