// The level converter: a level file becomes the record the game reads (through the table compiler, as the build
// does it), its defaults are the ones a designer relies on, and every authoring mistake is refused with its line.
#include "tools/LevelConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/BJDeserializer.h"
#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "config/TileObject.h"
#include "tools/TableCompiler.h"

namespace zb {
namespace {

using C = Constants;

const char* kLevel = R"(# a small level
level 1
moves 20
stars 100 200 300
matchables 1 2 3 4
coefs 1 1 1 0.5
goal piece 2 12
goal crate
release max 2 rose
board
  .  1   -  .
  bg c   t  .v
  o  w   .  ^k
)";

// The converted map, read back as the game reads it.
std::shared_ptr<C::Level> Convert(const std::vector<std::pair<std::string, std::string>>& files, size_t index = 0) {
    LevelConverter::Result r = LevelConverter::ConvertMap(1, files);
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    TableCompiler::Result compiled = TableCompiler::Compile(r.json);
    for (const std::string& e : compiled.errors) ADD_FAILURE() << e;
    if (!compiled.ok()) return nullptr;
    BJDeserializer in(compiled.bytes);
    auto maps = C::LevelSetMap::BinaryDeserializeDictionary(in);
    auto* map = maps ? maps->Find(1) : nullptr;
    if (!map || !(*map)->levelsList || (*map)->levelsList->size() <= index) return nullptr;
    return (*(*map)->levelsList)[index];
}

const C::TileObject& At(const C::ListOf<C::TileObject>& layer, const C::Level& l, int32_t x, int32_t y) {
    return *(*layer)[static_cast<size_t>(x + y * l.width)];
}

TEST(LevelConverterTest, GridAndLinesBecomeTheLevelRecord) {
    auto l = Convert({{"a.level", kLevel}});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->id, 1);
    EXPECT_EQ(l->previousLevelId, C::LEVEL_NONE);
    EXPECT_EQ(l->width, 4);
    EXPECT_EQ(l->height, 3);
    EXPECT_EQ(l->movesA, 20);
    EXPECT_EQ(l->movesB, 20);
    EXPECT_EQ(l->star1ScoreA, 100);
    EXPECT_EQ(l->star3ScoreB, 300);
    EXPECT_EQ(*l->matchables, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(*l->matchableCoefs, (std::vector<double>{1, 1, 1, 0.5}));
    ASSERT_EQ(l->goalParams->size(), 2u);
    EXPECT_EQ((*l->goalParams)[0]->id, C::TILE_OBJECT_MATCHABLE);
    EXPECT_EQ((*l->goalParams)[0]->type, 2);
    EXPECT_EQ((*l->goalParams)[0]->param, 12);
    EXPECT_EQ((*l->goalParams)[1]->id, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC);
    EXPECT_EQ((*l->goalParams)[1]->param, 0) << "no count: every one on the board";
    EXPECT_EQ(l->generateItems->type, C::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN);
    EXPECT_EQ(l->generateItems->typeParam, 2);
    ASSERT_EQ(l->generateItems->items->size(), 1u);
    EXPECT_EQ((*l->generateItems->items)[0]->id, C::TILE_OBJECT_BRING_DOWN1);

    const size_t squares = 12;
    for (const auto& layer : {l->background2Tiles, l->backgroundTiles, l->mainTiles, l->foregroundTiles})
        EXPECT_EQ(layer->size(), squares);
    EXPECT_EQ(l->metaTiles->size(), squares);

    // Row by row from the top: the symbols land in their layers, a square without a piece symbol holds a random
    // piece.
    EXPECT_EQ(At(l->mainTiles, *l, 0, 0).id, C::TILE_OBJECT_MATCHABLE);
    EXPECT_EQ(At(l->mainTiles, *l, 0, 0).param, 0);
    EXPECT_EQ(At(l->mainTiles, *l, 1, 0).param, 1);
    EXPECT_EQ(At(l->mainTiles, *l, 2, 0).id, C::TILE_OBJECT_NULL);
    EXPECT_EQ(At(l->backgroundTiles, *l, 0, 1).id, C::TILE_OBJECT_BG_REMOVE1);
    EXPECT_EQ(At(l->background2Tiles, *l, 0, 1).id, C::TILE_OBJECT_BG2_COLLECT1x1);
    EXPECT_EQ(At(l->mainTiles, *l, 0, 1).id, C::TILE_OBJECT_MATCHABLE);
    EXPECT_EQ(At(l->foregroundTiles, *l, 1, 1).id, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC);
    EXPECT_EQ(At(l->mainTiles, *l, 2, 1).param, C::MATCHABLE_TYPE_TOLLIK);
    EXPECT_EQ(At(l->mainTiles, *l, 0, 2).id, C::TILE_OBJECT_BLOCKER1);
    EXPECT_EQ(At(l->mainTiles, *l, 1, 2).id, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT);
    EXPECT_EQ(At(l->foregroundTiles, *l, 3, 2).id, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC);
    // A level that marks a generator keeps only its own marks; the bottom exit is kept.
    std::vector<int32_t> meta(squares, C::META_TILE_OBJECT_NONE);
    meta[3 + 2 * 4] = C::META_TILE_OBJECT_TOP;
    meta[3 + 1 * 4] = C::META_TILE_OBJECT_BOTTOM;
    EXPECT_EQ(*l->metaTiles, meta);
}

TEST(LevelConverterTest, WithoutMarkedGeneratorsTheTopSquareOfEveryColumnGenerates) {
    auto l = Convert({{"a.level",
                       "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\nboard\n"
                       "- . .\n. - .\n. . .\n"}});
    ASSERT_TRUE(l);
    const int32_t T = C::META_TILE_OBJECT_TOP, N = C::META_TILE_OBJECT_NONE;
    EXPECT_EQ(*l->metaTiles, (std::vector<int32_t>{N, T, T, T, N, N, N, N, N}));
}

TEST(LevelConverterTest, LevelsChainInFileOrder) {
    const std::string body = "moves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\nboard\n. . .\n. . .\n. . .\n";
    auto second = Convert({{"1.level", "level 1\n" + body}, {"2.level", "level 2\n" + body}}, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(second->previousLevelId, 1);
}

TEST(LevelConverterTest, AuthoringMistakesAreRefusedWithTheirLine) {
    const std::string head = "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n";
    const std::string grid = "board\n. . .\n. . .\n. . .\n";
    struct Case {
        std::string text, error;
    };
    const std::vector<Case> cases = {
        {"level 1\nmoves 5\nstars 3 2 1\nmatchables 1 2 3\ngoal piece 1 3\n" + grid, "a.level:3: stars"},
        {"level 1\nmoves 0\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n" + grid, "a.level:2: moves"},
        {"level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 7\ngoal piece 1 3\n" + grid, "a.level:4: matchables"},
        {"level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 4 3\n" + grid, "not one of the matchables"},
        {"level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\n" + grid, "no goal"},
        {head + "goal dragon\n" + grid, "a.level:6: unknown name 'dragon'"},
        {head + "goal piece 2\n" + grid, "a.level:6: goal piece takes a kind and a count"},
        {head + "release max 0 rose\n" + grid, "a.level:6: release"},
        {head + "coefs 1 2\n" + grid, "coefs needs one weight per matchable"},
        {head + "speed 3\n" + grid, "a.level:6: unknown line 'speed'"},
        {head, "no board"},
        {head + "board\n. . .\n. .\n. . .\n", "a.level:8: this row has 2 squares"},
        {head + "board\n. . .\n. Z .\n. . .\n", "a.level:8: unknown symbol 'Z'"},
        {head + "board\n. . .\n. bh .\n. . .\n", "a.level:8: two bg symbols in 'bh'"},
        {head + "board\n. . .\n. -c .\n. . .\n", "not there"},
        {head + "board\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n", "9 x 3"},
        {head + "board\n. .\n. .\n", "2 x 2"},
        {head + "legend Q top 5\n" + grid, "a.level:6: legend"},
    };
    for (const Case& c : cases) {
        LevelConverter::Result r = LevelConverter::ConvertMap(1, {{"a.level", c.text}});
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.json.empty());
        bool found = false;
        for (const std::string& e : r.errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << "wanted '" << c.error << "' in: " << (r.errors.empty() ? "" : r.errors[0]);
    }
}

TEST(LevelConverterTest, LevelIdsMustFollowTheFileOrder) {
    const std::string body = "moves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\nboard\n. . .\n. . .\n. . .\n";
    LevelConverter::Result r =
        LevelConverter::ConvertMap(1, {{"1.level", "level 1\n" + body}, {"2.level", "level 3\n" + body}});
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "2.level: level 3 where level 2 comes next");
    EXPECT_FALSE(LevelConverter::ConvertMap(1, {}).ok());
}

TEST(LevelConverterTest, AFileLegendAddsASymbol) {
    auto l = Convert({{"a.level",
                       "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n"
                       "legend Q fg 35 2\nboard\n. . .\n. Q .\n. . .\n"}});
    ASSERT_TRUE(l);
    EXPECT_EQ(At(l->foregroundTiles, *l, 1, 1).id, 35);
    EXPECT_EQ(At(l->foregroundTiles, *l, 1, 1).param, 2);
}

}  // namespace
}  // namespace zb
