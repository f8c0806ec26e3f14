// Collectables: the balloon's rise (waiting for the one above, the move-start rule, teleporters, the top exit), the
// gnome's cover test, the fishbowl's fill and throw, the item to bring down, the cow's milk and the ladybug.
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "tests/tiles/TileFixture.h"
#include "tiles/BalloonBehavior.h"
#include "tiles/CowBehavior.h"
#include "tiles/FishbowlA2Behavior.h"
#include "tiles/GrassABehavior.h"
#include "tiles/TileKit.h"
#include "tiles/TileTemplates.h"

namespace zb {
namespace {

using test::Layout;
using BC = BoardConstants;
using C = Constants;

class CollectableTest : public test::TileTest {
  protected:
    // Null for an empty square, which is why the helpers and loops below test the tile before they
    // read it.
    BoardTile* At(int32_t x, int32_t y) { return board->GetMainTile(x, y); }
    bool IsBalloon(int32_t x, int32_t y) { return At(x, y) && At(x, y)->id == C::TILE_OBJECT_MOVE_UP_LIVES; }
    // Asks one tile alone what it does at the end of the move, so a test can choose the order in
    // which tiles are asked. Returns the wait the tile wants, counted from 0; `again` is true when
    // it has to be asked once more. The square must hold a tile with a behavior.
    float MoveEndOf(int32_t x, int32_t y, bool& again) {
        float time = 0;
        again = Behavior(BC::BOARD_LAYER_MAIN, x, y)->MoveEnded(time);
        return time;
    }
};

// ---------------------------------------------------------------------------------------------------- balloon

TEST_F(CollectableTest, ATouchedBalloonRisesOneSquareAndIsCollectedAtTheTop) {
    Layout l;
    l.main = {"123", "456", "1U3"};
    l.topExits = {1};
    Build(l);
    auto* balloon = Kind<BalloonBehavior>(BC::BOARD_LAYER_MAIN, 1, 2);
    // Two squares up to the exit row and one more to leave the board: from y = 2 that makes 3
    // steps.
    EXPECT_FLOAT_EQ(balloon->GetMaxValue(), 3);
    EXPECT_FLOAT_EQ(balloon->GetDone(), 0);
    bool again = false;
    MoveStart();
    MoveEndOf(1, 2, again);
    EXPECT_TRUE(IsBalloon(1, 2)) << "untouched: stays";
    MoveStart();
    // The match is on the square beside the balloon, which is enough to touch it. Further down a
    // direct hit does the same.
    Match({{0, 2}});
    MoveEndOf(1, 2, again);
    EXPECT_FALSE(again);
    EXPECT_TRUE(IsBalloon(1, 1));
    Seconds(0.5f);
    MoveEnd();
    // Read through the pointer taken at the start: the behavior travels with its tile from square
    // to square.
    EXPECT_FLOAT_EQ(balloon->GetDone(), 1);
    MoveStart();
    Hit(1, 1);
    MoveEndOf(1, 1, again);
    Seconds(0.5f);
    ASSERT_TRUE(IsBalloon(1, 0));
    MoveStart();
    Hit(1, 0);
    // On the exit square the touched balloon is collected instead of moved, and asks the board to
    // wait 0.1 s.
    EXPECT_FLOAT_EQ(MoveEndOf(1, 0, again), 0.1f);
    EXPECT_EQ(board->destroyed[C::TILE_OBJECT_MOVE_UP_LIVES], 1);
}

TEST_F(CollectableTest, TheLowerOfTwoTouchedBalloonsWaitsForTheUpperOne) {
    Layout l;
    l.main = {"123", "4U6", "1U3"};
    Build(l);
    MoveStart();
    Hit(1, 1);
    Hit(1, 2);
    bool again = false;
    // The lower balloon is asked first on purpose. The square above it still holds a touched
    // balloon that has yet to rise, so it puts off its own move; after the upper one has gone to
    // (1,0) the same question lets it rise to (1,1).
    MoveEndOf(1, 2, again);
    EXPECT_TRUE(again);
    MoveEndOf(1, 1, again);
    EXPECT_FALSE(again);
    Seconds(0.5f);
    MoveEndOf(1, 2, again);
    EXPECT_FALSE(again);
    Seconds(0.5f);
    EXPECT_TRUE(IsBalloon(1, 0));
    EXPECT_TRUE(IsBalloon(1, 1));
}

TEST_F(CollectableTest, ABalloonThatCouldNotMoveAtTheMoveStartDoesNotRise) {
    Layout l;
    l.main = {"123", "456", "1U3"};
    l.fg = {"......", "......", "..H0.."};
    Build(l);
    MoveStart();      // chained: it cannot move now
    Hit(1, 2);        // the chains go
    Match({{0, 2}});  // and a match touches the balloon
    // Gives the chains' delayed removal time to finish. The balloon is then uncovered and touched,
    // and only its state at the move start can hold it back.
    Seconds(0.6f);
    bool again = false;
    MoveEndOf(1, 2, again);
    EXPECT_TRUE(IsBalloon(1, 2));
}

TEST_F(CollectableTest, ABalloonUnderARockStaysOrGoesUpThroughATeleporter) {
    Layout l;
    l.main = {"12R", "4R5", "1U3"};
    Build(l);
    MoveStart();
    Hit(1, 2);
    bool again = false;
    MoveEndOf(1, 2, again);
    EXPECT_TRUE(IsBalloon(1, 2)) << "blocked and no teleporter";
    board.reset();
    l.main = {"1R2", "4R5", "6U3"};
    // The balloon takes the teleporter backwards, from its end at (1,2) to its start at (2,0), and
    // the piece of kind 2 that stood there comes to (1,2). In the first layout the way was blocked
    // by the rock at (1,1) alone, with no such link.
    l.teleporters = {{2, 0, 1, 2}};  // pieces falling into (2,0) come out at (1,2)
    Build(l);
    MoveStart();
    Hit(1, 2);
    MoveEndOf(1, 2, again);
    EXPECT_TRUE(IsBalloon(2, 0)) << "swapped through the teleporter";
    EXPECT_EQ(At(1, 2)->param, 2);
}

// ------------------------------------------------------------------------------------------------------ gnome

TEST_F(CollectableTest, AGnomeIsCollectedWhenItsLastCoverGoes) {
    Layout l;
    l.main = {"12121", "34343", "56565"};
    l.bg = {"..........", "..g0g0....", ".........."};
    l.bg2 = {{C::TILE_OBJECT_BG2_COLLECT2x1, 1, 1}};
    Build(l);
    // Looked up at (2,1), although the layout places it at (1,1): a gnome of 2x1 is found from
    // either of its squares.
    auto* gnome = Kind<GnomeBehavior>(BC::BOARD_LAYER_BG2, 2, 1);
    ASSERT_TRUE(gnome);
    EXPECT_EQ(gnome->area, 2);
    EXPECT_FLOAT_EQ(gnome->GetMaxValue(), 2);
    MoveStart();
    Match({{1, 1}});
    // Progress counts uncovered squares. Each grass has one layer, so the first match uncovers 1
    // of 2 and the second collects the gnome, which then leaves both squares.
    EXPECT_FLOAT_EQ(gnome->GetDone(), 1);
    EXPECT_EQ(board->destroyed[C::TILE_OBJECT_BG2_COLLECT2x1], 0);
    Match({{2, 1}});
    EXPECT_EQ(board->destroyed[C::TILE_OBJECT_BG2_COLLECT2x1], 1);
    EXPECT_EQ(board->GetBg2Tile(1, 1), nullptr);
    EXPECT_EQ(board->GetBg2Tile(2, 1), nullptr);
}

TEST_F(CollectableTest, IceDoesNotHideAGnomeButACrateDoesUntilItIsBeingDestroyed) {
    Layout l;
    l.main = {"12121", "34343", "56565"};
    l.fg = {"..........", "..I0..X1..", ".........."};
    l.bg2 = {{C::TILE_OBJECT_BG2_COLLECT1x1, 1, 1}, {C::TILE_OBJECT_BG2_COLLECT1x1, 3, 1}};
    Build(l);
    auto* underIce = Kind<GnomeBehavior>(BC::BOARD_LAYER_BG2, 1, 1);
    auto* underCrate = Kind<GnomeBehavior>(BC::BOARD_LAYER_BG2, 3, 1);
    EXPECT_EQ(underIce->getRemovedTiles(), 1);
    EXPECT_EQ(underCrate->getRemovedTiles(), 0);
    MoveStart();
    Hit(3, 1);  // the crate keeps one layer
    // Called by hand, as if a tile had just gone from the square. The gnome looks at the cover
    // again and stays, because the crate still has a layer.
    underCrate->TileAtThisCoordsRemoved(nullptr);
    EXPECT_TRUE(board->GetBg2Tile(3, 1));
    // No time runs between this hit and the check: the gnome does not wait for the crate's delayed
    // removal.
    Hit(3, 1);  // the crate goes: its square is uncovered at once
    EXPECT_EQ(board->GetBg2Tile(3, 1), nullptr);
}

// --------------------------------------------------------------------------------------------------- fishbowl

class FishbowlTest : public CollectableTest {
  protected:
    // 7 x 7 of kinds 1..5 without a line, the bowl in the middle.
    Layout Bowl() {
        Layout l;
        for (int32_t y = 0; y < 7; ++y) {
            std::string row;
            // Neighbours in a row differ by one step of the five kinds and those in a column by
            // two, so no line can form. Kind 6 does not occur, which lets the tests count thrown
            // pieces by it.
            for (int32_t x = 0; x < 7; ++x) row += static_cast<char>('1' + (x + 2 * y) % 5);
            l.main.push_back(row);
        }
        l.main[3][3] = 'F';
        return l;
    }
    FishbowlBehavior* bowl() { return Kind<FishbowlBehavior>(BC::BOARD_LAYER_MAIN, 3, 3); }
    // The live "CollectEffect" bursts under a tile's board object.
    static size_t Sparkles(BoardTile* t) {
        GameObject* holder = t->Object() ? t->Object()->boardObj.get() : nullptr;
        if (!holder) return 0;
        size_t n = 0;
        // Passing true includes inactive children. The search also covers the holder itself, so
        // its own particle system is left out, as are bursts already on their way to destruction.
        for (ParticleSystem* p : holder->GetComponentsInChildren<ParticleSystem>(true))
            if (p->gameObject() != holder && !p->gameObject()->destroying()) ++n;
        return n;
    }
    // Checks the id as well as the kind, since `param` means something else on other tiles, such
    // as the fill of a bowl.
    int32_t CountKind(int32_t kind) {
        int32_t n = 0;
        for (int32_t x = 0; x < 7; ++x)
            for (int32_t y = 0; y < 7; ++y)
                if (At(x, y) && At(x, y)->id == C::TILE_OBJECT_MATCHABLE && At(x, y)->param == kind) ++n;
        return n;
    }
};

TEST_F(FishbowlTest, FillsOncePerMoveAndThrowsThreePiecesOfItsColour) {
    Layout l = Bowl();
    Build(l);
    ASSERT_TRUE(dynamic_cast<FishbowlA2Behavior*>(bowl()));
    // Two moves bring the bowl to 1 and then 2, each showing the next piece in it. The touch of
    // the third move does not raise the number further but sets the throw going.
    for (int32_t move = 0; move < 2; ++move) {
        MoveStart();
        Match({{2, 3}});
        Match({{4, 3}});
        EXPECT_EQ(bowl()->number, move + 1) << "two matches in one move fill by one";
        EXPECT_EQ(TileKit::ObjectShown(*bowl(), move), true);
    }
    EXPECT_EQ(CountKind(6), 0);
    MoveStart();
    Hit(3, 3);
    EXPECT_TRUE(bowl()->shouldGenerate);
    bool again = false;
    EXPECT_FLOAT_EQ(MoveEndOf(3, 3, again), 0.5f);
    // The count is reset with the throw itself, while the pieces in the picture disappear later,
    // as the last check shows.
    EXPECT_EQ(bowl()->number, 0);
    EXPECT_EQ(CountKind(6), 3);
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 7; ++y)
            if (At(x, y) && At(x, y)->param == 6 && At(x, y)->id == C::TILE_OBJECT_MATCHABLE) {
                // The larger of the two offsets is the distance, so (1,3) and (5,1) both lie on
                // ring 2 around the bowl at (3,3).
                EXPECT_EQ(std::max(std::abs(x - 3), std::abs(y - 3)), 2) << "thrown onto the ring at distance 2";
                EXPECT_TRUE(At(x, y)->Object()->isAnimating) << "in flight";
                EXPECT_EQ(Sparkles(At(x, y)), 1u) << "a collect sparkle follows the thrown piece";
            }
    Seconds(1.2f);
    Frames(2);  // the sparkles' 1.2 s are up
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 7; ++y)
            if (At(x, y)) {
                EXPECT_EQ(Sparkles(At(x, y)), 0u);
            }
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 7; ++y)
            if (At(x, y)) {
                EXPECT_FALSE(At(x, y)->Object()->isAnimating);
            }
    EXPECT_FALSE(TileKit::ObjectShown(*bowl(), 0)) << "emptied 0.4 s after the throw";
}

