// The tables that ship with the game, loaded through the registry from the build's resource folder: every table
// loads, and its content holds what the board, the game flow and the text lookup rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "config/DifficultyItem.h"
#include "config/ExportTranslation.h"
#include "config/IdNameItem.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "config/MainTileObject.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"
#include "config/PowerupItem.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

using C = Constants;

// Every test starts and ends with empty table caches, so each one reads the files of
// ZB_RESOURCE_DIR itself and leaves no loaded table to the suites that follow. The folder is set
// once for the whole suite, before the first SetUp; a test that points it elsewhere must put it
// back, because SetUp only clears the caches.
class ShippedTablesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Resources::SetFolder(ZB_RESOURCE_DIR); }
    // Runs after the last TearDown, when the caches are already empty, so no later suite finds
    // this folder or its tables still in place.
    static void TearDownTestSuite() { Resources::SetFolder({}); }
    static void ClearAll() { C::clearResourceTableCaches(); }
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }

    // Returns null for an id the catalogue lacks, so a caller can assert on the result before
    // using it. The shared pointer is copied out of the table, which keeps the record alive
    // independently of the cache.
    static std::shared_ptr<C::MainTileObject> Kind(int32_t id) {
        const auto* kind = C::getMAIN_TILE_OBJECTS()->Find(id);
        return kind ? *kind : nullptr;
    }
    // Copies the list of shared pointers, so the levels stay valid whatever happens to the cache.
    // With no main map the result is an empty vector rather than a crash, which LevelsCanBeSetUp
    // turns into a failure by asking for at least five levels.
    static std::vector<std::shared_ptr<C::Level>> MainLevels() {
        const auto* map = C::getMAPS()->Find(C::MAP_MAIN);
        return map ? *(*map)->levelsList : std::vector<std::shared_ptr<C::Level>>{};
    }
};

// After a clear, every resource table is read again: with the resources gone, each request fails.
TEST_F(ShippedTablesTest, ClearingTheResourceTablesMakesEachOneReadAgain) {
    // Pairs each table name with the getter that loads it. The order matters: the names are
    // compared element by element with the registry's own list, so a new table has to be added
    // here at the same place as there.
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"GENERATE_ITEMS_TYPE", [] { C::getGENERATE_ITEMS_TYPE(); }},
        {"GENERATE_ITEMS_GENERATE_TYPE", [] { C::getGENERATE_ITEMS_GENERATE_TYPE(); }},
        {"HELP_DIRECTIONS", [] { C::getHELP_DIRECTIONS(); }},
        {"DIFFICULTIES", [] { C::getDIFFICULTIES(); }},
        {"GOALS", [] { C::getGOALS(); }},
        {"BOARD_TYPES", [] { C::getBOARD_TYPES(); }},
        {"EFFECT_TYPES", [] { C::getEFFECT_TYPES(); }},
        {"MAIN_TILE_OBJECTS", [] { C::getMAIN_TILE_OBJECTS(); }},
        {"GAME_TYPES", [] { C::getGAME_TYPES(); }},
        {"MAPS", [] { C::getMAPS(); }},
        {"POWERUPS", [] { C::getPOWERUPS(); }},
        {"PET_PROGRESSION", [] { C::getPET_PROGRESSION(); }},
        {"PET_PROGRESSION_COLLECT", [] { C::getPET_PROGRESSION_COLLECT(); }},
        {"PETS", [] { C::getPETS(); }},
        {"TRANSLATIONS", [] { C::getTRANSLATIONS(); }},
    };
    std::vector<std::string_view> names;
    for (const auto& request : requests) names.push_back(request.first);
    // Ties the hand-written list to the registry. A table known to only one of them fails here, so
    // the passes below cannot quietly leave one out.
    EXPECT_EQ(names, C::ResourceTableNames());
    // Fills the caches while the real folder is still set; the next pass depends on that.
    for (const auto& [name, request] : requests) EXPECT_NO_THROW(request()) << name;
    // The failures provoked below are expected, so their log lines are swallowed. The earlier sink
    // is remembered and put back at the end.
    const auto previous = SetLogSink([](LogLevel, std::string_view) {});
    Resources::SetFolder(test::FreshTempFolder("no-tables"));
    // The tables are no longer in the folder, so a getter can succeed only by serving its cached
    // copy. Without this pass, the throws below would also come from a getter that never cached
    // anything.
    for (const auto& [name, request] : requests) EXPECT_NO_THROW(request()) << name << " is kept until cleared";
    C::clearResourceTableCaches();
    // A table that the clear forgets would still be served from memory and would not throw; the
    // streamed name then tells which one it is.
    for (const auto& [name, request] : requests) EXPECT_THROW(request(), BJDeserializerError) << name;
    SetLogSink(previous);
    // The suite sets the folder only once, so without this line the tests that run afterwards
    // would look for their tables in the temporary folder.
    Resources::SetFolder(ZB_RESOURCE_DIR);
}

