// One seeded level per kind, built here, played by the automatic player through the board's own settle phase until
// the moves run out, no slide is left or the kind is gone; the board's invariants are checked after every settle.
#include <gtest/gtest.h>

#include "tests/tiles/TileFixture.h"

namespace zb {
namespace {

using test::Layout;
using BC = BoardConstants;
using C = Constants;

// Describes one playout: the board, and the layer and id whose tiles are counted. Levels fills the
// table, and the single test settles each board, counts, lets the automatic player move and counts
// again. Where the count need not fall, the test still asks for at least one move and a sound
// board.
struct Level {
    const char* name;
    Layout layout;
    int32_t layer;
    int32_t id;
    bool mustShrink;  // the kind's count must fall during the playout
};

// A layer left out stays bare. Refill is switched on for every layout made here, so a level that
// wants none has to switch it off afterwards.
Layout Make(std::vector<std::string> main, std::vector<std::string> fg = {}, std::vector<std::string> bg = {}) {
    Layout l;
    l.main = std::move(main);
    l.fg = std::move(fg);
    l.bg = std::move(bg);
    l.refill = true;
    return l;
}

std::vector<Level> Levels() {
    const std::vector<std::string> open(7, "0000000");
    // Seven squares at two characters each, the row width of the foreground and background layers;
    // the main rows use one character per square.
    const std::string none(14, '.');
    // Water is not required to shrink, because it grows after a move that does not hit it and can
    // end with more tiles than it began with.
    std::vector<Level> levels = {
        {"ice", Make(open, {none, none, "..I1....I1....", none, "....I0..I1....", none, none}), BC::BOARD_LAYER_FG,
         C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH, true},
        {"chains", Make(open, {none, none, "..H1....H0....", none, "....H0..H1....", none, none}), BC::BOARD_LAYER_FG,
         C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, true},
        {"crate", Make(open, {none, none, none, none, "X1X0..X0X1....", none, none}), BC::BOARD_LAYER_FG,
         C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, true},
        {"ground with ore", Make(open, {none, none, none, none, "O1G0..G1O0....", none, none}), BC::BOARD_LAYER_FG,
         C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2, false},
        {"grass", Make(open, {}, {none, none, "g1g1g1g1g1g1g1", "g0g0g0g0g0g0g0", none, none, none}),
         BC::BOARD_LAYER_BG, C::TILE_OBJECT_BG_REMOVE1, true},
        {"vorn", Make(open, {}, {none, none, none, "v1v0v1v0v1v0v1", none, none, none}), BC::BOARD_LAYER_BG,
         C::TILE_OBJECT_BG_REMOVE2, true},
        {"water", Make(open, {none, none, none, none, none, "w0..........w0", none}), BC::BOARD_LAYER_FG,
         C::TILE_OBJECT_FG_BLOCKER_SPREAD, false},
        {"rock and blocker", Make({"0000000", "0000000", "00R0B00", "0000000", "0B000R0", "0000000", "0000000"}),
         BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_BLOCKER1, false},
        {"water bag", Make({"0000000", "0000000", "000W000", "0000000", "0W000W0", "0000000", "0000000"}),
         BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD, false},
        {"fishbowl", Make({"0000000", "0000000", "0000000", "000F000", "0000000", "0000000", "0000000"}),
         BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_MATCH_NEXT_GENERATE, false},
        {"cow", Make({"0000000", "0000000", "0000000", "00C0000", "0000000", "0000000", "0000000"}),
         BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT, false},
        {"ladybug", Make({"0000000", "0000000", "0L00000", "0000000", "0000L00", "0000000", "0000000"}),
         BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_DUPLICATE_MATCHABLE, false},
    };
    Level balloon{"balloon", Make({"0000000", "0000000", "0000000", "0000000", "0000000", "00U00U0", "0000000"}),
                  BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_MOVE_UP_LIVES, false};
    // The exits are above columns 2 and 5, where the two balloons start, so each can leave by
    // rising straight up.
    balloon.layout.topExits = {2, 5};
    // Make has switched refill on, and this level plays without it.
    balloon.layout.refill = false;
    balloon.layout.main[0] = "0000000";
    levels.push_back(balloon);
    Level down{"bring down", Make({"00S0S00", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000"}),
               BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_BRING_DOWN1, false};
    // Every column has an exit, so an item can leave wherever it reaches the bottom, even after a
    // swap has moved it sideways.
    down.layout.bottomExits = {0, 1, 2, 3, 4, 5, 6};
    levels.push_back(down);
    Level gnome{"gnome", Make(open, {}, {none, none, none, none, "....g0g0g0....", "....g1g1g1....", none}),
                BC::BOARD_LAYER_BG2, C::TILE_OBJECT_BG2_COLLECT3x1, false};
    // Each gnome is three squares wide and lies exactly under its grass in columns 2 to 4. The
    // upper one is covered by 3 x 1 = 3 layers, the lower one by 3 x 2 = 6.
    gnome.layout.bg2 = {{C::TILE_OBJECT_BG2_COLLECT3x1, 2, 4}, {C::TILE_OBJECT_BG2_COLLECT3x1, 2, 5}};
    levels.push_back(gnome);
    return levels;
}

class LevelPlayTest : public test::TileTest {};

TEST_F(LevelPlayTest, EachKindPlaysToItsEndWithTheBoardSoundAfterEverySettle) {
    for (const Level& level : Levels()) {
        SCOPED_TRACE(level.name);
        Build(level.layout);
        // A board that does not settle ends the whole test, and the levels after it are not
        // played.
        ASSERT_TRUE(SettleToPlay()) << "the first settle";
        ExpectBoardSound();
        // Counted after the first settle, so that only what the moves do is compared.
        const int32_t before = Count(level.layer, level.id);
        // The stop condition can come true only for kinds that must shrink. For the others it
        // stays false, and play goes on until the moves or the slides run out.
        const int32_t made = Playout(7, [&] { return level.mustShrink && Count(level.layer, level.id) == 0; });
        EXPECT_GT(made, 0);
        if (level.mustShrink) {
            EXPECT_LT(Count(level.layer, level.id), before);
        }
        board.reset();
    }
}

}  // namespace
}  // namespace zb