TEST_F(FishbowlTest, SetUpClampsAndNoCandidateThrowsNothing) {
    Layout l = Bowl();
    // With every other piece already of the bowl's own kind, there is nothing left that a throw
    // could change.
    for (auto& row : l.main)
        for (char& c : row)
            if (c != 'F') c = '6';
    Build(l);
    BoardTile* t = At(3, 3);
    // Beyond the range on purpose: SetUp has to bring 5 down to 2, the fullest state before a
    // throw, so that a single hit is enough below.
    t->param = 5;
    bowl()->SetUp();
    EXPECT_EQ(bowl()->number, 2);
    MoveStart();
    Hit(3, 3);
    bool again = false;
    // No throw means no wait, yet the bowl is emptied all the same.
    EXPECT_FLOAT_EQ(MoveEndOf(3, 3, again), 0);
    EXPECT_EQ(bowl()->number, 0);
}

TEST_F(FishbowlTest, CoveredSquaresAreNoTargetAndTheRingWidens) {
    Layout l = Bowl();
    // Seven squares of two characters each, hence 14 per row and the offset 2 * x when the chains
    // are written over ring 2.
    l.fg.assign(7, std::string(14, '.'));
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 7; ++y)
            if (std::max(std::abs(x - 3), std::abs(y - 3)) == 2) l.fg[y].replace(2 * x, 2, "H0");
    Build(l);
    // Set directly to save the two filling moves.
    bowl()->number = 2;
    MoveStart();
    Hit(3, 3);
    bool again = false;
    MoveEndOf(3, 3, again);
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 7; ++y)
            if (At(x, y) && At(x, y)->param == 6 && At(x, y)->id == C::TILE_OBJECT_MATCHABLE) {
                EXPECT_EQ(std::max(std::abs(x - 3), std::abs(y - 3)), 3);
            }
    // Also makes sure that the loop above had pieces to check; without a throw it would pass
    // unnoticed.
    EXPECT_EQ(CountKind(6), 3);
}