// The start-up check and the build's table step agree: the authored tables are the ones the game reads.
TEST_F(ShippedTablesTest, EveryAuthoredTableIsOneTheGameReads) {
    // Collects file names without folder or extension, so a file whose stem is GOALS counts as the
    // table GOALS. A set is used because directory iteration has no defined order.
    std::set<std::string> authored;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZB_SOURCE_DIR) / "data/tables"))
        authored.insert(entry.path().stem().string());
    // The map is authored as level files, which the build converts into its table.
    EXPECT_FALSE(authored.count("MAPS"));
    // Counts MAPS as authored only if the level folder exists. Without that folder the comparison
    // below fails, since the registry lists MAPS.
    if (std::filesystem::is_directory(std::filesystem::path(ZB_SOURCE_DIR) / "data/levels")) authored.insert("MAPS");
    // The two iterators come from two separate calls, so ResourceTableNames has to hand back the
    // same lasting container each time; a fresh copy per call would make the range invalid.
    const std::set<std::string> read(C::ResourceTableNames().begin(), C::ResourceTableNames().end());
    // Equality catches both directions: an authored table that is never read, and a table that is
    // read but has no source.
    EXPECT_EQ(authored, read);
    EXPECT_EQ(C::ResourceName("MAPS"), "Constants_MAPS");
}

// An exception from any getter is reported as a failure, and the checks after it in the block are
// then skipped. Being empty is a failure as well, which the tests that merely loop over a table's
// rows would not notice.
TEST_F(ShippedTablesTest, EveryTableLoads) {
    EXPECT_NO_THROW({
        EXPECT_FALSE(C::getGENERATE_ITEMS_TYPEList()->empty());
        EXPECT_FALSE(C::getGENERATE_ITEMS_GENERATE_TYPEList()->empty());
        EXPECT_FALSE(C::getHELP_DIRECTIONSList()->empty());
        EXPECT_FALSE(C::getDIFFICULTIESList()->empty());
        EXPECT_FALSE(C::getGOALSList()->empty());
        EXPECT_FALSE(C::getBOARD_TYPESList()->empty());
        EXPECT_FALSE(C::getEFFECT_TYPESList()->empty());
        EXPECT_FALSE(C::getMAIN_TILE_OBJECTSList()->empty());
        EXPECT_FALSE(C::getGAME_TYPESList()->empty());
        EXPECT_FALSE(C::getMAPSList()->empty());
        EXPECT_FALSE(C::getPOWERUPSList()->empty());
        EXPECT_FALSE(C::getPET_PROGRESSION()->empty());
        EXPECT_FALSE(C::getPET_PROGRESSION_COLLECT()->empty());
        EXPECT_FALSE(C::getPETSList()->empty());
        EXPECT_FALSE(C::getTRANSLATIONSList()->empty());
    });
}

