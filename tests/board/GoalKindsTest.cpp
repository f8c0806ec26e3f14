// Every kind a level's goal may name, played to its end by the automatic player on a small level of its own through
// the real board scene: the goal counts down as its tiles go (or, for marmelade, as it covers squares) and reaches
// 0, and the level is won. Beside it, the check that refuses a level whose goal could never count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/GoalCountCheck.h"
#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "engine/render/Camera.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "level/AutoPlayer.h"
#include "level/BoardRegistration.h"
#include "level/GameGoals.h"
#include "level/LevelArt.h"
#include "tests/level/LevelBoardFixture.h"

namespace zb::test {
namespace {

using C = Constants;
using BC = BoardConstants;

// Used for both width and height, so the board has 49 squares and its bottom row is y = 6. The
// coordinates below and the expected "the board has 49" depend on it.
constexpr int32_t kSize = 7;

// A 7 x 7 level of random pieces of five kinds, refilled from the top row, with `moves` moves and no goal yet.
std::shared_ptr<C::Level> OpenLevel(int32_t moves) {
    auto level = std::make_shared<C::Level>();
    // This comes first because it fills in the lists that the lines below, PutTile and Goal write
    // into.
    FillPlainLevel(*level, kSize, kSize);
    level->matchables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 3, 4, 5});
    // One weight for each of the five kinds, all equal, so no kind is favoured in the refill.
    level->matchableCoefs = std::make_shared<std::vector<double>>(std::vector<double>{1, 1, 1, 1, 1});
    level->id = 1;
    // Both variants get the same number of moves, so it makes no difference which of them is
    // played.
    level->movesA = level->movesB = moves;
    // Without this a goal of the plain level could stay in front, and the tests read the goal at
    // index 0 as the one under test.
    level->goalParams->clear();
    return level;
}

// Changes the cell's record in place, so a later call on the same square wins. Cells are stored
// row by row: (1,4) on a board 7 wide is index 1 + 4 * 7 = 29. The square must lie on the board,
// and any layer other than the three named goes to the foreground.
void PutTile(C::Level& level, int32_t layer, int32_t x, int32_t y, int32_t id, int32_t param = 0) {
    const auto& list = layer == BC::BOARD_LAYER_BG2    ? level.background2Tiles
                       : layer == BC::BOARD_LAYER_BG   ? level.backgroundTiles
                       : layer == BC::BOARD_LAYER_MAIN ? level.mainTiles
                                                       : level.foregroundTiles;
    auto& cell = (*list)[static_cast<size_t>(x + y * level.width)];
    cell->id = id;
    cell->param = param;
}

// The count comes before the type here, while GoalParam takes the type first. A count of 0 asks
// for every such tile on the board.
void Goal(C::Level& level, int32_t id, int32_t count, int32_t type = 0) {
    level.goalParams->push_back(std::make_shared<C::GoalParam>(id, type, count));
}

// A std::function is used because some builders carry captured values, which a plain function
// pointer could not hold.
struct Kind {
    const char* name;
    std::function<void(C::Level&)> build;
};

