// Tiles, their tile objects and the behaviour base: flag words, motion to a target, the tweened moves, the
// availability flags, the once-per-move latches and the square checks.
#include <gtest/gtest.h>

#include "board/BoardTileBehavior.h"
#include "engine/base/Time.h"
#include "tests/board/BoardFixture.h"

namespace zb {
namespace {

using BC = BoardConstants;

// Pointers to the getter and setter let one loop put six properties through the same steps: clear
// at first, set, and clear again.
TEST(BoardTileFlagsTest, EachPropertyIsOneBitOfTheWord) {
    struct Flag {
        bool (BoardTile::*get)() const;
        void (BoardTile::*set)(bool);
        int32_t bit;
    };
    const Flag flags[] = {
        {&BoardTile::IsEmpty, &BoardTile::setIsEmpty, BC::TILE_SPECIAL_EMPTY},
        {&BoardTile::IsNull, &BoardTile::setIsNull, BC::TILE_SPECIAL_NULL},
        {&BoardTile::IsMatchable, &BoardTile::setIsMatchable, BC::TILE_SPECIAL_MATCHABLE},
        {&BoardTile::IsStatic, &BoardTile::setIsStatic, BC::TILE_SPECIAL_STATIC},
        {&BoardTile::IsConnectedMain, &BoardTile::setIsConnectedMain, BC::TILE_SPECIAL_CONNECTED_MAIN},
        {&BoardTile::IsPreventShuffle, &BoardTile::setIsPreventShuffle, BC::TILE_SPECIAL_PREVENT_SHUFFLE},
    };
    for (const Flag& f : flags) {
        // The tile starts with an unrelated bit, so a setter that overwrote the word instead of
        // changing its own bit would be caught both on setting and on clearing.
        BoardTile t(10, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_GENERATED, 1, 0);
        EXPECT_FALSE((t.*f.get)());
        (t.*f.set)(true);
        EXPECT_TRUE((t.*f.get)());
        EXPECT_EQ(t.special, BC::TILE_SPECIAL_GENERATED | f.bit);
        (t.*f.set)(false);
        EXPECT_EQ(t.special, BC::TILE_SPECIAL_GENERATED);
    }
    BoardTile t(10, 2, BC::TILE_SPECIAL_MATCHABLE | BC::TILE_SPECIAL_STATIC, 0, 0);
    // One of the bits asked for is enough: STATIC | NULL is true for a tile that is static but not
    // null.
    EXPECT_TRUE(t.hasSpecial(BC::TILE_SPECIAL_STATIC | BC::TILE_SPECIAL_NULL));
    EXPECT_FALSE(t.hasSpecial(BC::TILE_SPECIAL_NULL));
    EXPECT_EQ(t.Square(), nullptr);  // on no board yet
    t.SetPosition(3, 4);
    // The form is [x,y:layer]; the 2 is the layer given to the constructor.
    EXPECT_EQ(t.PositionString(), "[3,4:2]");
    EXPECT_NE(BoardTile().serial(), BoardTile().serial());
}

class TileObjectTest : public test::BoardTest {
  protected:
    // A piece with an empty square to its right, so that it has somewhere to go. The object
    // belongs to the board, so the reference is good until another board is built or the tile
    // goes.
    BoardTileObject& Piece() {
        Build({"1."});
        Frames(1);  // a frame time to move by
        return *board->GetMainTile(0, 0)->Object();
    }
};

TEST_F(TileObjectTest, TargetMotionArrivesOneStepAfterReachingItsPlace) {
    BoardTileObject& o = Piece();
    ASSERT_TRUE(o.boardObj);
    // The distance covered in one frame at 1500 units a second: a frame of 0.02 s would give 30
    // units.
    const float step = Time::deltaTime() * 1500;
    o.SetTargetPosition(o.sceneX + step, o.sceneY);  // exactly one step away
    EXPECT_FALSE(o.UpdatePosition(0, 1500));         // lands on the target, not yet at rest
    EXPECT_TRUE(o.UpdatePosition(0, 1500));
    EXPECT_FLOAT_EQ(o.boardObj->localPosition().x, o.targetX);

    o.SetTargetPosition(o.sceneX + 0.05f, o.sceneY);  // under MIN_DIFF: arrived in one step, whatever the speed
    EXPECT_TRUE(o.UpdatePosition(0, 0.001f));

    const float x0 = o.sceneX, y0 = o.sceneY;
    // The axes move independently, so a diagonal covers more ground in a frame than a straight
    // move: one full step on x and one on y.
    o.SetTargetPosition(x0 + 1000, y0 - 1000);  // a diagonal moves both axes at full speed
    o.UpdatePosition(0, 1500);
    EXPECT_FLOAT_EQ(o.sceneX - x0, step);
    EXPECT_FLOAT_EQ(y0 - o.sceneY, step);
}

TEST_F(TileObjectTest, ATileWithoutSceneObjectReachesItsTargetAtOnce) {
    BoardTileObject& o = Piece();
    // Takes the scene object away but leaves the tile object usable. With nothing to show moving,
    // the position jumps to the target and a message is logged.
    o.Destroy();
    ASSERT_FALSE(o.boardObj);
    o.SetTargetPosition(500, -500);
    EXPECT_TRUE(o.UpdatePosition(0, 1500));
    EXPECT_EQ(o.sceneX, 500);
    EXPECT_EQ(o.sceneY, -500);
    EXPECT_TRUE(Logged("has no scene object"));
}

TEST_F(TileObjectTest, TweenedMoveRunsOnceAndEndsAtRest) {
    BoardTileObject& o = Piece();
    // The return value is the time the move will take, and 0 when no move is started, so a caller
    // can add it to its waiting time.
    EXPECT_FLOAT_EQ(o.AnimateToPositionTime(0.2f, 1, 0, true), 0.2f);
    EXPECT_TRUE(o.isAnimating);
    EXPECT_FALSE(o.IsAvailable());
    EXPECT_EQ(o.AnimateToPositionTime(0.2f, 1, 0, true), 0.0f);  // the running move stands
    // Runs frames until the move reports its end, with a limit so that a move that never ends
    // can't hang the test.
    runner->RunUntil([&] { return !o.isAnimatingPosition; }, 60);
    EXPECT_FALSE(o.isAnimating);
    EXPECT_TRUE(o.IsAvailable());
    EXPECT_NEAR(o.sceneX, board->GetCenterPositionFromCoordinates(1, 0).x, 0.01f);
    EXPECT_EQ(o.AnimateToPositionTime(0.2f, 1, 0, true), 0.0f);  // already there
}

TEST_F(TileObjectTest, AppearFallAndDrop) {
    BoardTileObject& o = Piece();
    EXPECT_FLOAT_EQ(o.AnimateAppear(), 0.25f);
    EXPECT_TRUE(o.isAnimating);
    Frames(20);
    EXPECT_FALSE(o.isAnimating);
    // Appearing scales `boardObj` while landing is checked on `mainObj` below, so the two
    // animations work on different objects.
    EXPECT_FLOAT_EQ(o.boardObj->localScale().x, 1.0f);
    o.AnimateFall();
    EXPECT_TRUE(o.isFalling);
    o.AnimateFall();  // once
    // Landing takes over from falling: the one flag is cleared as the other is set.
    o.AnimateDrop();
    EXPECT_FALSE(o.isFalling);
    EXPECT_TRUE(o.isDropping);
    Frames(30);
    EXPECT_NEAR(o.mainObj->localScale().y, 1.0f, 1e-4f);
}

TEST_F(TileObjectTest, ALandingSquashesReboundsAndSettles) {
    GameObject* g = GameObject::Create("Looks");
    // Heights are in tile sizes, so -0.1 is 11 units down for a tile of 110. At 0.05 s the ease
    // out has done sin(45°) = 0.7071 of the squash: 0.8 + 0.45 x 0.7071 = 1.1182. At 0.15 s the
    // rebound is exactly half way: (1.25 + 0.95) / 2 = 1.1. Past 0.25 s the pose stays at rest.
    struct Pose {
        float t, sx, sy, y;  // y in tile sizes
    } poses[] = {
        {0, 0.8f, 1.1f, 0},
        {0.05f, 1.1182f, 0.8879f, -0.0707f},  // half way through the squash (ease out)
        {0.1f, 1.25f, 0.8f, -0.1f},
        {0.15f, 1.1f, 0.915f, -0.0425f},  // the rebound, eased both ways
        {0.2f, 0.95f, 1.03f, 0.015f},
        {0.25f, 1, 1, 0},
        {0.4f, 1, 1, 0},
    };
    for (const Pose& p : poses) {
        // The pose depends on the time passed in, so any moment can be checked without running
        // frames.
        BoardTileObject::DropPose(p.t, 110, *g);
        EXPECT_NEAR(g->localScale().x, p.sx, 1e-3f) << p.t;
        EXPECT_NEAR(g->localScale().y, p.sy, 1e-3f) << p.t;
        EXPECT_NEAR(g->localPosition().y, p.y * 110, 0.05f) << p.t;
    }
}

TEST_F(TileObjectTest, AvailabilityFlags) {
    BoardTileObject& o = Piece();
    EXPECT_TRUE(o.IsAvailable());
    o.isWaitingHit = true;
    EXPECT_FALSE(o.IsAvailable());
    EXPECT_TRUE(o.IsAvailableIgnoreWaitingHit());
    // Being destroyed blocks both questions, whereas waiting for a hit blocks just the first.
    o.isBeingDestroyed = true;
    EXPECT_FALSE(o.IsAvailableIgnoreWaitingHit());
}

TEST_F(TileObjectTest, BehaviourLatchesAndSquareChecks) {
    Build({"11", "1."});
    BoardTile* t = board->GetMainTile(0, 0);
    BoardTileBehavior& b = *t->Object()->Behavior();
    // A latch answers true once and then false until it is cleared, which lets a behaviour act a
    // single time however often it is asked.
    EXPECT_TRUE(b.oncePerTurn());
    EXPECT_FALSE(b.oncePerTurn());
    EXPECT_TRUE(b.hitProcess());
    EXPECT_TRUE(b.matchProcess());
    b.OncePerMoveClear();
    EXPECT_TRUE(b.oncePerTurn());
    EXPECT_TRUE(b.hitProcess());
    EXPECT_FALSE(b.matchProcess());  // the move start does not clear the match latch
    EXPECT_TRUE(b.wasInitialized);
    EXPECT_TRUE(b.wasMatchStartReady);

    SquareBoard& sb = board->GetSquareBoard();
    SquareTile* own = sb.GetTile(0, 0);
    // `checkMatch` counts how often the tile's own square is in the list, so three entries give 3
    // and a list without it gives 0.
    EXPECT_EQ(b.checkMatch({own, own, own}), 3);
    EXPECT_EQ(b.checkMatch({sb.GetTile(1, 0)}), 0);
    EXPECT_EQ(b.checkMatchNeighbor({own}), 0);
    // (1,0) lies beside the tile and (1,1) diagonally from it; the two together give the neighbour
    // value once. The own square, above, is no neighbour of itself.
    EXPECT_EQ(b.checkMatchNeighbor({sb.GetTile(1, 1), sb.GetTile(1, 0)}), BC::MATCH_NEIGHBOR_VALUE);
    EXPECT_EQ(b.checkHit({own}), BC::HIT_EFFECT_VALUE);
    // The factory's fallback (the kind of an id it does not know) never blocks, claims or animates.
    BoardTileBehavior fallback;
    fallback.Init(b.gameBoard, t);
    // Starts at 1 so that the check for 0 shows that `MoveEnded` sets the wait even when it
    // returns false.
    float wait = 1;
    EXPECT_FALSE(fallback.MoveEnded(wait));
    EXPECT_EQ(wait, 0);
    EXPECT_FALSE(fallback.HasDestroyAnimation());
    EXPECT_FALSE(fallback.TileHit(false, own));
    EXPECT_FALSE(fallback.TilesMatched({own}));
}

// Counts the calls of the `onSound` hook, which shows how many touches got through without playing
// any audio.
struct CountingSound : BoardTileBehavior {
    int plays = 0;
    void onSound() override { ++plays; }
};

TEST(BehaviorSoundTest, TouchSoundIsThrottled) {
    CountingSound b;
    b.PlayTouchSound();
    EXPECT_EQ(b.plays, 0);  // no sound set
    b.touchSound = "gnome";
    b.PlayTouchSound();
    // Follows the first call with no frame in between, so it is swallowed and the count stays at
    // 1.
    b.PlayTouchSound();
    EXPECT_EQ(b.plays, 1);
}

}  // namespace
}  // namespace zb