TEST_F(ShippedTablesTest, IdNameTablesNameTheirCodes) {
    // One table's expectation: its rows, the ids they must carry in table order, and the start
    // that each row's name must have.
    struct Group {
        C::ListOf<C::IdNameItem> list;
        std::vector<int32_t> ids;
        std::string prefix;
    };
    // The prefixes are spelled out because they do not follow from the table names by one rule:
    // HELP_DIRECTIONS drops its last letter, while EFFECT_TYPES gains an S in the middle and
    // becomes EFFECTS_TYPE_.
    const Group groups[] = {
        {C::getGENERATE_ITEMS_TYPEList(), {0, 1, 2}, "GENERATE_ITEMS_TYPE_"},
        {C::getGENERATE_ITEMS_GENERATE_TYPEList(), {0, 1, 2, 3, 4, 5, 6, 7}, "GENERATE_ITEMS_GENERATE_TYPE_"},
        {C::getHELP_DIRECTIONSList(), {0, 1, 2}, "HELP_DIRECTION_"},
        {C::getGOALSList(), {C::GOAL_COLLECT, C::GOAL_ON_SCREEN, C::GOAL_BOSS}, "GOAL_"},
        {C::getBOARD_TYPESList(), {1, 2, 3, 4}, "BOARD_TYPE_"},
        {C::getEFFECT_TYPESList(), {1, 2, 3, 101, 102, 103}, "EFFECTS_TYPE_"},
        {C::getGAME_TYPESList(), {C::GAME_TYPE_PETS, C::GAME_TYPE_FARM}, "GAME_TYPE_"}};
    for (const Group& g : groups) {
        std::vector<int32_t> ids;
        for (const auto& item : *g.list) {
            ids.push_back(item->id);
            // A search limited to position 0 is a starts-with test: it yields 0 on a match and
            // npos otherwise. An absent name is treated as an empty string, which cannot start
            // with a non-empty prefix and so fails.
            EXPECT_EQ(item->name.value_or("").rfind(g.prefix, 0), 0u) << item->name.value_or("");
        }
        // The vectors are compared whole, so a missing, extra, repeated or reordered row fails.
        // Rows 0, 2, 1 would fail against 0, 1, 2.
        EXPECT_EQ(ids, g.ids) << g.prefix;
    }
    // These rows are DifficultyItem records, not IdNameItem, so they cannot join the groups above.
    // The size is asserted first because back() must not be called on an empty list.
    auto difficulties = C::getDIFFICULTIESList();
    ASSERT_EQ(difficulties->size(), 16u);
    EXPECT_EQ(difficulties->back()->id, C::DIFFICULTY_INSANE1);
}