// ----------------------------------------------------------------------------------- bring down, cow, ladybug

TEST_F(CollectableTest, AnItemToBringDownCountsHowFarItFell) {
    Layout l;
    l.main = {"1S3", "456", "123"};
    l.bottomExits = {1};
    Build(l);
    auto* item = Kind<MoveDownBehavior>(BC::BOARD_LAYER_MAIN, 1, 0);
    EXPECT_FLOAT_EQ(item->GetMaxValue(), 3);
    EXPECT_FLOAT_EQ(item->GetDone(), 0);
    // One square down, from y = 0 to 1, so 1 of the 3 steps is done. `item` stays valid because
    // the behavior moves with the tile.
    board->SwapMainTiles(Sq(1, 0), Sq(1, 1));
    Seconds(0.3f);
    MoveEnd();
    EXPECT_FLOAT_EQ(item->GetDone(), 1);
    EXPECT_TRUE(item->OnHitBottom());
    board.reset();
    l.bottomExits = {};
    Build(l);
    // Fetched again, because the earlier pointer belonged to the board that was just reset.
    item = Kind<MoveDownBehavior>(BC::BOARD_LAYER_MAIN, 1, 0);
    EXPECT_FLOAT_EQ(item->GetMaxValue(), 3) << "no exit: the board's height";
    EXPECT_FLOAT_EQ(item->GetDone(), 0);
}