// The kinds, each on the squares a player meets it on, its goal of every one on the board unless a count is given.
std::vector<Kind> Kinds() {
    const int32_t fg = BC::BOARD_LAYER_FG, main = BC::BOARD_LAYER_MAIN;
    auto pair = [](int32_t layer, int32_t id) {
        // The layer and id are captured by value, as the returned builder runs long after the call
        // to `pair` has ended.
        return [layer, id](C::Level& l) {
            PutTile(l, layer, 1, 4, id);
            PutTile(l, layer, 5, 4, id);
            Goal(l, id, 0);
        };
    };
    return {
        {"piece", [](C::Level& l) { Goal(l, C::TILE_OBJECT_MATCHABLE, 12, 2); }},
        {"croissant", pair(main, C::TILE_OBJECT_BLOCKER1)},
        {"milk",
         [](C::Level& l) {
             // The goal names the item that the cow gives, not the cow. No such item lies on the
             // board at the start, so the count of 3 has to be written out; "every one on the
             // board" would come to nothing.
             PutTile(l, BC::BOARD_LAYER_MAIN, 3, 4, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT);
             Goal(l, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM, 3);
         }},
        {"gummy",
         [](C::Level& l) {
             // Each bear lies one layer below a removable tile on the same square, so that tile
             // has to go before the bear can be collected. The goal of 0 then stands for the two
             // bears.
             for (int32_t x : {2, 4}) {
                 PutTile(l, BC::BOARD_LAYER_BG2, x, 5, C::TILE_OBJECT_BG2_COLLECT1x1);
                 PutTile(l, BC::BOARD_LAYER_BG, x, 5, C::TILE_OBJECT_BG_REMOVE1);
             }
             Goal(l, C::TILE_OBJECT_BG2_COLLECT1x1, 0);
         }},
        {"rose",
         [](C::Level& l) {
             PutTile(l, BC::BOARD_LAYER_MAIN, 3, 5, C::TILE_OBJECT_BRING_DOWN1);
             // Every column gets an exit in the bottom row, indexes 42 to 48, so the rose can
             // leave wherever the play brings it down.
             for (int32_t x = 0; x < kSize; ++x)
                 (*l.metaTiles)[static_cast<size_t>(x + (kSize - 1) * kSize)] = C::META_TILE_OBJECT_BOTTOM;
             Goal(l, C::TILE_OBJECT_BRING_DOWN1, 0);
         }},
        {"crate", pair(fg, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC)},
        {"chain", pair(fg, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC)},
        {"ice", pair(fg, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH)},
        {"ground", pair(fg, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1)},
        {"biscuit",
         [](C::Level& l) {
             for (int32_t x = 2; x <= 4; ++x) PutTile(l, BC::BOARD_LAYER_BG, x, 5, C::TILE_OBJECT_BG_REMOVE1);
             Goal(l, C::TILE_OBJECT_BG_REMOVE1, 0);
         }},
        {"vorn",
         [](C::Level& l) {
             for (int32_t x = 2; x <= 4; ++x) PutTile(l, BC::BOARD_LAYER_BG, x, 5, C::TILE_OBJECT_BG_REMOVE2);
             Goal(l, C::TILE_OBJECT_BG_REMOVE2, 0);
         }},
        {"marmelade",
         [](C::Level& l) {
             // Marmelade is counted by the squares it covers, not by tiles taken away, so the goal
             // type has to change as well. Three squares are laid and seven are wanted, which
             // leaves four to be covered in play.
             l.goalType = C::GOAL_ON_SCREEN;
             for (int32_t x = 2; x <= 4; ++x) PutTile(l, BC::BOARD_LAYER_BG, x, 4, C::TILE_OBJECT_BG_SPREAD);
             Goal(l, C::TILE_OBJECT_BG_SPREAD, 7);
         }},
        // Only hits take a rock away: a board without a line to make, so the player fires the rocket in their row.
        {"rock",
         [](C::Level& l) {
             // The kind goes up by 1 along a row and by 2 down a column, counted round in fives:
             // row 0 starts 1 2 3 4 5 and row 1 starts 3 4 5 1 2. Equal pieces therefore never
             // touch side by side.
             for (int32_t y = 0; y < kSize; ++y)
                 for (int32_t x = 0; x < kSize; ++x)
                     PutTile(l, BC::BOARD_LAYER_MAIN, x, y, C::TILE_OBJECT_MATCHABLE, (x + 2 * y) % 5 + 1);
             // These follow the loop because it writes to every square and would put pieces over
             // them. The rocket at x = 3 stands between the rocks at 1 and 5 in row 4.
             PutTile(l, BC::BOARD_LAYER_MAIN, 1, 4, C::TILE_OBJECT_BLOCKER_STATIC2);
             PutTile(l, BC::BOARD_LAYER_MAIN, 5, 4, C::TILE_OBJECT_BLOCKER_STATIC2);
             PutTile(l, BC::BOARD_LAYER_MAIN, 3, 4, C::TILE_OBJECT_EFFECT_STANDALONE, 2);
             Goal(l, C::TILE_OBJECT_BLOCKER_STATIC2, 0);
         }},
    };
}

class GoalKindsTest : public LevelBoardTest {};