TEST_F(ShippedTablesTest, CatalogueHoldsEveryKindTheBoardNames) {
    // The kinds the tile factory and the tile behaviours name, the placeholders used outside the main layer, and
    // the kinds tile behaviours create.
    const int32_t named[] = {C::TILE_OBJECT_EMPTY_FALL_THROUGH,
                             C::TILE_OBJECT_NULL,
                             C::TILE_OBJECT_MATCHABLE,
                             C::TILE_OBJECT_MATCHABLE_BIG,
                             C::TILE_OBJECT_MATCHABLE_MODIFIED,
                             C::TILE_OBJECT_EFFECT_STANDALONE,
                             C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC,
                             C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH,
                             C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC,
                             C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1,
                             C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2,
                             C::TILE_OBJECT_FG_BLOCKER_SPREAD,
                             C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH3,
                             C::TILE_OBJECT_BG_REMOVE1,
                             C::TILE_OBJECT_BG_REMOVE2,
                             C::TILE_OBJECT_BG_SPREAD,
                             C::TILE_OBJECT_BG_GROUND,
                             C::TILE_OBJECT_BRING_DOWN1,
                             C::TILE_OBJECT_BRING_DOWN2,
                             C::TILE_OBJECT_MATCH_NEXT_GENERATE,
                             C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT,
                             C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM,
                             C::TILE_OBJECT_BLOCKER_STATIC2,
                             C::TILE_OBJECT_BLOCKER1,
                             C::TILE_OBJECT_PLUS_MOVES,
                             C::TILE_OBJECT_BLOCKER_SPREAD,
                             C::TILE_OBJECT_DUPLICATE_MATCHABLE,
                             C::TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD,
                             C::TILE_OBJECT_MOVE_UP_LIVES};
    // Each kind must be present, be stored under its own id and cover exactly one square. The
    // assertion ends the test on the first missing kind, so the flag checks below can dereference
    // the kinds listed above without testing them again.
    for (int32_t id : named) {
        auto kind = Kind(id);
        ASSERT_TRUE(kind) << id;
        EXPECT_EQ(kind->id, id);
        EXPECT_EQ(kind->sizeX, 1) << id;
        EXPECT_EQ(kind->sizeY, 1) << id;
        EXPECT_FALSE(kind->isMultitile) << id;
    }
    EXPECT_EQ(Kind(C::TILE_OBJECT_MATCHABLE)->tileType, C::TILE_SPECIAL_MATCHABLE);
    EXPECT_EQ(Kind(C::TILE_OBJECT_EFFECT_STANDALONE)->tileType, C::TILE_SPECIAL_EFFECT_STANDALONE);
    // A background layer's default object means "nothing here".
    EXPECT_EQ(Kind(C::DEFAULT_BACKGROUND_TILE_OBJECT)->tileType, C::TILE_SPECIAL_NULL);
    // This check and the next two test a single bit with &, so the kind may carry other flags too.
    // The comparisons with EXPECT_EQ fix the whole flag value, and there one additional flag is
    // already a failure.
    EXPECT_TRUE(Kind(C::TILE_OBJECT_MATCH_NEXT_GENERATE)->tileType & C::TILE_SPECIAL_STATIC);
    EXPECT_FALSE(Kind(C::TILE_OBJECT_BRING_DOWN1)->tileType & C::TILE_SPECIAL_MATCHABLE);
    EXPECT_TRUE(Kind(C::TILE_OBJECT_MOVE_UP_LIVES)->tileType & C::TILE_SPECIAL_DO_NOT_MOVE_DOWN);
    // Chains hold their piece in place; ice sticks to its piece and travels with it.
    EXPECT_EQ(Kind(C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC)->tileType, C::TILE_SPECIAL_PREVENT_MOVE);
    EXPECT_EQ(Kind(C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH)->tileType, C::TILE_SPECIAL_CONNECTED_MAIN);
    // A placed kind starts as the behaviours build it during play: marmalade static, the ore goal without flags.
    EXPECT_EQ(Kind(C::TILE_OBJECT_BG_SPREAD)->tileType, C::TILE_SPECIAL_STATIC);
    // TILE_SPECIAL_NONE is compared for equality, since masking with a value that has no bits set
    // could never show that a flag is present.
    EXPECT_EQ(Kind(C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH3)->tileType, C::TILE_SPECIAL_NONE);
    EXPECT_EQ(Kind(C::TILE_OBJECT_BG_REMOVE2)->tileType, C::TILE_SPECIAL_NONE);
    EXPECT_EQ(Kind(C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM)->tileType, C::TILE_SPECIAL_NONE);
}

