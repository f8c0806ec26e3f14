// The level converter: a level file becomes the record the game reads (through the table compiler, as the build
// does it), its defaults are the ones a designer relies on, and every authoring mistake is refused with its line.
#include "tools/LevelConverter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "config/BJDeserializer.h"
#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "config/TileObject.h"
#include "tests/support/TempFolder.h"
#include "tools/TableCompiler.h"

namespace zb {
namespace {

using C = Constants;

// Four columns by three rows. Spaces only separate squares, and one square may stack symbols of
// different layers: "bg" fills both background layers, and "^k" marks a generator under a
// foreground cover. The first test below checks this text square by square, so a changed symbol
// here needs its coordinates changed there.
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

// The program tests hand this path to levelc after a cd into a temporary folder, so it must still
// resolve from there.
const std::string kCatalogueFile = std::string(ZB_SOURCE_DIR) + "/data/tables/MAIN_TILE_OBJECTS.json";

// The tile-object catalogue the game ships, which the build hands to levelc.
const LevelConverter::Catalogue& Shipped() {
    // Parsed once, on the first call, and shared by every later test in the process. The reference
    // handed out stays valid because the object is static.
    static const LevelConverter::Catalogue catalogue = [] {
        std::ifstream in(kCatalogueFile, std::ios::binary);
        // Reads the raw bytes, white space included. The extra parentheses around the first
        // iterator keep the line from being parsed as a function declaration.
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LevelConverter::Catalogue c;
        std::string error;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns a catalogue. A failed read is therefore reported in whichever
        // test asks first, and that test runs on.
        EXPECT_TRUE(LevelConverter::ReadCatalogue(json, c, error)) << error;
        return c;
    }();
    return catalogue;
}

// Each pair is a file name and its text. The name is the prefix of the error messages, and the
// order of the pairs is the order of the levels. Convert() looks the map up by the same id 1.
LevelConverter::Result ConvertMap(const std::vector<std::pair<std::string, std::string>>& files) {
    return LevelConverter::ConvertMap(1, Shipped(), files);
}

// The converted map, read back as the game reads it.
std::shared_ptr<C::Level> Convert(const std::vector<std::pair<std::string, std::string>>& files, size_t index = 0) {
    LevelConverter::Result r = ConvertMap(files);
    // Reported without stopping, since this function returns a value. The callers' ASSERT_TRUE on
    // the result ends the test when nothing came back.
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    TableCompiler::Result compiled = TableCompiler::Compile(r.json);
    for (const std::string& e : compiled.errors) ADD_FAILURE() << e;
    if (!compiled.ok()) return nullptr;
    BJDeserializer in(compiled.bytes);
    auto maps = C::LevelSetMap::BinaryDeserializeDictionary(in);
    auto* map = maps ? maps->Find(1) : nullptr;
    // A missing map, a missing list or an index past its end all come back as null, so a caller
    // must check the pointer before reading the level.
    if (!map || !(*map)->levelsList || (*map)->levelsList->size() <= index) return nullptr;
    return (*(*map)->levelsList)[index];
}

// Layers are stored row by row from the top: on the 4-wide board, square (3, 2) is entry 3 + 2 * 4
// = 11. The reference points into the level's own layer, so the level must outlive it.
const C::TileObject& At(const C::ListOf<C::TileObject>& layer, const C::Level& l, int32_t x, int32_t y) {
    return *(*layer)[static_cast<size_t>(x + y * l.width)];
}

TEST(LevelConverterTest, GridAndLinesBecomeTheLevelRecord) {
    auto l = Convert({{"a.level", kLevel}});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->id, 1);
    // The first file of a map has no level before it, which is stored as LEVEL_NONE and not as 0.
    EXPECT_EQ(l->previousLevelId, C::LEVEL_NONE);
    EXPECT_EQ(l->width, 4);
    EXPECT_EQ(l->height, 3);
    // The record has an A and a B variant of moves and stars. The single line in the text fills
    // both, so either one may be checked.
    EXPECT_EQ(l->movesA, 20);
    EXPECT_EQ(l->movesB, 20);
    EXPECT_EQ(l->star1ScoreA, 100);
    EXPECT_EQ(l->star3ScoreB, 300);
    EXPECT_EQ(*l->matchables, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(*l->matchableCoefs, (std::vector<double>{1, 1, 1, 0.5}));
    // ASSERT on the size, because the lines below index both entries and would read past the end
    // of a shorter list.
    ASSERT_EQ(l->goalParams->size(), 2u);
    EXPECT_EQ((*l->goalParams)[0]->id, C::TILE_OBJECT_MATCHABLE);
    // For a piece goal, type holds the kind and param the count: "goal piece 2 12" gives type 2
    // and param 12.
    EXPECT_EQ((*l->goalParams)[0]->type, 2);
    EXPECT_EQ((*l->goalParams)[0]->param, 12);
    EXPECT_EQ((*l->goalParams)[1]->id, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC);
    EXPECT_EQ((*l->goalParams)[1]->param, 0) << "no count: every one on the board";
    EXPECT_EQ(l->generateItems->type, C::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN);
    EXPECT_EQ(l->generateItems->typeParam, 2);
    ASSERT_EQ(l->generateItems->items->size(), 1u);
    EXPECT_EQ((*l->generateItems->items)[0]->id, C::TILE_OBJECT_BRING_DOWN1);

    // 4 x 3 squares. Every layer has an entry for each of them, even where the text puts nothing
    // in that layer, which is what lets At() index without a search.
    const size_t squares = 12;
    for (const auto& layer : {l->background2Tiles, l->backgroundTiles, l->mainTiles, l->foregroundTiles})
        EXPECT_EQ(layer->size(), squares);
    EXPECT_EQ(l->metaTiles->size(), squares);

    // Row by row from the top: the symbols land in their layers, a square without a piece symbol holds a random
    // piece.
    EXPECT_EQ(At(l->mainTiles, *l, 0, 0).id, C::TILE_OBJECT_MATCHABLE);
    // A random piece is a matchable with param 0, while the symbol '1' next to it gives param 1.
    EXPECT_EQ(At(l->mainTiles, *l, 0, 0).param, 0);
    EXPECT_EQ(At(l->mainTiles, *l, 1, 0).param, 1);
    EXPECT_EQ(At(l->mainTiles, *l, 2, 0).id, C::TILE_OBJECT_NULL);
    EXPECT_EQ(At(l->backgroundTiles, *l, 0, 1).id, C::TILE_OBJECT_BG_REMOVE1);
    EXPECT_EQ(At(l->background2Tiles, *l, 0, 1).id, C::TILE_OBJECT_BG2_COLLECT1x1);
    // The two symbols of "bg" name no piece, so the main layer still gets its random one.
    EXPECT_EQ(At(l->mainTiles, *l, 0, 1).id, C::TILE_OBJECT_MATCHABLE);
    EXPECT_EQ(At(l->foregroundTiles, *l, 1, 1).id, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC);
    EXPECT_EQ(At(l->mainTiles, *l, 2, 1).param, C::MATCHABLE_TYPE_TOLLIK);
    EXPECT_EQ(At(l->mainTiles, *l, 0, 2).id, C::TILE_OBJECT_BLOCKER1);
    EXPECT_EQ(At(l->mainTiles, *l, 1, 2).id, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT);
    EXPECT_EQ(At(l->foregroundTiles, *l, 3, 2).id, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC);
    // A level that marks a generator keeps only its own marks; the bottom exit is kept.
    std::vector<int32_t> meta(squares, C::META_TILE_OBJECT_NONE);
    // Entry 11 comes from "^k" in the last row and entry 7 from ".v" in the row above it. The
    // first row gets no generator, although it is the top of three columns.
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
    // Column 0 starts with a hole, so its generator moves down to row 1, entry 0 + 1 * 3 = 3. The
    // hole in the middle of column 1 changes nothing: its generator stays at entry 1, and entry 7
    // below the hole gets none.
    EXPECT_EQ(*l->metaTiles, (std::vector<int32_t>{N, T, T, T, N, N, N, N, N}));
}

TEST(LevelConverterTest, LevelsChainInFileOrder) {
    const std::string body = "moves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\nboard\n. . .\n. . .\n. . .\n";
    // Index 1 picks the second file's level; its previousLevelId is taken from the file ahead of
    // it in the list, as the text itself names no predecessor.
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
    // The error is only a part of the expected message. Cases that spoil one of the usual opening
    // lines spell out the whole text, and the others append to head.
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
        {head + "goal marmelade 5\n" + grid, "a marmelade goal counts the squares it covers"},
        {"level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal marmelade\n" + grid,
         "goal marmelade takes the number of squares to cover"},
    };
    for (const Case& c : cases) {
        LevelConverter::Result r = ConvertMap({{"a.level", c.text}});
        // Stops at the first text that is accepted; the cases after it are then not tried.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.json.empty());
        bool found = false;
        // One mistake may raise more than one error, so the wanted text may be in any of them.
        // Only the first is printed when none matches.
        for (const std::string& e : r.errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << "wanted '" << c.error << "' in: " << (r.errors.empty() ? "" : r.errors[0]);
    }
}

// A marmelade goal is counted on the board as it stands (the on-screen goal type); any other goal is collected.
TEST(LevelConverterTest, AMarmeladeGoalCountsWhatItCovers) {
    // One marmelade square at the start against a goal of 6, so the goal can ask for more squares
    // than the level file places.
    const std::string grid = "board\n. . .\n. m .\n. . .\n";
    auto spread = Convert({{"a.level", "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal marmelade 6\n" + grid}});
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->goalType, C::GOAL_ON_SCREEN);
    ASSERT_EQ(spread->goalParams->size(), 1u);
    EXPECT_EQ((*spread->goalParams)[0]->id, C::TILE_OBJECT_BG_SPREAD);
    EXPECT_EQ((*spread->goalParams)[0]->param, 6);
    auto ground = Convert(
        {{"a.level", "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal ground\nboard\n. d .\n. . .\n. . .\n"}});
    ASSERT_TRUE(ground);
    // Ground stands on the board as well, yet its goal is of the collecting type: the goal's name
    // decides the type, not the presence of its tiles.
    EXPECT_EQ(ground->goalType, C::GOAL_COLLECT);
    EXPECT_EQ(At(ground->foregroundTiles, *ground, 1, 0).id, C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1);
}

TEST(LevelConverterTest, LevelIdsMustFollowTheFileOrder) {
    const std::string body = "moves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\nboard\n. . .\n. . .\n. . .\n";
    LevelConverter::Result r =
        ConvertMap({{"1.level", "level 1\n" + body}, {"2.level", "# the second\nlevel 3\n" + body}});
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "2.level:2: level 3 where level 2 comes next");
    // A map without any level file is an error too, not an empty map.
    EXPECT_FALSE(ConvertMap({}).ok());
}