TEST_F(GoalKindsTest, EachKindIsPlayedToItsEndWithTheGoalAtNothing) {
    GameObject* camObj = GameObject::FindGlobal("/BoardCamera");
    ASSERT_NE(camObj, nullptr);
    Camera* cam = camObj->GetComponent<Camera>();
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        auto level = OpenLevel(60);
        k.build(*level);
        // The content check runs before the play, so a badly built level fails with its own
        // message instead of as a lost game. The message is built only on failure, when the list
        // has a front to read.
        ASSERT_TRUE(GoalCountCheck::Problems(*level).empty()) << GoalCountCheck::Problems(*level).front();
        PetBoard* b = Play(level);
        ASSERT_NE(b, nullptr);
        // A reference, so `goal.left` after the play is the final value. The opening value is
        // copied on its own before the player starts, since it is gone afterwards.
        const BoardGoals::GoalItem& goal = b->goals.goals.at(0);
        const int32_t opening = goal.left;
        // A goal that opened at 0 would make the check for 0 at the end pass without anything
        // having been collected.
        EXPECT_GT(opening, 0) << "the goal has something to count at the opening";
        AutoPlayer player(*runner, cam, 1);
        const AutoPlayResult r = player.Play(*b, 60 * 400);
        EXPECT_TRUE(r.won) << r.Line();
        EXPECT_EQ(goal.left, 0) << r.Line();
        // 60 is the number of moves given to OpenLevel above; the two have to change together.
        EXPECT_LT(r.movesUsed, 60) << "won with moves to spare";
    }
}

// Every kind's counter shows the tile's picture in front of the goal panel, the kinds of the board's lower layers
// (biscuits, Vorn, marmelade, gummy bears) as well as those on top.
TEST_F(GoalKindsTest, EachKindsCounterShowsItsPictureInFrontOfThePanel) {
    RegisterBoardTemplates();  // the board's own art, as the game registers it at start-up
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        auto level = OpenLevel(60);
        k.build(*level);
        PetBoard* b = Play(level);
        ASSERT_NE(b, nullptr);
        GameObject* panel = ui->goals->bgSprite->gameObject();
        GameObject* slot = ui->goals->goals[0]->cont.get();
        // Exactly one child is required before index 0 is read. A second one would mean that two
        // pictures share the counter.
        ASSERT_EQ(slot->children().size(), 1u) << "one picture in the counter";
        std::vector<const GameObject*> open = {slot->children()[0]};
        int32_t drawn = 0;
        while (!open.empty()) {
            const GameObject* g = open.back();
            open.pop_back();
            // Children are put on the list before the check below skips this object, because a
            // bare parent without a sprite may still hold sprites that draw.
            for (const GameObject* c : g->children()) open.push_back(c);
            if (!g->GetComponent<Sprite>() || !g->activeInHierarchy()) continue;
            ++drawn;
            // Smaller z is nearer to the viewer, so each drawn part has to lie strictly below the
            // panel's z; equal depth does not pass.
            EXPECT_LT(g->position().z, panel->position().z) << g->name() << " is behind the panel";
        }
        // Without this count a picture with no active sprite would pass, as the depth check would
        // never have run.
        EXPECT_GT(drawn, 0) << "the picture draws something";
    }
    // These hooks are static and would outlive the test, so they are cleared to keep the tests
    // that follow from drawing with this setup.
    LevelArt::SetTileNamer(nullptr);
    LevelArt::SetGoalPictureTrim(nullptr);
}