TEST_F(ShippedTablesTest, BackgroundCollectablesHaveTheirSizes) {
    // Width and height for each collectable, in the order in which getALL_BG2_COLLECTS lists the
    // ids. Reordering either side alone breaks the pairing.
    const int32_t sizes[][2] = {{1, 1}, {2, 1}, {1, 2}, {3, 1}, {1, 3}, {4, 2}, {2, 4}, {6, 3}, {3, 6}};
    auto ids = C::getALL_BG2_COLLECTS();
    // Nine ids match the nine rows of sizes. Asserting this first keeps sizes[i] inside the array.
    ASSERT_EQ(ids->size(), 9u);
    for (size_t i = 0; i < ids->size(); ++i) {
        auto kind = Kind((*ids)[i]);
        ASSERT_TRUE(kind) << (*ids)[i];
        EXPECT_EQ(kind->sizeX, sizes[i][0]) << kind->id;
        EXPECT_EQ(kind->sizeY, sizes[i][1]) << kind->id;
        // The multitile flag must agree with the area: 1 by 1 gives 1 and no flag, 2 by 1 gives 2
        // and needs it.
        EXPECT_EQ(kind->isMultitile, sizes[i][0] * sizes[i][1] > 1) << kind->id;
    }
}

TEST_F(ShippedTablesTest, PowerupsOfTheGameFlow) {
    // Id and internal name of each row, in table order. The row for additional moves comes last
    // and stays out of the unlock order checked at the end, which covers the first seven rows.
    const std::pair<int32_t, const char*> expected[] = {
        {1, "Booster1"}, {2, "Booster2"}, {3, "Booster3"}, {4, "Powerup1"},
        {5, "Powerup2"}, {6, "Powerup3"}, {7, "Powerup4"}, {C::POWERUP_PLUS5_MOVES, "Plus5Moves"}};
    auto list = C::getPOWERUPSList();
    // With equal lengths, one index serves both the list and the expected array without running
    // past either.
    ASSERT_EQ(list->size(), std::size(expected));
    for (size_t i = 0; i < list->size(); ++i) {
        EXPECT_EQ((*list)[i]->id, expected[i].first);
        EXPECT_EQ((*list)[i]->nameInternal, expected[i].second);
        EXPECT_GT((*list)[i]->cost, 0);
        // Zero is allowed for the unlock level, whereas the cost above must be strictly positive.
        EXPECT_GE((*list)[i]->unlockLevel, 0);
    }
    // Each booster and power-up unlocks at a later level than the one before it.
    for (size_t i = 1; i < 7; ++i) EXPECT_LT((*list)[i - 1]->unlockLevel, (*list)[i]->unlockLevel);
}

TEST_F(ShippedTablesTest, PetsAreRescuedOnShippedLevels) {
    std::set<int32_t> levelIds;
    for (const auto& level : MainLevels()) levelIds.insert(level->id);
    // The set is sorted, so its last element is the highest level id, regardless of where that
    // level stands in the map's list.
    const int32_t lastLevel = *levelIds.rbegin();
    for (const auto& pet : *C::getPETSList()) {
        EXPECT_GT(pet->id, 0);
        EXPECT_FALSE(pet->name.value_or("").empty());
        EXPECT_GT(pet->feedDelay, 0);
        // Both containers are dereferenced by the loops below. A failed ASSERT leaves the test
        // function, so a null one is never reached.
        ASSERT_TRUE(pet->bandAids && pet->accessories);
        // Each band aid maps a level id to the stars it asks for. The level must exist in the main
        // map and the stars must lie from 1 to MAX_STARS, otherwise the entry names a result that
        // no shipped level can give.
        for (const auto& [levelId, stars] : *pet->bandAids) {
            EXPECT_TRUE(levelIds.count(levelId)) << "pet " << pet->id << " level " << levelId;
            EXPECT_GE(stars, 1);
            EXPECT_LE(stars, C::MAX_STARS);
        }
        // A new set for each pet, so ids need to be unique only within one pet; two pets may both
        // have an accessory 1.
        std::set<int32_t> accessoryIds;
        for (const auto& acc : *pet->accessories) {
            EXPECT_TRUE(accessoryIds.insert(acc->id).second) << "pet " << pet->id << " accessory " << acc->id;
            EXPECT_GT(acc->cost, 0);
            // Unlocked once the highest unlocked level is above it, which the last level never is.
            EXPECT_LT(acc->level, lastLevel);
        }
    }
}