TEST(LevelConverterTest, AFileLegendAddsASymbol) {
    auto l = Convert({{"a.level",
                       "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n"
                       "legend Q fg 35 2\nboard\n. . .\n. Q .\n. . .\n"}});
    ASSERT_TRUE(l);
    // The legend line reads symbol, layer, tile id and param. It stands before the board, and Q is
    // then used there like a built-in symbol.
    EXPECT_EQ(At(l->foregroundTiles, *l, 1, 1).id, 35);
    EXPECT_EQ(At(l->foregroundTiles, *l, 1, 1).param, 2);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST(LevelConverterTest, EveryBuiltInSymbolStandsWhereTheCatalogueLetsIt) {
    for (const auto& [symbol, s] : LevelConverter::Legend()) {
        // Meta symbols carry a meta code and not a tile id, so the catalogue has no entry to
        // compare them with.
        if (s.layer == LevelConverter::Layer::Meta) continue;
        SCOPED_TRACE(std::string(1, symbol));
        auto kind = Shipped().find(s.id);
        // Fatal, since the next line dereferences the iterator. The trace above names the symbol
        // that failed.
        ASSERT_NE(kind, Shipped().end());
        const std::vector<int32_t>& layers = kind->second.layers;
        // The cast relies on the Layer values being the same numbers as the layers listed in the
        // catalogue. Renumbering the enum would break this check.
        EXPECT_NE(std::find(layers.begin(), layers.end(), static_cast<int32_t>(s.layer)), layers.end());
    }
}

TEST(LevelConverterTest, ALegendLineTakesATileObjectOfTheCatalogueOnItsLayer) {
    auto l = Convert({{"a.level",
                       "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n"
                       "legend B bg 47 1\nlegend E meta 5004\nboard\n. B .\n. . E\n. . .\n"}});
    ASSERT_TRUE(l);
    EXPECT_EQ(At(l->backgroundTiles, *l, 1, 0).id, C::TILE_OBJECT_BG_GROUND);
    EXPECT_EQ(At(l->backgroundTiles, *l, 1, 0).param, 1);
    // E stands at column 2 of row 1 on a board 3 wide: 2 + 1 * 3 = 5.
    EXPECT_EQ((*l->metaTiles)[5], C::META_TILE_OBJECT_TOP_REMOVE);

    LevelConverter::Catalogue none;
    std::string error;
    // Well-formed JSON is not enough: this table has another record type and no rows, and it must
    // be refused with a reason in error.
    EXPECT_FALSE(LevelConverter::ReadCatalogue(R"({"recordType": "IdNameItem", "rows": {}})", none, error));
    EXPECT_FALSE(error.empty());
}

// levelc itself, as the build runs it: each bad file is refused with exit status 1, its one message on stderr as
// "file:line: what is wrong" in printable text, and no table written.
class LevelConverterProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = test::FreshTempFolder("levelc"); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    struct Run {
        // Stays -1 when the command could not be started or did not exit normally, so it matches
        // none of the statuses the tests expect.
        int status = -1;
        std::string errors;
    };
    // Runs levelc in the temporary folder, with stderr caught and stdout dropped.
    Run Levelc(const std::string& arguments) const {
        Run run;
        // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
        // alone goes to /dev/null. Swapped, both would be dropped. The cd lets the tests name
        // files without a folder, so messages start with plain "a.level".
        const std::string command =
            "cd '" + folder.string() + "' && '" + ZB_LEVELC_BINARY + "' " + arguments + " 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.errors.append(buffer, n);
        // Called after the pipe has been read to its end. It waits for the command and returns a
        // wait status, from which the exit code still has to be extracted.
        const int status = ::pclose(pipe);
        if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
        return run;
    }
    Run Convert(const std::string& text) const {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // levelc opens it. Binary mode keeps the control and non-ASCII bytes of some cases as they
        // are.
        std::ofstream(folder / "a.level", std::ios::binary) << text;
        return Levelc("--tiles '" + kCatalogueFile + "' 1 map.json a.level");
    }

    std::filesystem::path folder;
};

