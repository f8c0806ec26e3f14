// Every tile id the factory names gets its kind (by edition where it differs); the unselected creatures and the older
// plus-moves item; a board destroyed while removals and flights are pending calls into nothing.
#include <gtest/gtest.h>

#include <typeinfo>

#include "core/ThreadsafeTimer.h"
#include "tests/tiles/TileFixture.h"
#include "tiles/BalloonBehavior.h"
#include "tiles/BeaverBehavior.h"
#include "tiles/BlockerBehavior.h"
#include "tiles/ChainsABehavior.h"
#include "tiles/CowBehavior.h"
#include "tiles/CrateABehavior.h"
#include "tiles/FishbowlA2Behavior.h"
#include "tiles/GrassABehavior.h"
#include "tiles/GroundABehavior.h"
#include "tiles/IceABehavior.h"
#include "tiles/RockABehavior.h"
#include "tiles/WaterBehavior.h"

namespace zb {
namespace {

using test::Layout;
using BC = BoardConstants;
using C = Constants;

// Opens the factory's table for the test.
class OpenFactory : public PetTileInitializer {
  public:
    using PetTileInitializer::PetTileInitializer;
    // The behaviour is made from an id and a param alone, with no tile given, and the caller owns
    // it. That is enough to ask for its type or a flag set on creation, not to play it.
    std::unique_ptr<BoardTileBehavior> For(int32_t id, int32_t param = 1) { return getTileBehavior(id, param); }
};

// The fixture adds nothing to TileTest. Some cases ask the factory or the catalogue directly, the
// others build a board and play on it. Behaviours that the table does not choose are put on a
// built tile with Give and then driven by the board, by direct calls or by both.
class FactoryAndLifetimeTest : public test::TileTest {};

TEST_F(FactoryAndLifetimeTest, EveryTileIdGetsItsKind) {
    struct Case {
        int32_t id;
        const std::type_info& kind;
    };
    const Case cases[] = {
        {C::TILE_OBJECT_BG_REMOVE1, typeid(GrassABehavior)},
        {C::TILE_OBJECT_BG_REMOVE2, typeid(VornABehavior)},
        {C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH, typeid(IceABehavior)},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, typeid(CrateABehavior)},
        {C::TILE_OBJECT_BLOCKER1, typeid(BlockerBehavior)},
        {C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, typeid(ChainsABehavior)},
        {C::TILE_OBJECT_BRING_DOWN1, typeid(MoveDownBehavior)},
        {C::TILE_OBJECT_BRING_DOWN2, typeid(MoveDownBehavior)},
        {C::TILE_OBJECT_BG_SPREAD, typeid(MarmeladeBehavior)},
        {C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT, typeid(CowBehavior)},
        {C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM, typeid(MilkBehavior)},
        {C::TILE_OBJECT_MATCH_NEXT_GENERATE, typeid(FishbowlA2Behavior)},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1, typeid(GroundABehavior)},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2, typeid(GroundABehavior)},
        {C::TILE_OBJECT_FG_BLOCKER_SPREAD, typeid(WaterBehavior)},
        {C::TILE_OBJECT_BLOCKER_STATIC2, typeid(RockABehavior)},
        {C::TILE_OBJECT_MOVE_UP_LIVES, typeid(BalloonBehavior)},
        {C::TILE_OBJECT_DUPLICATE_MATCHABLE, typeid(LadybugBehavior)},
        {C::TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD, typeid(WaterBagBehavior)},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH3, typeid(BoardTileBehavior)},
    };
    // The number selects the edition; the kinds listed above, such as FishbowlA2Behavior, are
    // those for 3.
    OpenFactory factory(3);
    for (const Case& c : cases) {
        std::unique_ptr<BoardTileBehavior> b = factory.For(c.id);
        // Stops the test before a missing behaviour is dereferenced in the next line.
        ASSERT_TRUE(b) << c.id;
        // typeid on the object compares the exact class, so a subclass in place of its base fails
        // too. The last row depends on this: it expects the plain BoardTileBehavior, which a
        // dynamic_cast would also find in any derived kind.
        EXPECT_EQ(typeid(*b), c.kind) << c.id;
    }
    // Walks the gnome ids as one unbroken range from 1x1 to 3x6. An id placed between them would
    // be expected to give a gnome as well.
    for (int32_t id = C::TILE_OBJECT_BG2_COLLECT1x1; id <= C::TILE_OBJECT_BG2_COLLECT3x6; ++id) {
        std::unique_ptr<BoardTileBehavior> b = factory.For(id);
        EXPECT_EQ(typeid(*b), typeid(GnomeBehavior)) << id;
    }
    // Both ground ids give the same class, so only hasOre tells them apart. The cast is to a
    // reference and throws if the kind is wrong, and the temporary behaviour lives just long
    // enough for the flag to be read.
    EXPECT_TRUE(dynamic_cast<GroundABehavior&>(*factory.For(C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2)).hasOre);
    EXPECT_FALSE(dynamic_cast<GroundABehavior&>(*factory.For(C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1)).hasOre);
    OpenFactory first(1);
    // The same id that gave FishbowlA2Behavior for 3 gives FishbowlABehavior for 1.
    std::unique_ptr<BoardTileBehavior> bowl = first.For(C::TILE_OBJECT_MATCH_NEXT_GENERATE);
    EXPECT_EQ(typeid(*bowl), typeid(FishbowlABehavior));
}

