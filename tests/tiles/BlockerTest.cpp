// Layered blockers and their older forms: (kind, layers, a sequence of board events) -> layers left, progress,
// whether it is gone, what it absorbed and what it left behind; the pictures of each step; thick layers beyond the
// template's sprites; the delayed removal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/tiles/TileFixture.h"
#include "tiles/BlockerBehavior.h"
#include "tiles/ChainsABehavior.h"
#include "tiles/CrateABehavior.h"
#include "tiles/GroundABehavior.h"
#include "tiles/IceABehavior.h"
#include "tiles/RockABehavior.h"
#include "tiles/TileKit.h"

namespace zb {
namespace {

using test::Layout;
using BC = BoardConstants;
using C = Constants;

// The blocker stands on (2,1): foreground blockers over piece 3, main-layer ones in place of it.
class BlockerTest : public test::TileTest {
  protected:
    // A foreground row spends two characters on each square, so the four dots before the code put
    // it on x = 2 of the five squares. The code must be two characters long or the squares after
    // it shift.
    Layout WithForeground(const std::string& code) {
        Layout l;
        l.main = {"12121", "34343", "56565"};
        l.fg = {"..........", "...." + code + "....", ".........."};
        return l;
    }
    Layout WithMain(char c) {
        Layout l;
        l.main = {"12121", std::string("34") + c + "43", "56565"};
        return l;
    }
    // Runs events: 's' a move start, 'm' a match on the blocker's square, 'n' a match next to it, 'h' a hit.
    // Returns the squares the matches on the blocker's square passed on.
    int32_t Run(const std::string& events) {
        // Only the 'm' results are summed. A match of two squares on iced ground passes on 1, the
        // free square (3,1), so "smsm" gives 2.
        int32_t passed = 0;
        for (char e : events) {
            if (e == 's') MoveStart();
            if (e == 'm') passed += Match({{2, 1}, {3, 1}});
            if (e == 'n') Match({{1, 0}, {1, 1}});
            if (e == 'h') Hit(2, 1);
        }
        return passed;
    }
    BoardTile* Blocker(int32_t layer) { return board->GetLayerTile(layer, 2, 1); }
};

// One row of the table. The digit in a foreground code is the level, one less than the number of
// layers: "I2" is ice of three layers, and one match leaves it at level 1 with 1 done.
struct Case {
    const char* name;
    // A factory and not a finished object, because the tile takes ownership of the behavior it is
    // given.
    std::function<std::unique_ptr<BoardTileBehavior>()> older;  // null: the selected kind
    std::string fg;                                             // foreground code, or "" for a main-layer kind
    char main;
    const char* events;
    // Compared only if the behavior is a LayeredBehavior, as is `done`; for other kinds the number
    // in the row has no effect.
    int32_t levelLeft;  // -1: all layers gone
    float done;
    int32_t passed;  // squares that matches on the blocker's square passed on
    bool gone;
};

TEST_F(BlockerTest, LayersByEvents) {
    const Case cases[] = {
        {"ice absorbs a match on its square", nullptr, "I2", 0, "sm", 1, 1, 1, false},
        {"ice loses a layer per hit", nullptr, "I2", 0, "shh", 0, 2, 0, false},
        {"ice goes with its last layer", nullptr, "I1", 0, "smsm", -1, 2, 2, true},
        {"ice ignores matches next to it", nullptr, "I1", 0, "snn", 1, 0, 0, false},
        {"chains absorb a match", nullptr, "H1", 0, "sm", 0, 1, 1, false},
        {"chains ignore a match next to them", nullptr, "H0", 0, "sn", 0, 0, 0, false},
        {"a crate loses one layer per move to matches", nullptr, "X2", 0, "snn", 1, 1, 0, false},
        {"a crate loses one in each move", nullptr, "X2", 0, "snsn", 0, 2, 0, false},
        {"hits on a crate are not limited", nullptr, "X2", 0, "shhh", -1, 3, 0, true},
        {"ground loses a layer per matched group", nullptr, "G2", 0, "snn", 0, 2, 0, false},
        {"ore ground the same", nullptr, "O1", 0, "snn", -1, 2, 0, true},
        {"a rock ignores matches next to it", nullptr, "", 'R', "snn", 0, 0, 0, false},
        {"a blocker goes when a match touches it", nullptr, "", 'B', "sn", 0, 0, 0, true},
        {"a blocker goes when hit", nullptr, "", 'B', "sh", 0, 0, 0, true},
        {"older ice", [] { return std::make_unique<IceBehavior>(); }, "I1", 0, "smh", -1, 2, 1, true},
        {"older chains", [] { return std::make_unique<ChainsBehavior>(); }, "H1", 0, "sm", 0, 1, 1, false},
        {"older crate, once per move", [] { return std::make_unique<CrateBehavior>(); }, "X1", 0, "snn", 0, 1, 0,
         false},
        {"older ground, every group", [] { return std::make_unique<GroundBehavior>(false); }, "G1", 0, "snn", -1, 2, 0,
         true},
        {"older rock", [] { return std::make_unique<RockBehavior>(); }, "", 'R', "sh", -1, 1, 0, true},
        {"the static blocker", [] { return std::make_unique<BlockerStaticBehavior>(); }, "", 'B', "sn", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.fg.empty() ? WithMain(c.main) : WithForeground(c.fg));
        const int32_t layer = c.fg.empty() ? BC::BOARD_LAYER_MAIN : BC::BOARD_LAYER_FG;
        BoardTile* tile = Blocker(layer);
        ASSERT_TRUE(tile);
        // Holds a share of the tile while the events run. Without it a removed blocker could be
        // freed, and the address compared at the end of the row might by then belong to another
        // tile.
        const BoardTilePtr keep = tile->weak_from_this().lock();
        if (c.older) {
            Give(tile, c.older());
        }
        // Read after Give, which changes the tile's behavior; a pointer taken earlier would be to
        // the replaced one.
        BoardTileBehavior* b = tile->Object()->Behavior();
        EXPECT_EQ(Run(c.events), c.passed);
        if (auto* layered = dynamic_cast<LayeredBehavior*>(b)) {
            // Clamped, so that a level below -1 still counts as all layers gone. "shhh" on "X2"
            // goes 2, 1, 0, -1 with 3 done.
            EXPECT_EQ(std::max(layered->level, -1), c.levelLeft);
            EXPECT_FLOAT_EQ(layered->GetDone(), c.done);
        }
        // A destroyed tile may stay in its cell while its animation plays, so the cell is compared
        // only after the delayed removal has had its time.
        Seconds(0.6f);
        EXPECT_EQ(Blocker(layer) != tile, c.gone) << "gone from its cell";
        board.reset();
    }
}

TEST_F(BlockerTest, AHitOnIceIsTakenByTheIceAndThePieceUnderLearnsIt) {
    Build(WithForeground("I1"));
    MoveStart();
    const std::vector<bool> answers = Hit(2, 1);
    // One answer for each of the two tiles on the square: the ice takes the hit, the piece below
    // does not. "I1" has two layers, so one is left to hold the piece in the match that follows.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0]);
    EXPECT_FALSE(answers[1]);
    EXPECT_EQ(board->GetMainTile(2, 1)->param, 3);
    // A match through the iced square clears the other two pieces only.
    EXPECT_EQ(Match({{1, 1}, {2, 1}, {3, 1}}), 2);
    EXPECT_TRUE(board->GetMainTile(2, 1));
    EXPECT_FALSE(board->GetMainTile(1, 1));
}

TEST_F(BlockerTest, IcePicturesStepByLevelAndRideOnThePiece) {
    Build(WithForeground("I3"));
    auto* ice = Kind<IceABehavior>(BC::BOARD_LAYER_FG, 2, 1);
    // Writes the index of each sprite shown and '-' for the others, so "--2-4" means sprites 2 and
    // 4. A sprite that has been destroyed reads as '-' too.
    auto shown = [&] {
        std::string s;
        for (int32_t i = 0; i < 5; ++i) s += TileKit::SpriteShown(*ice, i) ? char('0' + i) : '-';
        return s;
    };
    // Thicker ice than three layers starts as the thickest picture (not as the thinnest).
    EXPECT_EQ(shown(), "--2-4");
    GameObject* holder = board->GetFgTile(2, 1)->Object()->boardObj.get();
    // The ice hangs on the piece's own object, so it moves wherever the piece moves.
    EXPECT_EQ(holder->parent(), board->GetMainTile(2, 1)->Object()->boardObj.get());
    EXPECT_EQ(holder->localPosition().z, -100);
    Hit(2, 1);
    EXPECT_EQ(shown(), "--2-4");  // 3 -> 2 shows nothing
    Hit(2, 1);
    EXPECT_EQ(shown(), "--234");  // sprite 4 is flying off
    Seconds(1.1f);
    EXPECT_EQ(shown(), "--23-");
    EXPECT_EQ(TileKit::Sprite(*ice, 4), nullptr);  // landed and destroyed
    // From level 1 to 0, the last layer: both sprites of the level before give way to 0 and 1 once
    // the flight is over.
    Hit(2, 1);
    Seconds(1.1f);
    EXPECT_EQ(shown(), "01---");
}

TEST_F(BlockerTest, DestroyAnimationKeepsTheTileInItsCellUntilTheDelayedRemoval) {
    Build(WithForeground("X0"));
    BoardTile* crate = board->GetFgTile(2, 1);
    // A handle and not a plain pointer, because it is tested after the object may have been
    // destroyed and then reads as false.
    Handle<GameObject> holder = crate->Object()->boardObj;
    MoveStart();
    Hit(2, 1);
    EXPECT_EQ(board->GetFgTile(2, 1), crate);
    EXPECT_TRUE(crate->Object()->isBeingDestroyed);
    EXPECT_TRUE(crate->Object()->isAnimating);
    // The times add up from the hit: at 0.3 s the crate still holds its cell, at 0.6 s the cell is
    // empty, and at 1.2 s the flying remains are gone as well.
    Seconds(0.3f);
    EXPECT_EQ(board->GetFgTile(2, 1), crate);
    Seconds(0.3f);
    EXPECT_EQ(board->GetFgTile(2, 1), nullptr);
    EXPECT_TRUE(holder) << "the flying piece is still in the air";
    Seconds(0.6f);
    EXPECT_FALSE(holder) << "the remains are gone once the piece has landed";
}

TEST_F(BlockerTest, OreIsReleasedWithTheLastLayerOnly) {
    Build(WithForeground("O1"));
    MoveStart();
    Hit(2, 1);
    EXPECT_TRUE(board->goalTiles.empty());
    // Takes level 0 to -1. Only now does the ore reach the goal list, once, although two layers
    // were removed.
    Hit(2, 1);
    ASSERT_EQ(board->goalTiles.size(), 1u);
    EXPECT_EQ(board->goalTiles[0], C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH3);
    // No time has passed since the last hit, so the ground can still be found in its cell.
    auto* ground = Kind<GroundABehavior>(BC::BOARD_LAYER_FG, 2, 1);
    EXPECT_TRUE(TileKit::SpriteShown(*ground, 0));
    EXPECT_FALSE(TileKit::SpriteShown(*ground, 1));
}

TEST_F(BlockerTest, RockSwitchesItsSpriteAfterTheEffect) {
    Build(WithMain('R'));
    BoardTile* rock = board->GetMainTile(2, 1);
    // Set before Give, so that the new behavior starts from level 2 and shows sprite 2.
    rock->param = 2;
    Give(rock, std::make_unique<RockABehavior>());
    auto* r = Kind<RockABehavior>(BC::BOARD_LAYER_MAIN, 2, 1);
    EXPECT_TRUE(TileKit::SpriteShown(*r, 2));
    Hit(2, 1);
    EXPECT_TRUE(TileKit::SpriteShown(*r, 2)) << "the switch waits 0.12 s";
    Seconds(0.15f);
    EXPECT_FALSE(TileKit::SpriteShown(*r, 2));
    EXPECT_TRUE(TileKit::SpriteShown(*r, 1));
}

TEST_F(BlockerTest, ABlockerUnderACoverStaysWhenAMatchTouchesIt) {
    Layout l = WithMain('B');
    // A crate with a single layer. The match beside it is one that crates answer too, so this
    // shows that one match does not reach through the cover to the blocker.
    l.fg = {"..........", "....X0....", ".........."};
    Build(l);
    MoveStart();
    Match({{1, 0}, {1, 1}});
    EXPECT_TRUE(board->GetMainTile(2, 1));
    EXPECT_EQ(board->GetMainTile(2, 1)->id, C::TILE_OBJECT_BLOCKER1);
}

TEST_F(BlockerTest, LayersBeyondTheSpritesArePlayedButNotDrawn) {
    Build(WithForeground("X7"));
    EXPECT_TRUE(Logged("has 8 layers but 5 sprites"));
    auto* crate = Kind<CrateABehavior>(BC::BOARD_LAYER_FG, 2, 1);
    // Seven hits bring the crate from level 7 to 0. It must still be there then; the eighth hit,
    // after the loop, removes it.
    for (int32_t i = 0; i < 7; ++i) {
        MoveStart();
        Hit(2, 1);
    }
    EXPECT_TRUE(Logged("has no sprite 7"));
    EXPECT_EQ(crate->level, 0);
    Hit(2, 1);
    Seconds(0.6f);
    EXPECT_EQ(board->GetFgTile(2, 1), nullptr);
}

}  // namespace
}  // namespace zb