// The content check's door: a goal that can never reach 0 is named with its level; the goals above all pass it.
TEST(GoalCountCheckTest, RefusesGoalsThatCannotCountNamingTheLevel) {
    struct Case {
        const char* name;
        std::function<void(C::Level&)> build;
        const char* problem;  // a part of the one line expected; null: none
    };
    const Case cases[] = {
        {"crates wanted, none on the board",
         [](C::Level& l) { Goal(l, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, 0); },
         "level 7: goal crate: none on the board"},
        {"more chains than the board holds",
         [](C::Level& l) {
             // The single chain makes the count the only thing wrong: the kind is present, but 4
             // are wanted and 1 can be had.
             PutTile(l, BC::BOARD_LAYER_FG, 1, 1, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC);
             Goal(l, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, 4);
         },
         "level 7: goal chain 4: wants 4, the board holds 1"},
        {"croissants released make up the count",
         [](C::Level& l) {
             // No croissant lies on the board and five are wanted, yet the goal passes: tiles that
             // the level releases during play count towards what can be collected.
             auto g = std::make_shared<C::GenerateItemsInfo>();
             g->type = C::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN;
             g->typeParam = 1;
             auto item = std::make_shared<C::GenerateItemsInfoItem>();
             item->id = C::TILE_OBJECT_BLOCKER1;
             g->items = std::make_shared<std::vector<RecordPtr<C::GenerateItemsInfoItem>>>(
                 std::vector<RecordPtr<C::GenerateItemsInfoItem>>{item});
             l.generateItems = g;
             Goal(l, C::TILE_OBJECT_BLOCKER1, 5);
         },
         nullptr},
        {"a cow never leaves",
         [](C::Level& l) {
             PutTile(l, BC::BOARD_LAYER_MAIN, 3, 3, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT);
             Goal(l, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT, 0);
         },
         "level 7: goal cow: a cow never leaves the board"},
        {"milk without a cow", [](C::Level& l) { Goal(l, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM, 3); },
         "no cow on the board"},
        {"roses without a bottom exit",
         [](C::Level& l) {
             // The rose is there and only the way out is missing, so the refusal has to come from
             // the exits and not from the count.
             PutTile(l, BC::BOARD_LAYER_MAIN, 3, 0, C::TILE_OBJECT_BRING_DOWN1);
             Goal(l, C::TILE_OBJECT_BRING_DOWN1, 0);
         },
         "no bottom exit"},
        {"a piece kind the level never gives", [](C::Level& l) { Goal(l, C::TILE_OBJECT_MATCHABLE, 10, 6); },
         "kind 6 is none of the level's pieces"},
        {"marmelade as a collect goal",
         [](C::Level& l) {
             // The goal type is left as the plain level has it. The same tile is accepted in
             // Kinds, where the level's goal type is on-screen.
             PutTile(l, BC::BOARD_LAYER_BG, 3, 3, C::TILE_OBJECT_BG_SPREAD);
             Goal(l, C::TILE_OBJECT_BG_SPREAD, 10);
         },
         "marmelade spreads and never leaves"},
        {"marmelade over more squares than there are",
         [](C::Level& l) {
             // One more than the 7 * 7 squares of the board, the smallest count that can never be
             // reached.
             l.goalType = C::GOAL_ON_SCREEN;
             PutTile(l, BC::BOARD_LAYER_BG, 3, 3, C::TILE_OBJECT_BG_SPREAD);
             Goal(l, C::TILE_OBJECT_BG_SPREAD, 50);
         },
         "wants 50 squares, the board has 49"},
        {"an on-screen goal of crates",
         [](C::Level& l) {
             l.goalType = C::GOAL_ON_SCREEN;
             // The crate that the goal asks for is on the board, so the kind of goal is the only
             // reason left to refuse it.
             PutTile(l, BC::BOARD_LAYER_FG, 3, 3, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC);
             Goal(l, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, 1);
         },
         "only marmelade spreads"},
        {"vorn from the level's Tolliks",
         [](C::Level& l) {
             // No vorn tile is laid, and six are wanted. The Tollik piece alone is enough for the
             // check to accept the goal.
             PutTile(l, BC::BOARD_LAYER_MAIN, 3, 3, C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK);
             Goal(l, C::TILE_OBJECT_BG_REMOVE2, 6);
         },
         nullptr},
        {"a boss level",
         [](C::Level& l) {
             l.goalType = C::GOAL_BOSS;
             Goal(l, C::TILE_OBJECT_MATCHABLE, 10, 1);
         },
         "goal type 3 is neither collect nor on-screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = OpenLevel(20);
        // Set after OpenLevel, which gives the id 1, so the 7 in each message proves that the
        // level's own id is printed.
        level->id = 7;
        c.build(*level);
        const std::vector<std::string> problems = GoalCountCheck::Problems(*level);
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        // One fault must give one line. The size is also what makes reading index 0 below valid.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this tests for a prefix.
        EXPECT_EQ(problems[0].rfind("level 7: ", 0), 0u) << problems[0];
    }
    // The levels that are played must pass the same check, so a rule made too strict shows up here
    // by the kind's name.
    for (const Kind& k : Kinds()) {
        auto level = OpenLevel(20);
        k.build(*level);
        EXPECT_TRUE(GoalCountCheck::Problems(*level).empty()) << k.name;
    }
}

}  // namespace
}  // namespace zb::test