// Building the board is the whole exercise. A picture, object or template that set-up cannot find
// shows up as a log line, so the checks read the log instead of the tiles.
TEST_F(FactoryAndLifetimeTest, EveryKindsTemplateCarriesWhatItsBehaviourIndexes) {
    Layout l;
    l.main = {"1F2C3", "SULWR", "B1212"};
    l.fg = {"I2H1..X2..", "....G2....", "O1w0......"};
    l.bg = {"g2v1......", "..........", ".........."};
    // The gnome is two squares wide, so from column 3 it fills columns 3 and 4 of the bottom row
    // and just fits the five columns.
    l.bg2 = {{C::TILE_OBJECT_BG2_COLLECT2x1, 3, 2}};
    Build(l);
    EXPECT_FALSE(Logged("has no sprite")) << "set-up found every picture it switches";
    EXPECT_FALSE(Logged("has no object"));
    EXPECT_FALSE(Logged("Instantiate: no template"));
}

TEST_F(FactoryAndLifetimeTest, TheBeaverSpreadsOverPiecesAfterAMoveWithoutABeaverHit) {
    Layout l;
    l.main = {"12121", "34Z43", "56565"};
    Build(l);
    BoardTile* t = board->GetMainTile(2, 1);
    Give(t, std::make_unique<BeaverBehavior>(), false);
    MoveStart();
    MoveEnd();
    // The first beaver and one new one; no beaver was hit in this move.
    EXPECT_EQ(Count(BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_BLOCKER_SPREAD), 2);
    board->forAllTileBehaviors([](BoardTile*) {});
    Seconds(0.5f);
    // Two beavers stand at the start of this move and one is struck: 2 - 1 = 1. If the hit did not
    // hold back the other one, growth would bring the count to 2 again.
    MoveStart();
    Hit(2, 1);
    MoveEnd();
    Seconds(0.5f);
    EXPECT_EQ(Count(BC::BOARD_LAYER_MAIN, C::TILE_OBJECT_BLOCKER_SPREAD), 1) << "one hit, no growth";
}

TEST_F(FactoryAndLifetimeTest, TheLizardSurvivesOneTouchAndRecovers) {
    Layout l;
    l.main = {"12121", "34R43", "56565"};
    Build(l);
    BoardTile* t = board->GetMainTile(2, 1);
    // The lizard is put on a rock's tile, since the table gives that id RockABehavior.
    Give(t, std::make_unique<LizardBehavior>());
    auto* lizard = Kind<LizardBehavior>(BC::BOARD_LAYER_MAIN, 2, 1);
    MoveStart();
    Hit(2, 1);
    EXPECT_TRUE(lizard->wasHit);
    // The end of a settled move is reported by hand, twice, with no touch in between. After that
    // the next touch counts as a first one again.
    lizard->TurnShuffleEnded();
    lizard->TurnShuffleEnded();
    EXPECT_FALSE(lizard->wasHit) << "recovered after two settled moves";
    // No settled move is reported between these two touches, so the second finds the lizard still
    // hurt and removes it.
    Hit(2, 1);
    Hit(2, 1);
    EXPECT_EQ(board->GetMainTile(2, 1), nullptr) << "two touches in a row";
}

TEST_F(FactoryAndLifetimeTest, PlusMovesTakesEveryMatchOnItsSquare) {
    Layout l;
    l.main = {"12121", "34B43", "56565"};
    Build(l);
    BoardTile* t = board->GetMainTile(2, 1);
    Give(t, std::make_unique<PlusMovesBehavior>(), false);
    // The match at (0, 0) is not next to the item at (2, 1), and the item stays, yet the call
    // returns true. The result therefore does not tell whether the item was used up.
    EXPECT_TRUE(t->Object()->Behavior()->TilesMatched({Sq(0, 0)}));
    EXPECT_TRUE(board->GetMainTile(2, 1));
    // The square (1, 1) is the item's left neighbour. This match clears it, and the cell is empty
    // as soon as the call returns.
    EXPECT_TRUE(t->Object()->Behavior()->TilesMatched({Sq(1, 1)}));
    EXPECT_EQ(board->GetMainTile(2, 1), nullptr);
}