TEST_F(LevelConverterProgramTest, EachBadFileIsRefusedWithItsLineInPrintableText) {
    const std::string head = "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n";
    const std::string grid = "board\n. . .\n. . .\n. . .\n";
    const struct {
        std::string text, says;
    } cases[] = {
        {head + "legend Q fg 999\n" + grid, "a.level:6: legend 'Q': tile id 999 is not in the tile-object catalogue"},
        {head + "legend Q fg 40\n" + grid,
         "a.level:6: legend 'Q': tile id 40 (BG_REMOVE1) does not stand in the fg layer (it stands in: bg)"},
        {head + "legend Q meta 6000\n" + grid,
         "a.level:6: legend 'Q': meta code 6000 is none of the meta codes 5000 to 5004"},
        {head + "legend . fg 35\n" + grid, "a.level:6: legend symbol '.' is already a symbol of every level file"},
        {head + "legend 1 main 10 2\n" + grid, "a.level:6: legend symbol '1' is already a symbol of every level file"},
        {head + "legend Q fg 35\nlegend Q fg 36\n" + grid, "a.level:7: legend symbol 'Q' is already defined at line 6"},
        {head + "legend Q fg 35 -2\n" + grid, "a.level:6: legend parameter -2 is below 0"},
        {head + "legend # fg 35\n" + grid, "a.level:6: legend symbol '#' would start a comment in a board row"},
        {head + "legend \x01 fg 35\n" + grid, "a.level:6: legend symbol '\\x01' is not a printable character"},
        {head + "board\n\n. . .\n. . .\n. . .\n",
         "a.level:7: a blank line inside the board; its rows follow the board line without a gap"},
        {head + "board\n. . .\n. . .\n   \n# a comment\n. . .\n",
         "a.level:9: a blank line inside the board; its rows follow the board line without a gap"},
        {head + grid + "\ngoal piece 2 3\n",
         "a.level:11: a goal line after the board; the board comes last in a level file"},
        {"", "a.level:1: the file is empty; a level file starts with its level line ('level N')"},
        {"# level 2\nlevel 2\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n" + grid,
         "a.level:2: level 2 where level 1 comes next"},
        {head + "sp\xff\x1b[2Jed 3\n" + grid, "a.level:6: unknown line 'sp\\xff\\x1b[2Jed'"},
        {head + "goal dr\xc3\xa9\n" + grid, "a.level:6: unknown name 'dr\\xc3\\xa9'"},
        {head + "board\n. . .\n. \x7f .\n. . .\n", "a.level:8: unknown symbol '\\x7f' in '\\x7f'"},
    };
    for (const auto& c : cases) {
        // Some texts hold escape and control bytes, which would otherwise reach the terminal raw
        // when a case fails.
        SCOPED_TRACE(LevelConverter::Printable(c.text));
        // Each case starts without a table, so the check at the end of the loop speaks of this run
        // alone.
        std::filesystem::remove(folder / "map.json");
        const Run run = Convert(c.text);
        EXPECT_EQ(run.status, 1);
        // Compares all of stderr, so a second message or a missing line end fails as well.
        EXPECT_EQ(run.errors, c.says + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder / "map.json"));
    }
}

