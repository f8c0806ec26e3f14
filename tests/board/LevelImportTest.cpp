// The level import: a level with every layer and feature, the variant choice, the goals, and table data that does
// not fit (short lists, unknown ids, missing records, squares off the board) skipped with a log line.
#include <gtest/gtest.h>

#include "board/GameBoardImporter.h"
#include "config/Conveyor.h"
#include "config/ConveyorItem.h"
#include "config/DifficultyGoal.h"
#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "config/GoalParam.h"
#include "config/Level.h"
#include "config/TeleporterItem.h"
#include "config/TileObject.h"
#include "config/Zone.h"
#include "config/ZoneItem.h"
#include "tests/board/BoardFixture.h"

namespace zb {
namespace {

using BC = BoardConstants;
using C = Constants;

// Makes the shared list that the config records hold. The items are taken by value and moved in,
// so the caller's list is not shared with the level.
template <class R>
TableList<RecordPtr<R>> List(std::vector<RecordPtr<R>> items) {
    return std::make_shared<std::vector<RecordPtr<R>>>(std::move(items));
}

// The second param is 7 for each tile, a value that the import test looks for to see that it is
// carried over. Obj(0) serves as the empty cell of the background and foreground layers.
RecordPtr<C::TileObject> Obj(int32_t id, int32_t param = 0, bool generated = false, bool preventShuffle = false) {
    auto t = std::make_shared<C::TileObject>();
    t->id = id;
    t->param = param;
    t->param2 = 7;
    t->generatedItem = generated;
    t->preventShuffle = preventShuffle;
    return t;
}

// A 3 x 2 level: a hole, an empty square, pieces (one generated and shuffle-proof), a crate, a tall gnome.
std::shared_ptr<C::Level> SampleLevel() {
    auto l = std::make_shared<C::Level>();
    l->id = 5;
    l->width = 3;
    l->height = 2;
    // The values of the two variants differ in every pair, so a mix-up in moves, difficulty or
    // scores shows.
    l->variantsEnabled = true;
    l->movesA = 20, l->movesB = 25;
    l->difficultyA = 3, l->difficultyB = 4;
    l->star1ScoreA = 100, l->star2ScoreA = 200, l->star3ScoreA = 300;
    l->star1ScoreB = 110, l->star2ScoreB = 220, l->star3ScoreB = 330;
    l->matchables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 3});
    l->matchableCoefs = std::make_shared<std::vector<double>>(std::vector<double>{0.5, 1.0, 2.0});
    // Lists run row by row with three cells to a row, so the mark at index 3 is square (0,1) and
    // the bottom exit at index 5 is (2,1).
    l->metaTiles = std::make_shared<std::vector<int32_t>>(
        std::vector<int32_t>{C::META_TILE_OBJECT_TOP, C::META_TILE_OBJECT_TOP_REMOVE, C::META_TILE_OBJECT_NONE,
                             C::META_TILE_OBJECT_MARK, C::META_TILE_OBJECT_NONE, C::META_TILE_OBJECT_BOTTOM});
    // The gnome is 1 wide and 2 high. It is written at (0,0) only, and (0,1) stays empty in the
    // data although the tile covers it.
    l->background2Tiles =
        List<C::TileObject>({Obj(C::TILE_OBJECT_BG2_COLLECT1x2), Obj(0), Obj(0), Obj(0), Obj(0), Obj(0)});
    l->backgroundTiles =
        List<C::TileObject>({Obj(0), Obj(C::TILE_OBJECT_BG_REMOVE1, 2), Obj(0), Obj(0), Obj(0), Obj(0)});
    // The null and the empty cell are given a param of 4 on purpose, to see that the import drops
    // it.
    l->mainTiles =
        List<C::TileObject>({Obj(C::TILE_OBJECT_NULL, 4), Obj(C::TILE_OBJECT_EMPTY, 4),
                             Obj(C::TILE_OBJECT_MATCHABLE, 2), Obj(C::TILE_OBJECT_MATCHABLE, 1),
                             Obj(C::TILE_OBJECT_EMPTY_FALL_THROUGH), Obj(C::TILE_OBJECT_MATCHABLE, 3, true, true)});
    l->foregroundTiles = List<C::TileObject>(
        {Obj(0), Obj(0), Obj(C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC), Obj(0), Obj(0), Obj(0)});
    auto gen = std::make_shared<C::GenerateItemsInfo>();
    gen->type = BC::GENERATE_ITEMS_TYPE_CUSTOM_DELAY;
    gen->generateType = BC::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_MARKED;
    gen->typeParam = 2;
    auto item = [](int32_t delay, int32_t count) {
        auto i = std::make_shared<C::GenerateItemsInfoItem>();
        i->delay = delay;
        i->id = C::TILE_OBJECT_BRING_DOWN1;
        i->count = count;
        return i;
    };
    // The first entry has a count of 0 and the second a count of 3, so the imported list holds 1 +
    // 3 = 4 items with delays 3, 2, 2, 2.
    gen->items = List<C::GenerateItemsInfoItem>({item(3, 0), item(2, 3)});
    l->generateItems = gen;
    auto tp = std::make_shared<C::TeleporterItem>();
    tp->fromX = 0, tp->fromY = 0, tp->toX = 2, tp->toY = 1;
    l->teleporters = List<C::TeleporterItem>({tp});
    auto ci = std::make_shared<C::ConveyorItem>();
    ci->x = 1, ci->y = 1, ci->direction = C::DIRECTION_LEFT, ci->connection = true, ci->connectionX = 2,
    ci->connectionY = 0;
    auto conv = std::make_shared<C::Conveyor>();
    conv->items = List<C::ConveyorItem>({ci});
    l->conveyors = List<C::Conveyor>({conv});
    auto zi = std::make_shared<C::ZoneItem>();
    zi->x = 2, zi->y = 1;
    auto zone = std::make_shared<C::Zone>();
    zone->type = 9;
    zone->items = List<C::ZoneItem>({zi});
    l->zones = List<C::Zone>({zone});
    auto dg = std::make_shared<C::DifficultyGoal>();
    dg->id = C::TILE_OBJECT_BG_REMOVE1, dg->type = 0, dg->weight = 1.5;
    l->difficultyGoals = List<C::DifficultyGoal>({dg});
    return l;
}