// Starts delayed steps of several lengths, from 0.12 s to 1 s, runs three frames and then drops
// the board under them. The two passes differ in what goes first, because a delayed step may
// depend on the scene objects, on the board or on both.
TEST_F(FactoryAndLifetimeTest, ABoardLeftWhileRemovalsAndFlightsArePendingCallsIntoNothing) {
    for (bool destroyObjects : {true, false}) {
        SCOPED_TRACE(destroyObjects ? "board and its objects destroyed" : "board destroyed, its objects left");
        Layout l;
        l.main = {"1212121", "3434343", "56F6565", "1212121", "3C34R43"};
        l.fg = {"X0I0..........", "..............", "..............", "..............", ".............."};
        l.bg = {"..........g0..", "..............", "..............", "..............", ".............."};
        Build(l);
        MoveStart();
        Hit(0, 0);  // crate: removal after 0.5 s
        Hit(1, 0);  // ice: removal after 0.5 s
        Hit(4, 4);  // rock: picture after 0.12 s
        Hit(1, 4);  // cow: milk to the goals after 0.3 s
        // The grass lies under (5, 0), so clearing this piece is what strikes it.
        Match({{5, 0}});
        board->processSignals();  // grass: removal after 1 s
        // Set by hand so that the end of the move has pieces to throw without a match beside the
        // bowl first.
        Kind<FishbowlBehavior>(BC::BOARD_LAYER_MAIN, 2, 2)->shouldGenerate = true;
        MoveEnd();  // thrown pieces in flight, covered pieces shrinking after 0.8 s
        Frames(3);
        // In this pass the scene objects go before the board, so the board is torn down when its
        // objects are already destroyed.
        if (destroyObjects) zb::Destroy(root);
        board.reset();
        // Gives the pending steps time to come due. In the second pass the scene objects are still
        // there without a board, and their frame hooks go on running.
        Frames(120);
        if (!destroyObjects) zb::Destroy(root);
        Frames(2);
        // A delayed step that reached its gone tile or board would fail in its frame hook (and under the address
        // sanitizer, read freed memory).
        EXPECT_FALSE(Logged(" failed")) << logLines.back();
        EXPECT_FALSE(Logged("Error when processing event"));
        // Both passes have destroyed the root by now, so the next Build needs a new scene.
        MakeScene();
    }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// The catalogue's flags that each kind's behaviour relies on.
TEST_F(FactoryAndLifetimeTest, TheCatalogueFlagsAgreeWithTheKinds) {
    struct Case {
        int32_t id;
        // All of these bits must be set; further bits are free unless forbidden names them.
        int32_t required;
        // None of these bits may be set.
        int32_t forbidden;
        const char* why;
    };
    const Case cases[] = {
        {C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, BC::TILE_SPECIAL_PREVENT_MOVE, BC::TILE_SPECIAL_PREVENT_MATCH,
         "chains hold the piece, which still matches"},
        {C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH, BC::TILE_SPECIAL_CONNECTED_MAIN, BC::TILE_SPECIAL_PREVENT_MATCH,
         "ice travels with its piece, which still matches"},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC, BC::TILE_SPECIAL_PREVENT_MATCH | BC::TILE_SPECIAL_PREVENT_MOVE,
         0, "a crate holds what is under it"},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1, BC::TILE_SPECIAL_PREVENT_MATCH | BC::TILE_SPECIAL_PREVENT_MOVE, 0,
         "ground the same"},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2, BC::TILE_SPECIAL_PREVENT_MATCH | BC::TILE_SPECIAL_PREVENT_MOVE, 0,
         "ore ground the same"},
        {C::TILE_OBJECT_FG_BLOCKER_SPREAD, BC::TILE_SPECIAL_PREVENT_MATCH | BC::TILE_SPECIAL_PREVENT_MOVE, 0,
         "water covers its square"},
        {C::TILE_OBJECT_BLOCKER_STATIC2, BC::TILE_SPECIAL_STATIC, BC::TILE_SPECIAL_MATCHABLE, "a rock stays"},
        {C::TILE_OBJECT_BLOCKER1, BC::TILE_SPECIAL_STATIC, BC::TILE_SPECIAL_MATCHABLE, "a blocker stays"},
        {C::TILE_OBJECT_MATCH_NEXT_GENERATE, BC::TILE_SPECIAL_STATIC, BC::TILE_SPECIAL_MATCHABLE, "a fishbowl stays"},
        {C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT, BC::TILE_SPECIAL_STATIC, BC::TILE_SPECIAL_MATCHABLE,
         "a cow stays"},
        {C::TILE_OBJECT_MOVE_UP_LIVES, BC::TILE_SPECIAL_DO_NOT_MOVE_DOWN,
         BC::TILE_SPECIAL_STATIC | BC::TILE_SPECIAL_MATCHABLE, "a balloon rises by swaps and never falls"},
        {C::TILE_OBJECT_BRING_DOWN1, 0, BC::TILE_SPECIAL_STATIC | BC::TILE_SPECIAL_MATCHABLE, "it must fall"},
        {C::TILE_OBJECT_BRING_DOWN2, 0, BC::TILE_SPECIAL_STATIC | BC::TILE_SPECIAL_MATCHABLE, "it must fall"},
        {C::TILE_OBJECT_DUPLICATE_MATCHABLE, 0, BC::TILE_SPECIAL_MATCHABLE, "a ladybug is no piece"},
        {C::TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD, 0, BC::TILE_SPECIAL_MATCHABLE, "a bag is no piece"},
        {C::TILE_OBJECT_BG_REMOVE1, 0, BC::TILE_SPECIAL_PREVENT_MATCH | BC::TILE_SPECIAL_PREVENT_MOVE,
         "grass lets the piece above play"},
        {C::TILE_OBJECT_BG_REMOVE2, 0, BC::TILE_SPECIAL_PREVENT_MATCH | BC::TILE_SPECIAL_PREVENT_MOVE, "vorn the same"},
    };
    for (const Case& c : cases) {
        const int32_t flags = TileCatalogue::TileType(c.id);
        // Comparing with the whole mask asks for every bit. A crate with PREVENT_MOVE but not
        // PREVENT_MATCH would pass a plain nonzero test and fails here. A mask of 0 asks for
        // nothing, in this line and in the next.
        EXPECT_EQ(flags & c.required, c.required) << c.id << ": " << c.why;
        EXPECT_EQ(flags & c.forbidden, 0) << c.id << ": " << c.why;
    }
    // The order must follow the ids, since the index is added to the 1x1 id: index 5 is the sixth
    // gnome id and must be 4 wide and 2 high.
    const int32_t sizes[][2] = {{1, 1}, {2, 1}, {1, 2}, {3, 1}, {1, 3}, {4, 2}, {2, 4}, {6, 3}, {3, 6}};
    for (int32_t k = 0; k < 9; ++k) {
        const auto* rec = TileCatalogue::Find(C::TILE_OBJECT_BG2_COLLECT1x1 + k);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->sizeX, sizes[k][0]);
        EXPECT_EQ(rec->sizeY, sizes[k][1]);
        // Only index 0, the 1x1 gnome, fits a single square.
        EXPECT_EQ(rec->isMultitile, k > 0);
    }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST_F(FactoryAndLifetimeTest, TheFireflyTogglesAsPiecesAboveItGo) {
    Layout l;
    l.main = {"12121", "34B43", "56565"};
    Build(l);
    BoardTile* t = board->GetMainTile(2, 1);
    Give(t, std::make_unique<FireflyBehavior>());
    auto* firefly = Kind<FireflyBehavior>(BC::BOARD_LAYER_MAIN, 2, 1);
    // The starting state is read, not assumed, so the test holds whether the firefly begins lit or
    // dark.
    const bool start = firefly->isEnabled;
    EXPECT_EQ(t->Object()->mainObj->activeSelf(), start);
    // This piece is never placed on the board. The behaviour is told of its removal directly and
    // judges it by the tile's own data.
    BoardTile piece(C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_MATCHABLE, 1, 0);
    firefly->TileAtThisCoordsRemoved(&piece);
    EXPECT_NE(firefly->isEnabled, start);
    EXPECT_TRUE(t->Object()->mainObj->activeSelf()) << "switched with animation: the object stays active";
    BoardTile rock(C::TILE_OBJECT_BLOCKER_STATIC2, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_STATIC, 0, 0);
    firefly->TileAtThisCoordsRemoved(&rock);
    // If the rock had counted, a second toggle would have brought the state back to the start.
    EXPECT_NE(firefly->isEnabled, start) << "only pieces and standalone specials count";
}

}  // namespace
}  // namespace zb