TEST_F(CollectableTest, TheCowGivesOneMilkPerMove) {
    Layout l;
    l.main = {"12121", "34C43", "56565"};
    Build(l);
    MoveStart();
    Match({{1, 0}, {1, 1}});
    // On the cow's other side but in the same move, so it brings no second milk.
    Match({{3, 0}, {3, 1}});
    EXPECT_EQ(board->collectingAnimations, 1) << "the milk appears";
    // The milk reaches the goal list only when its animation ends; until then it is counted in
    // collectingAnimations.
    Seconds(0.4f);
    EXPECT_EQ(board->collectingAnimations, 0);
    ASSERT_EQ(board->goalTiles.size(), 1u);
    EXPECT_EQ(board->goalTiles[0], C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM);
    MoveStart();
    // The last answer is the one of the cow's own layer. A new move has begun, so she gives milk
    // again.
    EXPECT_TRUE(Hit(2, 1).back());
    Seconds(0.4f);
    EXPECT_EQ(board->goalTiles.size(), 2u);
}

TEST_F(CollectableTest, TheLadybugTakesTheMatchedColourUnlessCovered) {
    Layout l;
    l.main = {"12121", "3L4L3", "56565"};
    l.fg = {"..........", "......X1..", ".........."};
    Build(l);
    MoveStart();
    Match({{1, 0}, {2, 0}});  // touches both; pieces of kind 2 and 1, the first is kind 2
    ASSERT_TRUE(At(1, 1));
    EXPECT_EQ(At(1, 1)->id, C::TILE_OBJECT_MATCHABLE);
    // The kind comes from (1,0), the matched piece directly above this ladybug.
    EXPECT_EQ(At(1, 1)->param, 2);
    EXPECT_EQ(At(3, 1)->id, C::TILE_OBJECT_DUPLICATE_MATCHABLE) << "under the crate: unchanged";
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST_F(FishbowlTest, TheOtherFormsDrawTheFillWithSpritesAndTheOldestSlidesItsPiecesIn) {
    Layout l = Bowl();
    l.gameId = 1;  // its template is not among this edition's
    // Registered before Build, which needs the template when it creates the bowl.
    Template::Register("Fishbowl", [](GameObject& root) { TileTemplates::Build(root, "Fishbowl"); });
    Build(l);
    auto* a = dynamic_cast<FishbowlABehavior*>(bowl());
    ASSERT_TRUE(a);
    EXPECT_TRUE(TileKit::SpriteShown(*a, 0));
    EXPECT_FALSE(TileKit::SpriteShown(*a, 1));
    MoveStart();
    Hit(3, 3);
    EXPECT_TRUE(TileKit::SpriteShown(*a, 1));
    board.reset();
    Build(Bowl());
    BoardTile* t = At(3, 3);
    // Puts the base class in place of the form the board selected. The number is set afterwards,
    // on the new behavior.
    Give(t, std::make_unique<FishbowlBehavior>());
    bowl()->number = 2;
    MoveStart();
    Hit(3, 3);
    bool again = false;
    MoveEndOf(3, 3, again);
    EXPECT_EQ(CountKind(6), 3);
    EXPECT_EQ(board->destroyed[C::TILE_OBJECT_MATCHABLE], 3) << "the covered pieces are destroyed, not scored";
    // Long enough for the pieces to finish sliding in; after that no tile on the board may still
    // be marked as animating.
    Seconds(0.7f);
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 7; ++y) {
            if (At(x, y)) {
                EXPECT_FALSE(At(x, y)->Object()->isAnimating);
            }
        }
}

TEST_F(CollectableTest, TheBalloonsPictureBobs) {
    Layout l;
    l.main = {"123", "456", "1U3"};
    Build(l);
    GameObject* picture = At(1, 2)->Object()->mainObj->GetChild(0);
    const float amp = board->Settings().TILE_SIZE / 20;
    // The swing starts at its top, reaches the bottom after 1.5 s and is back after 3 s. The later
    // checks allow 0.5 either way because time advances in frames.
    EXPECT_FLOAT_EQ(picture->localPosition().y, amp);
    Seconds(1.5f);
    EXPECT_NEAR(picture->localPosition().y, -amp, 0.5f);
    Seconds(1.5f);
    EXPECT_NEAR(picture->localPosition().y, amp, 0.5f);
}

}  // namespace
}  // namespace zb
