// Tile kinds and effects on the real board scene, played with the pointer: the big and modified pieces act as pieces, a
// special piece in a matched group fires once, a medium bomb fired from a stopping square hits that square and no
// other, and items placed at the bottom of the board pass the board's holes.
#include <gtest/gtest.h>

#include <string>

#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "game/GameManager.h"
#include "tests/level/LevelBoardFixture.h"
#include "tiles/MatchableABehavior.h"

namespace zb::test {
namespace {

using D = SquareTile::Direction;

// ------------------------------------------------------------------------------ the big and modified pieces

class PetTileInitializerTileKindsTest : public LevelBoardTest {};

TEST_F(PetTileInitializerTileKindsTest, TheBigAndModifiedPiecesAreMatchedAsPieces) {
    struct Case {
        const char* name;
        std::string row;  // row 1 of the board; the slide lines up (0,1), (1,1) and (2,1)
        int32_t kind;
        bool tollik;
    };
    const Case cases[] = {{"plain kind", "11213", 1, false}, {"Tolliks", "88283", C::MATCHABLE_TYPE_TOLLIK, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = kLineRows;
        rows[1] = c.row;
        auto level = LevelOf(rows);
        Put(*level, BC::BOARD_LAYER_MAIN, 0, 1, C::TILE_OBJECT_MATCHABLE_MODIFIED, c.kind);
        Put(*level, BC::BOARD_LAYER_MAIN, 1, 1, C::TILE_OBJECT_MATCHABLE_BIG, c.kind);
        PetBoard* b = Play(level);
        ASSERT_NE(b, nullptr);
        for (int32_t x : {0, 1}) {
            BoardTileBehavior* piece = Behaviour(*b, BC::BOARD_LAYER_MAIN, x, 1);
            EXPECT_NE(dynamic_cast<MatchableABehavior*>(piece), nullptr) << x;
            EXPECT_EQ(dynamic_cast<MatchableATollikBehavior*>(piece) != nullptr, c.tollik) << x;
        }
        const uint64_t modified = b->GetMainTile(0, 1)->serial(), big = b->GetMainTile(1, 1)->serial();
        ASSERT_TRUE(Slide(*b, {2, 1}, {3, 1}));
        // Matched, they left their squares to the pieces falling in; a Tollik leaves Vorn behind.
        for (auto [x, serial] : {std::pair{0, modified}, {1, big}}) {
            const BoardTile* now = b->GetMainTile(x, 1);
            EXPECT_TRUE(!now || now->serial() != serial) << x;
        }
        for (int32_t x : {0, 1, 2}) {
            const BoardTile* bg = b->GetBgTile(x, 1);
            EXPECT_EQ(bg && bg->id == C::TILE_OBJECT_BG_REMOVE2, c.tollik) << x;
        }
    }
}

// ------------------------------------------------------------------------------ a special piece in a group

class GameBoardMoveSpecialPieceTest : public LevelBoardTest {};

TEST_F(GameBoardMoveSpecialPieceTest, ASpecialPieceInAMatchedGroupFiresOnce) {
    struct Case {
        const char* name;
        int32_t effect;
        TutorialPoint reached;  // a rock of two layers the piece's effect reaches
    };
    // The piece at (0,1) points down. Fired twice, the reached rock would lose both layers, and the second fire (not
    // the player's) would turn the one-way rocket into a row, reaching the rock at (4,1) too.
    const Case cases[] = {{"a one-way rocket", BC::TILE_EFFECT_DIRECTION, {0, 4}},
                          {"a medium bomb", BC::TILE_EFFECT_BOMB_MEDIUM, {0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = LevelOf(kLineRows);
        Put(*level, BC::BOARD_LAYER_MAIN, c.reached.x, c.reached.y, C::TILE_OBJECT_BLOCKER_STATIC2, 1);
        Put(*level, BC::BOARD_LAYER_MAIN, 4, 1, C::TILE_OBJECT_BLOCKER_STATIC2, 1);
        PetBoard* b = Play(level);
        ASSERT_NE(b, nullptr);
        BoardTile* special = b->GetMainTile(0, 1);
        special->setIsEffect(true);
        special->effectId = c.effect;
        special->effectDirection = D::Bot;
        const int32_t used = gm->Stats()->EffectsUsed();

        ASSERT_TRUE(Slide(*b, {2, 1}, {3, 1}));
        EXPECT_EQ(gm->Stats()->EffectsUsed(), used + 1);
        EXPECT_EQ(LayerLevel(*b, BC::BOARD_LAYER_MAIN, c.reached.x, c.reached.y), 0) << "one layer off";
        EXPECT_EQ(LayerLevel(*b, BC::BOARD_LAYER_MAIN, 4, 1), 1) << "the row was swept";
    }
}

// ------------------------------------------------------------------------------ a bomb from a stopping square

class GameBoardStoppingSquareTest : public LevelBoardTest {};

// A stopping square is hit by what reaches it, as a line is; a bomb fired from one is shadowed everywhere else.
TEST_F(GameBoardStoppingSquareTest, AMediumBombFiredFromAStoppingSquareHitsThatSquareOnly) {
    auto level = LevelOf(kLineRows);
    // Chains of three layers over the bomb piece at (0,1), and rocks of two layers a step and two steps away.
    Put(*level, BC::BOARD_LAYER_FG, 0, 1, C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, 2);
    Put(*level, BC::BOARD_LAYER_MAIN, 1, 2, C::TILE_OBJECT_BLOCKER_STATIC2, 1);
    Put(*level, BC::BOARD_LAYER_MAIN, 0, 3, C::TILE_OBJECT_BLOCKER_STATIC2, 1);
    PetBoard* b = Play(level);
    ASSERT_NE(b, nullptr);
    b->GetFgTile(0, 1)->setIsCaptureEffect(true);
    BoardTile* bomb = b->GetMainTile(0, 1);
    bomb->setIsEffect(true);
    bomb->effectId = BC::TILE_EFFECT_BOMB_MEDIUM;

    // The chains take the match on their square (the piece stays); the bomb goes off all the same.
    ASSERT_TRUE(Slide(*b, {2, 1}, {3, 1}));
    EXPECT_EQ(LayerLevel(*b, BC::BOARD_LAYER_FG, 0, 1), 0) << "the match and the bomb: one layer each";
    EXPECT_EQ(b->GetMainTile(0, 1), bomb);
    EXPECT_EQ(LayerLevel(*b, BC::BOARD_LAYER_MAIN, 1, 2), 1);
    EXPECT_EQ(LayerLevel(*b, BC::BOARD_LAYER_MAIN, 0, 3), 1);
}

// ------------------------------------------------------------------------------ items placed at the bottom

class GenerateInfoBottomPlacementTest : public LevelBoardTest {};

// The board's holes (squares that are not there: neither drawn nor filled) are passed on the way up a column.
TEST_F(GenerateInfoBottomPlacementTest, AnItemForTheBottomLandsAboveTheHolesOfTheBottomRow) {
    auto level = LevelOf(kLineRows);
    for (int32_t x = 0; x < 5; ++x) Put(*level, BC::BOARD_LAYER_MAIN, x, 4, C::TILE_OBJECT_EMPTY);
    auto item = std::make_shared<C::GenerateItemsInfoItem>(1, C::TILE_OBJECT_BLOCKER1, 0, 0, 1);
    level->generateItems = std::make_shared<C::GenerateItemsInfo>(
        C::GENERATE_ITEMS_TYPE_CUSTOM_DELAY, 0, 0, C::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM, 0, 0,
        std::make_shared<std::vector<RecordPtr<C::GenerateItemsInfoItem>>>(
            std::vector<RecordPtr<C::GenerateItemsInfoItem>>{item}));
    PetBoard* b = Play(level);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Slide(*b, {2, 1}, {3, 1}));
    int32_t placed = 0;
    for (int32_t x = 0; x < 5; ++x) {
        const BoardTile* above = b->GetMainTile(x, 3);
        if (above && above->id == C::TILE_OBJECT_BLOCKER1) ++placed;
        const BoardTile* hole = b->GetMainTile(x, 4);
        EXPECT_TRUE(hole && hole->IsEmpty()) << x;
    }
    EXPECT_EQ(placed, 1);
}

}  // namespace
}  // namespace zb::test
