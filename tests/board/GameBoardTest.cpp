// The grid board: layer access at and beyond the edges, the questions about a square, the level's kinds, and the
// small tile operations (move, replace, remove, destroy, generate) with their signals.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileInitializer.h"
#include "tests/board/BoardFixture.h"

namespace zb {
namespace {

using BC = BoardConstants;
using GS = GameBoard::GameState;

// Every cover has the same tile id whatever its layer, so two covers differ only in the special
// bits given. The tile belongs to no square until a test hands it to a setter or an initializer.
BoardTilePtr Cover(int32_t layer, int32_t bits) {
    return std::make_shared<BoardTile>(Constants::TILE_OBJECT_FG_BLOCKER_CAN_MATCH, layer, bits, 0, 0);
}

class GameBoardTest : public test::BoardTest {};

TEST_F(GameBoardTest, LayerAccessOutsideTheGridAnswersNothing) {
    // Each string is one row, the top row first, and a character's place in it is x. Here (1,0) is
    // 2 and (0,1) is 3, so a mix-up of x and y would show in the text.
    Build({"12", "34"});
    EXPECT_EQ(board->GetMainTile(-1, 0), nullptr);
    EXPECT_EQ(board->GetMainTile(2, 0), nullptr);
    EXPECT_EQ(board->GetMainTile(0, 2), nullptr);
    board->SetMainTile(5, 5, test::TileFromChar('1'));                // ignored
    EXPECT_EQ(board->GetLayerTile(7, 0, 0), board->GetFgTile(0, 0));  // any other id reads the foreground
    // A write with an unknown layer id lands in the foreground just as a read does. The main piece
    // at (1,1) must still be 4 afterwards, which shows that the cover did not fall into the main
    // layer.
    board->SetLayerTile(9, 1, 1, Cover(BC::BOARD_LAYER_FG, 0));
    EXPECT_NE(board->GetFgTile(1, 1), nullptr);
    EXPECT_EQ(board->GetMainTile(1, 1)->param, 4);
    EXPECT_EQ(MainText(), "12\n34\n");
}

TEST_F(GameBoardTest, QuestionsAboutASquare) {
    struct Case {
        const char* name;
        int32_t bgBits, fgBits;
        bool selected, matched, moved, startMoving, removed;
    };
    const Case cases[] = {
        {"a bare piece", 0, 0, true, true, true, true, true},
        {"under a cover that prevents matching", 0, BC::TILE_SPECIAL_PREVENT_MATCH, false, false, true, true, false},
        {"over a background that prevents moving", BC::TILE_SPECIAL_PREVENT_MOVE, 0, true, true, false, true, true},
        {"under a cover that prevents starting", 0, BC::TILE_SPECIAL_PREVENT_START_MOVING, true, true, true, false,
         false},
    };
    for (const Case& c : cases) {
        // The board is built anew for each case, so a cover from the case before cannot colour the
        // next answers.
        Build({"1"});
        if (c.bgBits) board->SetBgTile(0, 0, Cover(BC::BOARD_LAYER_BG, c.bgBits));
        // Zero bits mean no tile at all, not a tile without bits. The difference matters for the
        // last question: even a cover with no bits would turn `removed` to false.
        if (c.fgBits) board->SetFgTile(0, 0, Cover(BC::BOARD_LAYER_FG, c.fgBits));
        const BoardTile* t = board->GetMainTile(0, 0);
        EXPECT_EQ(board->CanMainTileBeSelected(t), c.selected) << c.name;
        EXPECT_EQ(board->CanMainTileBeMatched(t, true), c.matched) << c.name;
        EXPECT_EQ(board->CanMainTileBeMoved(t, true), c.moved) << c.name;
        EXPECT_EQ(board->CanMainTileStartMoving(t, true), c.startMoving) << c.name;
        EXPECT_EQ(board->CanMainTileBeRemoved(t), c.removed) << c.name;  // any foreground tile prevents removal
    }
    Build({"1R."});
    EXPECT_FALSE(board->CanMainTileBeMoved(1, 0, false));  // static
    EXPECT_FALSE(board->CanMainTileBeMoved(2, 0, false));  // empty
    EXPECT_FALSE(board->CanMainTileBeRemoved(2, 0));
    // The same empty square that has nothing to move does let a falling piece pass, so the two
    // questions must not be merged into one.
    EXPECT_TRUE(board->CanBeMovedDownThroughTile(board->GetSquareBoard().GetTile(2, 0)));
    EXPECT_FALSE(board->CanMainTileBeMatched(5, 5, false));
    board->GetMainTile(0, 0)->Object()->isAnimating = true;
    EXPECT_FALSE(board->CanMainTileBeMatched(0, 0, false));  // the coordinate form always checks availability
    EXPECT_TRUE(board->CanMainTileBeMatched(board->GetMainTile(0, 0), false));
}

TEST_F(GameBoardTest, MatchableKinds) {
    auto state = std::make_unique<BoardInitialState>();
    state->width = state->height = 1;
    state->matchableParams = {2, 5};
    state->matchableParamsWithCoefs = {{2, 3.0f}, {5, 1.0f}};
    BuildFrom(std::move(state));
    EXPECT_EQ(board->GetMatchableCoef(2), 3.0f);
    // Kind 9 has no weight in the list, and a kind without one counts as 1 rather than 0.
    EXPECT_EQ(board->GetMatchableCoef(9), 1.0f);
    EXPECT_EQ(board->GetRandomMatchableIdExcluding({2}), 5);
    EXPECT_EQ(board->GetRandomMatchableIdExcluding({2, 5}), 0);  // nothing left: none, not an excluded kind
    int twos = 0;
    // Weights 3 and 1 give kind 2 a share of 3/4, about 300 of 400 picks. The bounds leave 60 on
    // either side, roughly seven standard deviations, while a pick that ignored the weights would
    // give about 200 and fail.
    for (int i = 0; i < 400; ++i) twos += board->GetRandomMatchableId() == 2;
    EXPECT_GT(twos, 240);  // weight 3 of 4
    EXPECT_LT(twos, 360);
}

TEST_F(GameBoardTest, MovesAndCounters) {
    Build({"12"});
    board->movesLeft = 0;
    // The moves left stop at 0 and do not go negative, but the move counter still goes up. Code
    // that waits for a number of moves can therefore rely on `currentMove` even when none are
    // left.
    board->decrementMoves();
    EXPECT_EQ(board->movesLeft, 0);
    EXPECT_EQ(board->currentMove, 1);
    EXPECT_TRUE(board->PauseGame() == false);  // still in Init
    board->currentState = GS::Done;
    EXPECT_TRUE(board->PauseGame());
    // A powerup is refused while the game is paused. The same kind of call succeeds after
    // ResumeGame, so the order of these steps is part of what is tested.
    EXPECT_FALSE(board->ActivatePowerup(1));
    EXPECT_TRUE(board->ResumeGame());
    EXPECT_TRUE(board->ActivatePowerup(3));
    EXPECT_EQ(board->CurrentPowerupId(), 3);
    EXPECT_TRUE(board->DeactivatePowerup());
    EXPECT_EQ(board->currentState, GS::Play);
}

TEST_F(GameBoardTest, MovingTilesInTheLayer) {
    Build({"12."});
    BoardTile* one = board->GetMainTile(0, 0);
    board->moveLayerTileTo(BC::BOARD_LAYER_MAIN, one, 2, 0, true, true);
    // The two literals join into the single row "#21": the old cell reads # because its tile is
    // gone, 2 has not moved, and 1 stands at x = 2.
    EXPECT_EQ(MainText(),
              "#2"
              "1\n");
    EXPECT_EQ(one->x, 2);
    EXPECT_TRUE(one->Object()->isStable);
    EXPECT_FLOAT_EQ(one->Object()->sceneX, board->GetCenterPositionFromCoordinates(2, 0).x);
    BoardTile* two = board->GetMainTile(1, 0);
    // This form writes the tile into (0,0) and sets its x, but leaves it unstable and still listed
    // at (1,0). For that time two cells point at one tile, so a walk over the layer can meet it
    // twice.
    board->moveLayerTileTo(BC::BOARD_LAYER_MAIN, two, 0, 0, false, false);  // not direct: only the target
    EXPECT_FALSE(two->Object()->isStable);
    EXPECT_EQ(board->GetMainTile(1, 0), two);                               // the old cell was not cleared
    board->moveLayerTileTo(BC::BOARD_LAYER_MAIN, two, 7, 0, false, false);  // off the board: skipped
    EXPECT_EQ(two->x, 0);
    // A cover joined to its piece travels with it.
    auto chain = Cover(BC::BOARD_LAYER_FG, BC::TILE_SPECIAL_CONNECTED_MAIN);
    // The cover goes on (2,0), where `one` has stood since the first move. The connected bit is
    // what ties it to the piece below.
    board->SetFgTile(2, 0, chain);
    // Unlike moveLayerTileTo, which is given one layer, this call takes the foreground along: the
    // cover's cell and its own x both change with the piece.
    board->moveTileTo(one, 1, 0, true, true, true);
    EXPECT_EQ(board->GetFgTile(1, 0), chain.get());
    EXPECT_EQ(board->GetFgTile(2, 0), nullptr);
    EXPECT_EQ(chain->x, 1);
}

TEST_F(GameBoardTest, SaveAndRestoreShareTheTiles) {
    Build({"12"});
    BoardTile* one = board->GetMainTile(0, 0);
    board->SaveMainTiles();
    // The swap changes only which cell holds which tile. Restoring must bring back the very same
    // object, hence the comparison by pointer: a copy with equal params would fail.
    std::swap(board->mainTiles[0], board->mainTiles[1]);
    EXPECT_EQ(MainText(), "21\n");
    board->RestoreMainTiles();
    EXPECT_EQ(board->GetMainTile(0, 0), one);
}

TEST_F(GameBoardTest, ReplaceRemoveAndDestroy) {
    Build({"12", "34"});
    BoardTile* old = board->GetMainTile(0, 0);
    BoardTile* placed = board->ReplaceTile(0, 0, BC::BOARD_LAYER_MAIN, test::TileFromChar('5'), false);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(board->GetMainTile(0, 0), placed);
    EXPECT_NE(placed, old);
    // A replacement is set up as a working tile with a behaviour, not merely stored in the cell.
    EXPECT_NE(placed->Object()->Behavior(), nullptr);
    EXPECT_EQ(MainText(), "52\n34\n");

    // A live tile is kept by the safe replace; a tile being destroyed is replaced.
    EXPECT_EQ(board->SafeReplaceTile(1, 0, BC::BOARD_LAYER_MAIN, test::TileFromChar('6')), nullptr);
    // The flag is set by hand, so the second safe replace differs from the refused one in nothing
    // but this state.
    board->GetMainTile(1, 0)->Object()->isBeingDestroyed = true;
    EXPECT_NE(board->SafeReplaceTile(1, 0, BC::BOARD_LAYER_MAIN, test::TileFromChar('6')), nullptr);
    EXPECT_EQ(MainText(), "56\n34\n");

    // The safe removal touches only a cell that still holds the tile.
    BoardTile* three = board->GetMainTile(0, 1);
    // The cell at (0,1) now holds a new 1 while `three` still names the former piece. A removal
    // that went by coordinates alone would take the 1 away and leave # there.
    board->ReplaceTile(0, 1, BC::BOARD_LAYER_MAIN, test::TileFromChar('1'), false);
    board->SafeRemoveTile(three);
    EXPECT_EQ(MainText(), "56\n14\n");
    board->DestroyTileDirect(board->GetMainTile(1, 1));
    EXPECT_EQ(MainText(), "56\n1#\n");

    // A special piece destroyed without a destroy animation queues its effect for the next pass.
    BoardTile* five = board->GetMainTile(0, 0);
    five->effectId = BC::TILE_EFFECT_CROSS;
    board->DestroyTile(five, false, true);
    EXPECT_TRUE(five->Object()->isBeingDestroyed);
    EXPECT_TRUE(five->Object()->noScore);
    ASSERT_EQ(board->tileEffectQueue.size(), 1u);
    EXPECT_EQ(board->tileEffectQueue[0].effectId, BC::TILE_EFFECT_CROSS);
    // No time left means that the effect is due at once, yet it waits in the queue; DestroyTile
    // itself does not run it.
    EXPECT_EQ(board->tileEffectQueue[0].timeLeft, 0.0f);
}

TEST_F(GameBoardTest, AMultiSquareBackgroundLeavesEveryCell) {
    Build({"11", "11"});
    auto big = std::make_shared<BoardTile>(Constants::TILE_OBJECT_BG2_COLLECT2x1, BC::BOARD_LAYER_BG2, 0, 0, 0);
    big->isMultitile = true;
    big->sizeX = 2;
    big->sizeY = 1;
    // Given the corner (0,1) and a size of 2 x 1, the initializer writes the same tile into (0,1)
    // and (1,1). The size and the multi-square flag must be set before this call.
    board->TileInitializer()->InitBg2Tile(big, 0, 1, true, true);
    EXPECT_EQ(board->GetBg2Tile(0, 1), big.get());
    EXPECT_EQ(board->GetBg2Tile(1, 1), big.get());
    EXPECT_EQ(board->GetObjectsById(BC::BOARD_LAYER_BG2, big->id).size(), 1u);  // listed once
    // One removal has to clear each covered cell; a cell left behind would keep answering with a
    // tile that the board has dropped.
    board->SafeRemoveTile(big.get());
    EXPECT_EQ(board->GetBg2Tile(0, 1), nullptr);
    EXPECT_EQ(board->GetBg2Tile(1, 1), nullptr);
}

// Notes each tile whose removal is reported to it, in the order heard. The list belongs to the
// caller, and the behaviour keeps just a pointer to it.
struct Recorder : BoardTileBehavior {
    std::vector<BoardTile*>* removed;
    explicit Recorder(std::vector<BoardTile*>* r) : removed(r) {}
    void TileAtThisCoordsRemoved(BoardTile* t) override { removed->push_back(t); }
};

TEST_F(GameBoardTest, SignalsReachTheSquareOfTheDestruction) {
    Build({"12"});
    std::vector<BoardTile*> heard;
    auto ice = Cover(BC::BOARD_LAYER_BG, 0);
    board->TileInitializer()->InitBgTile(ice, 0, 0, true, true);
    // The recorder goes in after InitBgTile, so it takes the place of whatever behaviour the
    // initializer gave the ice.
    ice->Object()->behavior = std::make_unique<Recorder>(&heard);
    BoardTile* one = board->GetMainTile(0, 0);
    board->DestroyTile(one, true, false);  // delayed: nothing yet
    EXPECT_TRUE(heard.empty());
    // The piece leaves (0,0) between its destruction and the signal. The ice at (0,0) must still
    // hear of it, so the queued signal has to keep the square of the destruction and not read the
    // tile's present x and y.
    board->moveLayerTileTo(BC::BOARD_LAYER_MAIN, one, 1, 0, true, true);  // moved away since
    board->processSignals();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], one);
    EXPECT_TRUE(board->tileDestuctionSignalsQueue.empty());
}