// The cafe tutorials name the first pet Daisy and her first accessory a top hat; the band-aid tutorial of level 1
// congratulates on three stars and a band aid, and her care tutorial runs from level 2, so she is rescued there.
TEST_F(ShippedTablesTest, FirstPetIsRescuedOnTheFirstLevel) {
    const auto* daisy = C::getPETS()->Find(1);
    ASSERT_TRUE(daisy);
    EXPECT_EQ((*daisy)->name, "Daisy");
    ASSERT_TRUE((*daisy)->bandAids);
    // Exactly one band aid is required, so the first level alone accounts for everything this pet
    // needs.
    ASSERT_EQ((*daisy)->bandAids->size(), 1u);
    // Find returns null for an absent key, and the next line dereferences its result, hence the
    // assertion.
    ASSERT_TRUE((*daisy)->bandAids->Find(C::FIRST_LEVEL));
    EXPECT_EQ(*(*daisy)->bandAids->Find(C::FIRST_LEVEL), C::MAX_STARS);
    // front() on an empty list is undefined, so the list must be known to have an entry before the
    // name is compared.
    ASSERT_FALSE((*daisy)->accessories->empty());
    EXPECT_EQ((*daisy)->accessories->front()->name, "Top Hat");
    // No other pet takes the first level's band aid.
    for (const auto& pet : *C::getPETSList()) {
        // Pet 1 is skipped because it is the one that must hold this entry. For the others, a null
        // result from Find is the pass.
        if (pet->id != 1) {
            EXPECT_FALSE(pet->bandAids->Find(C::FIRST_LEVEL)) << pet->id;
        }
    }
}

TEST_F(ShippedTablesTest, ProgressionRowsAscend) {
    // The loop holds a raw pointer taken from a shared one. It stays valid because the registry
    // keeps the loaded table until its cache is cleared, which happens only in TearDown.
    for (const auto* rows : {C::getPET_PROGRESSION().get()}) {
        ASSERT_FALSE(rows->empty());
        for (size_t i = 0; i < rows->size(); ++i) {
            EXPECT_GT((*rows)[i]->numActions, 0);
            EXPECT_GT((*rows)[i]->actionCost, 0);
            // The first row has no predecessor. From the second on, the amounts must rise
            // strictly, so 10, 20, 20 fails at the third row.
            if (i > 0) {
                EXPECT_LT((*rows)[i - 1]->amount, (*rows)[i]->amount);
            }
        }
    }
    // Here only the order of the amounts is checked. A table of one row passes, as the loop starts
    // at 1, and an empty one is caught by EveryTableLoads.
    auto collect = C::getPET_PROGRESSION_COLLECT();
    for (size_t i = 1; i < collect->size(); ++i) EXPECT_LT((*collect)[i - 1]->amount, (*collect)[i]->amount);
}