class LevelImportTest : public test::BoardTest {};

TEST_F(LevelImportTest, EveryLayerAndFeature) {
    // The last argument picks the variant: true reads the A values, so 20 moves and a difficulty
    // of 3 are expected below.
    auto s = GameBoardImporter::GetBoardInitialState(*SampleLevel(), nullptr, true);
    ASSERT_EQ(s->width, 3);
    ASSERT_EQ(s->mainTiles.size(), 6u);
    // One table value can turn into two bits: the top square with removal both generates tiles and
    // removes at the top.
    EXPECT_EQ(s->metaTiles, (std::vector<int32_t>{BC::META_GENERATE_TILE, BC::META_GENERATE_TILE | BC::META_REMOVE_TOP,
                                                  0, BC::META_MARK, 0, BC::META_REMOVE_BOTTOM}));
    EXPECT_TRUE(s->mainTiles[0]->IsNull());
    EXPECT_EQ(s->mainTiles[0]->param, 0);  // an empty or null cell drops its params
    EXPECT_TRUE(s->mainTiles[1]->IsEmpty());
    EXPECT_EQ(s->mainTiles[1]->param, 0);
    EXPECT_TRUE(s->mainTiles[4]->IsEmptyFallThrough());
    EXPECT_TRUE(s->mainTiles[2]->IsMatchable());
    EXPECT_EQ(s->mainTiles[2]->param, 2);
    EXPECT_EQ(s->mainTiles[2]->param2, 7);
    EXPECT_FALSE(s->mainTiles[2]->IsGenerated());
    EXPECT_TRUE(s->mainTiles[5]->IsGenerated());
    EXPECT_TRUE(s->mainTiles[5]->IsPreventShuffle());
    EXPECT_TRUE(s->mainTiles[5]->IsMatchable());
    EXPECT_EQ(s->bg2Tiles[0]->id, C::TILE_OBJECT_BG2_COLLECT1x2);
    // The table record holds no size. The flag and the height of 2 come with the tile id.
    EXPECT_TRUE(s->bg2Tiles[0]->isMultitile);
    EXPECT_EQ(s->bg2Tiles[0]->sizeY, 2);
    EXPECT_TRUE(s->bg2Tiles[1]->IsEmpty());
    EXPECT_EQ(s->bgTiles[1]->id, C::TILE_OBJECT_BG_REMOVE1);
    EXPECT_EQ(s->bgTiles[1]->layer, BC::BOARD_LAYER_BG);
    EXPECT_EQ(s->fgTiles[2]->id, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC);
    EXPECT_TRUE(s->fgTiles[0]->IsEmpty());
    ASSERT_EQ(s->matchableParamsWithCoefs.size(), 3u);
    EXPECT_EQ(s->matchableParamsWithCoefs[2].Value(), 2.0f);
    // Items repeat count times, a count of 0 once.
    ASSERT_EQ(s->generate->items.size(), 4u);
    EXPECT_EQ(s->generate->items[0].delay, 3);
    EXPECT_EQ(s->generate->items[3].delay, 2);
    EXPECT_EQ(s->generate->generateType, BC::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_MARKED);
    ASSERT_EQ(s->teleporters.size(), 1u);
    EXPECT_EQ(s->teleporters[0].toX, 2);
    ASSERT_EQ(s->conveyors.size(), 1u);
    // `isContinuous` comes from the `connection` field of the conveyor's square, not from its
    // coordinates.
    EXPECT_TRUE(s->conveyors[0].isContinuous);
    EXPECT_EQ(s->conveyors[0].items[0].connectionX, 2);
    ASSERT_EQ(s->zones.size(), 1u);
    EXPECT_EQ(s->zones[0].type, 9);
    ASSERT_EQ(s->difficultyGoals.size(), 1u);
    EXPECT_EQ(s->difficultyGoals[0].weight, 1.5);
    EXPECT_EQ(s->starScores, (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(s->moves, 20);
    EXPECT_EQ(s->targetTries, 3);
}

TEST_F(LevelImportTest, VariantsAndCoefficients) {
    auto level = SampleLevel();
    auto b = GameBoardImporter::GetBoardInitialState(*level, nullptr, false);
    EXPECT_EQ(b->moves, 25);
    EXPECT_EQ(b->starScores, (std::vector<int32_t>{110, 220, 330}));
    EXPECT_EQ(b->targetTries, 4);
    level->variantsEnabled = false;
    // With variants switched off, asking for B still gives the A values, 20 moves instead of 25.
    EXPECT_EQ(GameBoardImporter::GetBoardInitialState(*level, nullptr, false)->moves, 20);
    // Two weights for three kinds cannot be matched up with certainty, so the whole list is given
    // up rather than padded at the end.
    level->matchableCoefs->pop_back();  // one fewer than the kinds: every kind weighs 1
    auto even = GameBoardImporter::GetBoardInitialState(*level, nullptr, true);
    for (const auto& p : even->matchableParamsWithCoefs) EXPECT_EQ(p.Value(), 1.0f);
}

TEST_F(LevelImportTest, TheImportedBoardPlacesMarkedItems) {
    // The marked square is collected and an item due for marked squares is placed there.
    BuildFrom(GameBoardImporter::GetBoardInitialState(*SampleLevel(), nullptr, true));
    ASSERT_EQ(board->GetMarkedTiles().size(), 1u);
    EXPECT_EQ(board->GetMarkedTiles()[0], board->GetSquareBoard().GetTile(0, 1));
    // Both top squares generate, the one that also removes included, and that same square is the
    // single entry in the top removal list.
    EXPECT_EQ(board->GetGeneratorTiles().size(), 2u);
    EXPECT_EQ(board->GetRemoveBottomTiles().size(), 1u);
    EXPECT_EQ(board->GetRemoveTopTiles().size(), 1u);
    // A teleporter is found from either end, (0,0) where it starts and (2,1) where it leads; a
    // square at neither end gives no value.
    EXPECT_TRUE(board->GetTeleporter(2, 1).has_value());
    EXPECT_TRUE(board->GetTeleporter(0, 0).has_value());
    EXPECT_FALSE(board->GetTeleporter(1, 0).has_value());
    EXPECT_EQ(board->GetBg2Tile(0, 1), board->GetBg2Tile(0, 0));  // the gnome covers two squares
    // The first item has a delay of 3, so three moves make it due. The other three must still be
    // waiting, hence exactly one in the queue.
    for (int move = 0; move < 3; ++move) board->decrementMoves();
    ASSERT_EQ(board->Generate()->GetNumQueueGeneratedItems(), 1);
    EXPECT_TRUE(board->Generate()->CheckGenerateItemsOnBoard());
    // Square (0,1) held a piece of kind 1. The item takes its place because the level's generator
    // is set to marked squares and this is the only one.
    EXPECT_EQ(board->GetMainTile(0, 1)->id, C::TILE_OBJECT_BRING_DOWN1);
    EXPECT_TRUE(board->GetMainTile(0, 1)->IsGenerated());
    EXPECT_EQ(board->Generate()->GetNumQueueGeneratedItems(), 0);
}

TEST_F(LevelImportTest, Goals) {
    auto p = [](int32_t id, int32_t type, int32_t param) { return std::make_shared<C::GoalParam>(id, type, param); };
    const BoardGoals g = GameBoardImporter::GetGoals(C::GOAL_COLLECT, List<C::GoalParam>({p(10, 3, 12), p(40, 0, 0)}));
    EXPECT_EQ(g.type, C::GOAL_COLLECT);
    ASSERT_EQ(g.goals.size(), 2u);
    EXPECT_EQ(g.goals[0].left, 12);
    EXPECT_EQ(g.goals[0].max, 12);
    EXPECT_FALSE(g.goals[0].allOnScreen);
    EXPECT_TRUE(g.goals[1].allOnScreen);
    // The import has no board to count on, so a goal for every tile starts with 0 left and carries
    // the flag. A 0 at this point does not mean that the goal is reached.
    EXPECT_EQ(g.goals[1].left, 0);
    EXPECT_TRUE(GameBoardImporter::GetGoals(1, nullptr).goals.empty());
}

TEST_F(LevelImportTest, DataThatDoesNotFitIsSkipped) {
    auto level = SampleLevel();
    // Cells 0 to 3 keep their tiles, and 4 and 5 are now missing. Missing cells import as empty
    // ones, so every layer still has width * height entries.
    level->mainTiles->resize(4);               // two cells short
    level->foregroundTiles = nullptr;          // no list at all
    (*level->backgroundTiles)[1] = Obj(9999);  // not in the catalogue
    level->metaTiles->resize(1);
    level->generateItems = nullptr;
    (*level->teleporters)[0]->toX = 40;  // off the board
    (*level->conveyors)[0]->items->front()->connectionY = -3;
    // None of these faults stops the import: each is handled on its own, and the remaining data is
    // still used.
    auto s = GameBoardImporter::GetBoardInitialState(*level, nullptr, true);
    EXPECT_TRUE(s->mainTiles[5]->IsEmpty());
    EXPECT_TRUE(s->fgTiles[2]->IsEmpty());
    EXPECT_TRUE(s->bgTiles[1]->IsEmpty());
    EXPECT_EQ(s->metaTiles[5], 0);
    EXPECT_TRUE(s->generate->items.empty());
    EXPECT_TRUE(Logged("mainTiles holds 4 of 6"));
    EXPECT_TRUE(Logged("9999"));
    EXPECT_TRUE(Logged("no generateItems"));
    // The bad squares of the teleporter and the conveyor are looked for on the built board, so the
    // state has to go through BuildFrom before the checks below.
    BuildFrom(std::move(s));
    EXPECT_FALSE(board->GetTeleporter(2, 1).has_value());
    // The conveyor's only square links to a row of -3. With that square refused nothing is left,
    // and no empty conveyor is kept.
    EXPECT_TRUE(board->conveyors.empty());
    EXPECT_TRUE(Logged("teleporter"));
    EXPECT_TRUE(Logged("conveyor square"));

    level->width = 100000;  // a corrupt size imports as an empty board
    EXPECT_EQ(GameBoardImporter::GetBoardInitialState(*level, nullptr, true)->width, 0);
    // A negative width is treated like one that is too large. It must be caught before width *
    // height is used as the size of a list.
    level->width = -2;
    EXPECT_TRUE(GameBoardImporter::GetBoardInitialState(*level, nullptr, true)->mainTiles.empty());
}

}  // namespace
}  // namespace zb