TEST_F(GameBoardTest, BehavioursWalkBottomFirstAndSkipBusyTiles) {
    Build({"12", "34"});
    board->GetMainTile(1, 1)->Object()->isAnimating = true;
    std::string order;
    board->forAllTileBehaviors([&](BoardTile* t) { order += std::to_string(t->param); });
    // The lower row comes first, from left to right: 3 is visited and the animating 4 is passed
    // over, then 1 and 2 follow from the upper row.
    EXPECT_EQ(order, "312");
}

TEST_F(GameBoardTest, CoordinatesAndPositions) {
    Build({"12", "34"});
    const Vector2 c = board->GetCenterPositionFromCoordinates(1, 0);
    // A square is 110 wide, so the centre of column 1 lies at 110 + 55 = 165. Rows go downwards
    // into negative y, which puts the centre of row 0 at -55.
    EXPECT_FLOAT_EQ(c.x, 165);
    EXPECT_FLOAT_EQ(c.y, -55);
    // 150 / 110 falls in column 1 and, with the sign of y turned, in row 1. A point left of x = 0
    // or above y = 0 belongs to no square.
    EXPECT_EQ(board->getCoordinatesFromPosition(150, -150), board->GetSquareBoard().GetTile(1, 1));
    EXPECT_EQ(board->getCoordinatesFromPosition(-1, -10), nullptr);
    EXPECT_EQ(board->getCoordinatesFromPosition(10, 1), nullptr);
    EXPECT_FLOAT_EQ(board->GetTileDistanceFromMidFromMouseCoords(55, -55), 0);
    // A point off the board gets a huge distance instead of an error, so a search for the nearest
    // middle would pass it over.
    EXPECT_FLOAT_EQ(board->GetTileDistanceFromMidFromMouseCoords(999, 0), 1e10f);
}

}  // namespace
}  // namespace zb