// What the board set-up relies on for every shipped level.
TEST_F(ShippedTablesTest, LevelsCanBeSetUp) {
    auto levels = MainLevels();
    ASSERT_GE(levels.size(), 5u);
    auto set = C::getLEVEL_SET();
    // Serves two checks: an id that cannot be inserted is a duplicate, and the ids collected so
    // far show which levels have already been listed.
    std::set<int32_t> seen;
    for (const auto& level : levels) {
        // Adds the level id to every failure reported in the loop body, because most expectations
        // below print only bare numbers.
        SCOPED_TRACE("level " + std::to_string(level->id));
        EXPECT_TRUE(seen.insert(level->id).second);
        // Compares the pointers, not the contents: the lookup by id and the ordered list must
        // share one and the same level object.
        EXPECT_EQ(*C::getMAPS()->Find(C::MAP_MAIN)->get()->levels->Find(level->id), level);
        // A level's predecessor has to stand earlier in the list. If level 3 follows level 2 but
        // is listed before it, this fails; LEVEL_NONE marks a level without a predecessor.
        EXPECT_TRUE(level->previousLevelId == C::LEVEL_NONE || seen.count(level->previousLevelId));
        EXPECT_GE(level->width, 3);
        EXPECT_GE(level->height, 3);
        EXPECT_LE(level->width, set->maxWidth);
        EXPECT_LE(level->height, set->maxHeight);

        // Moves and star scores exist in two variants, A and B, and both must satisfy the same
        // rules.
        for (int32_t moves : {level->movesA, level->movesB}) EXPECT_GE(moves, 1);
        EXPECT_GE(level->star1ScoreA, 1);
        // Neighbouring star scores may be equal but may not fall: 100, 100, 300 passes, while 100,
        // 90, 300 fails.
        EXPECT_LE(level->star1ScoreA, level->star2ScoreA);
        EXPECT_LE(level->star2ScoreA, level->star3ScoreA);
        EXPECT_GE(level->star1ScoreB, 1);
        EXPECT_LE(level->star1ScoreB, level->star2ScoreB);
        EXPECT_LE(level->star2ScoreB, level->star3ScoreB);

        ASSERT_TRUE(level->matchables);
        EXPECT_GE(level->matchables->size(), 3u);
        for (int32_t kind : *level->matchables) {
            EXPECT_GE(kind, 1);
            EXPECT_LE(kind, 6);
        }
        ASSERT_TRUE(level->matchableCoefs);
        // The coefficients are either left out altogether or given one per matchable: a level with
        // five matchables needs none or exactly five.
        EXPECT_TRUE(level->matchableCoefs->empty() || level->matchableCoefs->size() == level->matchables->size());
        // The item list may be empty, but it has to exist.
        ASSERT_TRUE(level->generateItems && level->generateItems->items);

        ASSERT_TRUE(level->goalParams);
        EXPECT_FALSE(level->goalParams->empty());
        for (const auto& goal : *level->goalParams) {
            ASSERT_TRUE(goal);
            EXPECT_TRUE(Kind(goal->id)) << "goal id " << goal->id;
            // A matchable goal of type 0 names no particular colour and is exempt. Any other type
            // must be among the level's own matchables: with 1, 2 and 3 on offer, a goal of type 5
            // could not be met.
            if (goal->id == C::TILE_OBJECT_MATCHABLE && goal->type != 0) {
                EXPECT_NE(std::find(level->matchables->begin(), level->matchables->end(), goal->type),
                          level->matchables->end())
                    << "a colour to collect must come up on the board";
            }
        }

        // Every layer is a flat list with one entry per square, so a board 9 wide and 8 high needs
        // 72 entries in each of them.
        const size_t squares = static_cast<size_t>(level->width * level->height);
        // The order is significant: mainTiles must sit at index C::LAYER_MAIN, because the
        // placeholder rule below picks its case by comparing the loop index with that constant.
        const C::ListOf<C::TileObject> layers[] = {level->background2Tiles, level->backgroundTiles, level->mainTiles,
                                                   level->foregroundTiles};
        for (size_t layer = 0; layer < std::size(layers); ++layer) {
            ASSERT_TRUE(layers[layer]);
            ASSERT_EQ(layers[layer]->size(), squares) << "layer " << layer;
            for (const auto& tile : *layers[layer]) {
                ASSERT_TRUE(tile);
                // Placeholders need no catalogue entry. The main layer accepts every id up to and
                // including TILE_OBJECT_NULL as one, the other layers only TILE_OBJECT_EMPTY; any
                // other id must be found by Kind.
                const bool placeholder =
                    layer == C::LAYER_MAIN ? tile->id <= C::TILE_OBJECT_NULL : tile->id == C::TILE_OBJECT_EMPTY;
                if (!placeholder) {
                    EXPECT_TRUE(Kind(tile->id)) << "layer " << layer << " id " << tile->id;
                }
            }
        }
        ASSERT_TRUE(level->metaTiles);
        ASSERT_EQ(level->metaTiles->size(), squares);
        int generators = 0;
        // Meta tiles are plain codes rather than tile records, so they are checked against a range
        // instead of the catalogue.
        for (int32_t meta : *level->metaTiles) {
            EXPECT_GE(meta, C::META_TILE_OBJECT_NONE);
            EXPECT_LE(meta, C::META_TILE_OBJECT_TOP_REMOVE);
            // Both top codes count as places where pieces enter, and at least one square of the
            // board must carry one of them.
            if (meta == C::META_TILE_OBJECT_TOP || meta == C::META_TILE_OBJECT_TOP_REMOVE) ++generators;
        }
        EXPECT_GT(generators, 0) << "new pieces must enter the board somewhere";
    }
}