TEST_F(LevelConverterProgramTest, AGoodFileIsWrittenAndABadCommandLineIsRefused) {
    // Besides being checked itself, this run leaves a.level in the folder, which the command lines
    // below use. The blank line and comment after the board must be accepted.
    const Run good = Convert(
        "level 1\nmoves 5\nstars 1 2 3\nmatchables 1 2 3\ngoal piece 1 3\n"
        "legend Q fg 35 2\nboard\n. . .\n. Q .\n. . .\n\n# the end\n");
    EXPECT_EQ(good.status, 0) << good.errors;
    EXPECT_EQ(good.errors, "");
    EXPECT_TRUE(std::filesystem::exists(folder / "map.json"));

    // Status 2 stands for a faulty command line, status 1 for a file that cannot be read or used.
    // In the fourth case the level file is passed as the catalogue: it exists but is not JSON.
    const struct {
        std::string arguments, says;
        int status;
    } cases[] = {
        {"1 map.json a.level", "usage: levelc --tiles", 2},
        {"--tiles '" + kCatalogueFile + "' x map.json a.level", "levelc: the map id 'x' is not a whole number >= 1", 2},
        {"--tiles missing.json 1 map.json a.level", "missing.json: cannot read the tile-object catalogue", 1},
        {"--tiles a.level 1 map.json a.level", "a.level: ", 1},
        {"--tiles '" + kCatalogueFile + "' 1 map.json b.level", "b.level: cannot read the file", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Run run = Levelc(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // rfind with start position 0 can match only at the very beginning, so this tests that
        // stderr starts with the text; what follows it is free.
        EXPECT_EQ(run.errors.rfind(c.says, 0), 0u) << run.errors;
    }
}

}  // namespace
}  // namespace zb
