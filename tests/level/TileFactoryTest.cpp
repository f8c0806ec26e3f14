// The tile factory: names, tints and behaviours by tile id, templates for every name, placement on the layers
// (empty, null, random kind, multi-square), and pooled pieces going back to the pool.
#include <gtest/gtest.h>

#include "board/BoardTileBehavior.h"
#include "board/ConveyorBehavior.h"
#include "config/MainTileObject.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/BaseSprite.h"
#include "tests/board/BoardFixture.h"

namespace zb {
namespace {

using BC = BoardConstants;
using C = Constants;

// Exercises PetTileInitializer in two ways: on its own, asked for the names and colours of
// hand-made tiles, and through a small board whose initializer puts tiles into cells. The board
// tests build a board from rows of characters, place or destroy tiles, then read back cells, scene
// objects or pool counts. The object pool outlives a single board, so its counts are compared with
// a value read just before and not with fixed numbers.
class TileFactoryTest : public test::BoardTest {
  protected:
    // The argument is the game id, on which names and tints depend; tests that need another one
    // make their own initializer.
    PetTileInitializer factory{3};
};

TEST_F(TileFactoryTest, SceneObjectNames) {
    struct Case {
        int32_t id, param;
        const char* name;
    };
    // An empty string is the expected answer for a tile that has no scene object name, such as a
    // ground tile with parameter 42.
    const Case cases[] = {
        {C::TILE_OBJECT_MATCHABLE, 3, "Matchable3"},
        {C::TILE_OBJECT_EFFECT_STANDALONE, 11, "EffectStandalone11"},
        {C::TILE_OBJECT_BG_GROUND, BC::CONVEYOR_VERTICAL, "ConveyorStraight"},
        {C::TILE_OBJECT_BG_GROUND, BC::CONVEYOR_BOT_LEFT_CCW, "ConveyorBotLeftCCW"},
        {C::TILE_OBJECT_BG_GROUND, 42, ""},
        {C::TILE_OBJECT_MATCH_NEXT_GENERATE, 0, "Basket"},
        {C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2, 0, "Ground"},
        {C::TILE_OBJECT_BG2_COLLECT1x1, 0, "Gnome1x1"},
        {C::TILE_OBJECT_BG2_COLLECT2x4, 0, "Gnome2x4"},
        {C::TILE_OBJECT_MATCHABLE_BIG, 1, ""},
    };
    for (const Case& c : cases) {
        BoardTile t(c.id, BC::BOARD_LAYER_MAIN, 0, c.param, 0);
        EXPECT_EQ(factory.SceneObjectName(t), c.name) << c.id << "," << c.param;
    }
    // The log line gives id and parameter; the last row is the only one with parameter 1.
    EXPECT_TRUE(Logged("Unknown tile: 11,1"));
    PetTileInitializer first(1);
    // The same tile is "Basket" for game id 3, so the id of the tile alone does not settle the
    // name.
    EXPECT_EQ(first.SceneObjectName(BoardTile(C::TILE_OBJECT_MATCH_NEXT_GENERATE, 2, 0, 0, 0)), "Fishbowl");
}

TEST_F(TileFactoryTest, Tints) {
    struct Case {
        int32_t gameId, id, param;
        const char* hex;
    };
    // The last two rows expect plain white, the result for a tile that has no tint of its own in
    // that game.
    const Case cases[] = {
        {3, C::TILE_OBJECT_MATCHABLE, 8, "ffff63"},
        {3, C::TILE_OBJECT_MATCHABLE, 9, "fd8945"},
        {1, C::TILE_OBJECT_BLOCKER_STATIC2, 0, "f18d3b"},
        {1, C::TILE_OBJECT_MATCHABLE, 2, "ff2f73"},
        {3, C::TILE_OBJECT_MATCHABLE, 3, "2999ff"},
        {4, C::TILE_OBJECT_MATCHABLE, 6, "fc85fc"},
        {3, C::TILE_OBJECT_MATCH_NEXT_GENERATE, 0, "49fa83"},
        {2, C::TILE_OBJECT_MATCHABLE, 1, "ffffff"},
        {3, C::TILE_OBJECT_BLOCKER1, 0, "ffffff"},
    };
    for (const Case& c : cases) {
        PetTileInitializer f(c.gameId);
        const Color got = f.SceneObjectColor(BoardTile(c.id, 2, 0, c.param, 0));
        // The expected colour goes through a hex conversion to floats, so the channels can be
        // compared exactly. Alpha is not compared.
        const Color want = Utils::HexColorToFloatSolidColor(c.hex);
        EXPECT_EQ(got.r, want.r) << c.gameId << ":" << c.id << "," << c.param;
        EXPECT_EQ(got.g, want.g) << c.gameId << ":" << c.id << "," << c.param;
        EXPECT_EQ(got.b, want.b) << c.gameId << ":" << c.id << "," << c.param;
    }
}

TEST_F(TileFactoryTest, EveryNamedTileOfTheCatalogueHasATemplate) {
    ASSERT_NE(Template::Find(BC::BOARD_TILE_OBJECT), nullptr);
    auto catalogue = Constants::getMAIN_TILE_OBJECTSList();
    ASSERT_TRUE(catalogue && !catalogue->empty());
    // Counts the pairs that reach the template check, so that a factory returning empty names
    // cannot pass by skipping them all.
    int named = 0;
    for (const auto& rec : *catalogue)
        for (int32_t param = 0; param <= 13; ++param) {
            // Each record is tried with parameters 0 to 13, enough to reach the last effect. A
            // tile whose name ignores the parameter is therefore checked, and counted, 14 times.
            const std::string name = factory.SceneObjectName(BoardTile(rec->id, 2, rec->tileType, param, 0));
            if (name.empty()) continue;
            if (rec->id == C::TILE_OBJECT_MATCHABLE && (param < 1 || param > 10)) continue;  // kinds are 1..10
            if (rec->id == C::TILE_OBJECT_EFFECT_STANDALONE && param < 1) continue;          // effects are 1..13
            ++named;
            EXPECT_NE(Template::Find(name), nullptr) << name << " (tile " << rec->id << ")";
        }
    EXPECT_GT(named, 40);
    // A piece carries its overlay (hidden) and its shadow as extra objects 0 and 1.
    GameObject* piece = Template::Find("Matchable2")->Instantiate();
    const auto* looks = piece->GetComponent<BoardTileBoardObject>();
    ASSERT_NE(looks, nullptr);
    ASSERT_EQ(looks->objects.size(), 2u);
    EXPECT_FALSE(looks->objects[0]->activeSelf());
    EXPECT_EQ(looks->objects[1]->name(), "Shadow");
}

TEST_F(TileFactoryTest, EveryTileGetsABehaviourAndKeepsItsFirst) {
    Build({"1R"});
    BoardTile* rock = board->GetMainTile(1, 0);
    BoardTileBehavior* first = rock->Object()->Behavior();
    ASSERT_NE(first, nullptr);
    board->TileInitializer()->InitBehavior(rock);
    // Compares pointers, so a new behaviour of the same type would fail too.
    EXPECT_EQ(rock->Object()->Behavior(), first);
    EXPECT_EQ(first->Tile(), rock);
    // A belt square gets the belt's behaviour, which turns its picture the way the belt runs.
    auto belt = std::make_shared<BoardTile>(C::TILE_OBJECT_BG_GROUND, BC::BOARD_LAYER_BG, 0, BC::CONVEYOR_VERTICAL,
                                            C::DIRECTION_TOP);
    board->TileInitializer()->InitBgTile(belt, 0, 0, true, true);
    board->TileInitializer()->InitBehavior(belt.get());
    ASSERT_NE(dynamic_cast<ConveyorBehavior*>(belt->Object()->Behavior()), nullptr);
    // A vertical belt running towards DIRECTION_TOP has its picture at 90 degrees; the tolerance
    // allows for rounding in the angle.
    EXPECT_NEAR(belt->Object()->mainObj->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TileFactoryTest, PlacingEmptyNullAndRandomTiles) {
    Build({"1.", "11"}, {4});
    BoardTile* empty = board->GetMainTile(1, 0);
    // Cell (1, 0) is the dot: x counts along a row and y picks the row. An empty cell still has a
    // tile and a tile object, unlike a null one, which reads back as nullptr.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsStatic());
    EXPECT_FALSE(empty->Object()->boardObj);  // no scene object, at rest
    EXPECT_TRUE(empty->Object()->isStable);

    auto random = std::make_shared<BoardTile>(C::TILE_OBJECT_MATCHABLE, 2, BC::TILE_SPECIAL_MATCHABLE, 0, 0);
    board->TileInitializer()->InitMainTile(random, 1, 0, true, true);
    // The tile went in with parameter 0, so placement writes the chosen kind back into the tile
    // itself.
    EXPECT_EQ(random->param, 4);  // the level's only kind, chosen before the name
    EXPECT_EQ(random->Object()->mainObj->name(), "Matchable4");

    // A null tile clears the cell only when it may rewrite it.
    board->TileInitializer()->InitMainTile(test::TileFromChar('#'), 0, 1, false, true);
    // This has to come before the call that may rewrite: that one empties the cell, and there
    // would be no old tile left to keep.
    EXPECT_NE(board->GetMainTile(0, 1), nullptr);
    EXPECT_EQ(board->TileInitializer()->InitMainTile(test::TileFromChar('#'), 0, 1, true, true), nullptr);
    EXPECT_EQ(board->GetMainTile(0, 1), nullptr);
}

TEST_F(TileFactoryTest, AMultiSquareTileSitsInEveryCellAndIsOffsetFromItsAnchor) {
    Build({"...", "...", "..."});
    auto big = std::make_shared<BoardTile>(C::TILE_OBJECT_BG2_COLLECT1x1, BC::BOARD_LAYER_BG2, 0, 0, 0);
    big->isMultitile = true;
    big->sizeX = big->sizeY = 2;
    board->TileInitializer()->InitBg2Tile(big, 1, 1, true, true);
    // The four cells from (1, 1) to (2, 2) all point to one tile, not to copies.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) EXPECT_EQ(board->GetBg2Tile(x, y), big.get());
    EXPECT_EQ(board->GetBg2Tile(0, 0), nullptr);
    const Vector3 p = big->Object()->mainObj->localPosition();
    // Board rows run downwards while scene y grows upwards, so the same shift is +55 in x and -55
    // in y.
    EXPECT_FLOAT_EQ(p.x, 55);
    EXPECT_FLOAT_EQ(p.y, -55);
    // One that leaves the board is cut at the edge, with a log line.
    auto wide = std::make_shared<BoardTile>(C::TILE_OBJECT_BG2_COLLECT1x1, BC::BOARD_LAYER_BG2, 0, 0, 0);
    wide->isMultitile = true;
    // Far wider than the three columns: the last column must still be filled and everything beyond
    // it dropped.
    wide->sizeX = 1000000;
    board->TileInitializer()->InitBg2Tile(wide, 0, 0, true, true);
    EXPECT_EQ(board->GetBg2Tile(2, 0), wide.get());
    EXPECT_TRUE(Logged("leaves the board"));
}

TEST_F(TileFactoryTest, PooledPiecesGoBackToThePool) {
    Build({"1"});
    BoardTileObject* o = board->GetMainTile(0, 0)->Object();
    // The counts below mean something only for a piece that came from the pool, so the test stops
    // here otherwise.
    ASSERT_TRUE(o->mainObjPooled);
    const Template* t = Template::Find("Matchable1");
    const int32_t waiting = ObjectPool::Instance()->WaitingCount(t);
    o->Destroy();
    EXPECT_EQ(ObjectPool::Instance()->WaitingCount(t), waiting + 1);
    Frames(1);
    // A scheduled destruction gives the piece back once the delay has passed.
    Build({"2"});
    BoardTileObject* two = board->GetMainTile(0, 0)->Object();
    const Template* t2 = Template::Find("Matchable2");
    const int32_t before = ObjectPool::Instance()->WaitingCount(t2);
    // At 60 frames a second the delay is six frames: after two the piece is still out, after
    // twelve it must be back.
    two->ScheduleDestroy(0.1f);
    Frames(2);
    EXPECT_EQ(ObjectPool::Instance()->WaitingCount(t2), before);
    Frames(10);
    EXPECT_EQ(ObjectPool::Instance()->WaitingCount(t2), before + 1);
    // A board that goes gives its pieces back too.
    Build({"33"});
    const Template* t3 = Template::Find("Matchable3");
    // Read while the board still holds its two pieces, so dropping that board has to add exactly
    // two. The next board uses kind 1 and takes none of these back.
    const int32_t three = ObjectPool::Instance()->WaitingCount(t3);
    Build({"1"});
    EXPECT_EQ(ObjectPool::Instance()->WaitingCount(t3), three + 2);
}

// A piece faded out on its way off the board (a collect flight, a removed shadow) is handed out again fully drawn.
TEST_F(TileFactoryTest, APieceFadedOutComesBackFromThePoolOpaque) {
    // Covers both ways back to the pool, the delayed and the immediate one, since either could
    // hand over a piece that is still faded.
    for (const bool scheduled : {false, true}) {
        Build({"1"});
        BoardTileObject* o = board->GetMainTile(0, 0)->Object();
        ASSERT_TRUE(o->mainObjPooled);
        // Kept past the destruction, so that the piece on the next board can be compared with this
        // very object.
        const Handle<GameObject> piece = o->mainObj;
        for (BaseSprite* s : piece->GetComponentsInChildren<BaseSprite>(true)) s->setAlpha(0.0f);
        if (scheduled)
            o->ScheduleDestroy(0.05f);
        else
            o->Destroy();
        Frames(10);
        Build({"1"});
        GameObject* again = board->GetMainTile(0, 0)->Object()->mainObj.get();
        // Another copy would never have been faded and would prove nothing, so the test goes on
        // only with the same object.
        ASSERT_EQ(again, piece.get()) << "the pool handed out another copy";
        const auto sprites = again->GetComponentsInChildren<BaseSprite>(true);
        // Without any sprites the loop below would pass with nothing checked.
        ASSERT_FALSE(sprites.empty());
        for (const BaseSprite* s : sprites) EXPECT_FLOAT_EQ(s->alpha(), 1.0f) << s->gameObject()->name();
    }
}

}  // namespace
}  // namespace zb