// The conversions of a format, in order: "%d", "%s", "%02d", "%%".
std::vector<std::string> Placeholders(const std::string& text) {
    // Walks the text once. At each percent sign it skips flags, width, precision, position and
    // length characters, then takes the next character as the conversion letter.
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Space counts as a flag, as it does in printf, so "50% off" yields "% o".
        size_t j = i + 1;
        while (j < text.size() && std::string_view("-+ #0123456789.$hl").find(text[j]) != std::string_view::npos) ++j;
        // A percent sign with no conversion letter before the end of the text is dropped. For
        // "%02d" at i = 0, j stops at 3 and the length 3 - 0 + 1 = 4 takes in both ends.
        if (j < text.size()) found.push_back(text.substr(i, j - i + 1));
        // Continuing after the conversion letter keeps the second sign of "%%" from opening
        // another placeholder: "%%d" gives "%%" alone, and the d is ordinary text.
        i = j;
    }
    return found;
}

TEST_F(ShippedTablesTest, TranslationsKeepTheirPlaceholders) {
    auto list = C::getTRANSLATIONSList();
    std::set<int32_t> languages;
    for (const auto& language : *list) {
        SCOPED_TRACE(language->name.value_or("?"));
        EXPECT_TRUE(language->id >= C::LANGUAGE_ENGLISH && language->id <= C::LANGUAGE_SPANISH);
        languages.insert(language->id);
        ASSERT_TRUE(language->codeAndroid);
        EXPECT_FALSE(language->codeAndroid->empty()) << "an empty code would catch every device";
        ASSERT_TRUE(language->translations);
        std::set<std::string> originals;
        for (const auto& item : *language->translations) {
            ASSERT_TRUE(item && item->original && item->translated);
            // The English original identifies an entry within its language, so a second entry with
            // the same original fails.
            EXPECT_TRUE(originals.insert(*item->original).second) << *item->original;
            EXPECT_FALSE(item->translated->empty()) << *item->original;
            // Compared as ordered lists: turning "%d of %s" into "%s of %d" fails although both
            // conversions are present, because a format call hands over its arguments in a fixed
            // order.
            EXPECT_EQ(Placeholders(*item->translated), Placeholders(*item->original)) << *item->original;
        }
        // English may have few entries or none, being the language of the originals. The others
        // need at least 51.
        if (language->id != C::LANGUAGE_ENGLISH) {
            EXPECT_GT(language->translations->size(), 50u);
        }
    }
    EXPECT_TRUE(languages.count(C::LANGUAGE_GERMAN));
    EXPECT_TRUE(languages.count(C::LANGUAGE_FRENCH));
    EXPECT_TRUE(languages.count(C::LANGUAGE_SPANISH));
}

TEST_F(ShippedTablesTest, PlaceholderScanner) {
    EXPECT_EQ(Placeholders("Next life in: %s"), (std::vector<std::string>{"%s"}));
    // The colon and the digits of 100 lie outside any conversion and are ignored, while the
    // closing "%%" is reported as one placeholder.
    EXPECT_EQ(Placeholders("%02d:%02d 100%%"), (std::vector<std::string>{"%02d", "%02d", "%%"}));
    EXPECT_TRUE(Placeholders("no format").empty());
}

}  // namespace
}  // namespace zb
