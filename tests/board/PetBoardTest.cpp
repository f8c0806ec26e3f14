// The level board: boosters, moves bought in any state, the end of a move (won, out of moves, no move left), the
// try count, a collect goal's flight to its icon, and delayed steps that must die with the board.
#include "board/PetBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardMoveFarType.h"
#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/WindowEvent.h"
#include "engine/base/Random.h"
#include "tests/board/PetBoardFixture.h"

namespace zb::test {
namespace {

using C = Constants;
using S = GameBoard::GameState;

// Window commands the board sends, as "name/action[/category]".
class WindowLog : public IEventListener {
  public:
    // Subscribes by event name, so HandleEvent is only called for window events. The unchecked
    // cast there relies on this.
    WindowLog() { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const IEvent& evt) override {
        const auto& w = static_cast<const WindowEvent&>(evt);
        lines.push_back(w.name + "/" + w.action + (w.category.empty() ? "" : "/" + w.category));
        // Kept apart from the text lines because the map and level numbers are not part of a
        // line's name, action and category. A later event for the same window overwrites the pair.
        if (w.name == "OutOfMovesWindow") outOfMovesParams = {w.param, w.param2};
    }
    // Matches whole lines, so a category must be spelled out: "MatchText/Show" does not find
    // "MatchText/Show/nomoves".
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;
    std::pair<int32_t, int32_t> outOfMovesParams;
};

TEST_F(PetBoardTest, TheWinningLastMoveIsCreditedAndEndsTheLevel) {
    WindowLog windows;
    // One move and a goal of three 1s. The slide turns 1 1 2 1 3 into 1 1 1 3 2, so the move that
    // uses up the budget also meets the goal. The win has to take precedence over running out of
    // moves.
    Exposed& b = Pet(kPetRows, 1, 1, 3);
    Slide(2, 1, 4, 1);
    // The level result is filled in some time after the slide, so the test steps until it exists,
    // for at most 600 frames (ten seconds at 60 frames a second).
    ASSERT_TRUE(StepUntil([&] { return b.levelDone.has_value(); }, 600));
    EXPECT_TRUE(b.gameHasEnded);
    EXPECT_EQ(b.currentState, S::Done);
    EXPECT_EQ(b.goals.goals[0].left, 0);
    EXPECT_EQ(b.levelDone->mapId, 3);
    EXPECT_EQ(b.levelDone->levelId, 14);
    EXPECT_EQ(b.levelDone->stars, 2);
    EXPECT_EQ(services->tries.size(), 1u);  // a won level counts its try once
    Step(2);
    EXPECT_TRUE(windows.Has("GoalsComplete/Show"));
    EXPECT_TRUE(windows.Has("EndGameWindow/Show"));
    EXPECT_FALSE(windows.Has("OutOfMovesWindow/Show"));
    EXPECT_FALSE(conts.boardCont->activeSelf());
}

TEST_F(PetBoardTest, AWinThatLeavesNoMoveIsStillAWin) {
    WindowLog windows;
    Exposed& b = Pet(kPetRows, 5, 1, 1);
    // Clears the goal by hand, so the level is won without a move being played and onNoMoreMoves
    // alone decides between winning and giving up.
    b.goals.goals[0].left = 0;
    b.onNoMoreMoves();
    EXPECT_TRUE(b.gameHasEnded);
    ASSERT_TRUE(StepUntil([&] { return b.levelDone.has_value(); }, 600));
    Step(2);
    EXPECT_FALSE(windows.Has("MatchText/Show/nomoves"));
    // Going back to the map is the losing path. A count of zero shows that the win did not also
    // start it.
    EXPECT_EQ(services->returns, 0);
}

TEST_F(PetBoardTest, NoMoveLeftWithGoalsOpenGoesBackToTheMap) {
    WindowLog windows;
    Exposed& b = Pet(kPetRows, 5, 1, 9);
    // Called directly with the goal of nine still open and no move played, so the board has
    // nothing to credit and must give the level up.
    b.onNoMoreMoves();
    EXPECT_EQ(b.currentState, S::Done);
    Step(2);
    EXPECT_TRUE(windows.Has("MatchText/Show/nomoves"));
    // The return is delayed, which leaves time for the banner: the state is Done at once, but the
    // map call may take up to 200 frames, about 3.3 seconds.
    EXPECT_TRUE(StepUntil([&] { return services->returns == 1; }, 200));
    EXPECT_TRUE(services->tries.empty());  // fewer than half the moves used
}

TEST_F(PetBoardTest, OutOfMovesAsksTheWindowAndResumesOnAddedMoves) {
    WindowLog windows;
    // The goal of nine is far more than the three 1s this single move lines up, so the board ends
    // up in Done with the goal open and the game not ended.
    Exposed& b = Pet(kPetRows, 1, 1, 9);
    Slide(2, 1, 4, 1);
    ASSERT_TRUE(StepUntil([&] { return b.currentState == S::Done; }, 600));
    Step(2);
    EXPECT_TRUE(windows.Has("OutOfMovesWindow/Show"));
    // The window gets the map and level numbers that CountingServices reports, in that order.
    EXPECT_EQ(windows.outOfMovesParams, (std::pair<int32_t, int32_t>{3, 14}));
    EXPECT_FALSE(b.gameHasEnded);
    EXPECT_EQ(services->tries.size(), 1u);  // one move of one: more than half used

    // A pause in Done resumes into Done: the player cannot move with no moves left.
    EXPECT_TRUE(b.Pause());
    EXPECT_TRUE(b.Resume());
    EXPECT_EQ(b.currentState, S::Done);

    // Done with gameHasEnded still false means the board is waiting for moves, and this is the
    // case in which added moves reopen play. The count goes from 0 to 5, and the five moves
    // together count as one powerup used.
    b.AddMoves(5);
    EXPECT_EQ(b.currentState, S::Play);
    EXPECT_EQ(b.movesLeft, 5);
    EXPECT_EQ(b.powerupsUsed, 1);
}

TEST_F(PetBoardTest, AddedMovesDoNotCutAMoveOrTheWinShort) {
    Exposed& b = Pet(kPetRows, 3, 1, 9);
    // In these states something is still running on the board. The moves must be credited without
    // forcing Play, which would let the player act in the middle of it.
    for (S s : {S::Shuffle, S::Nop, S::Animate, S::Init}) {
        b.currentState = s;
        b.AddMoves(2);
        EXPECT_EQ(b.currentState, s);
    }
    // Three moves at the start plus two in each of the four states: 3 + 4 * 2 = 11.
    EXPECT_EQ(b.movesLeft, 11);
    b.currentState = S::Done;
    b.gameHasEnded = true;  // Done after the end window: stays there
    b.AddMoves(1);
    EXPECT_EQ(b.currentState, S::Done);
}

TEST_F(PetBoardTest, TutorialDataIsTheSquaresCentreAndAPaddedSize) {
    conts.tutorialCont = GameObject::Create("Tutorial", root);
    Exposed& b = Pet(kPetRows, 5, 1, 9);
    GameObject* got = nullptr;
    Vector2 point, size;
    // The callback writes to locals by reference and the checks follow directly, so the board has
    // to call it before GetBoardTutorialData returns.
    b.GetBoardTutorialData(1.5f, 2, 2, 1, [&](GameObject* o, Vector2 p, Vector2 s) {
        got = o;
        point = p;
        size = s;
    });
    // Column 1.5 lies midway between columns 1 and 2, the centre of an area two squares wide. The
    // callback gets this point with its y sign flipped.
    const Vector2 c = b.GetCenterPositionFromCoordinatesFraction(1.5f, 2);
    EXPECT_EQ(got, conts.tutorialCont.get());
    EXPECT_FLOAT_EQ(point.x, c.x);
    EXPECT_FLOAT_EQ(point.y, -c.y);
    // The padding is 1.2 squares in each dimension, at 110 units a square: two squares wide gives
    // 3.2 * 110 = 352, and one square high gives 2.2 * 110 = 242.
    EXPECT_FLOAT_EQ(size.x, 3.2f * 110);
    EXPECT_FLOAT_EQ(size.y, 2.2f * 110);
}

TEST_F(PetBoardTest, TheTryCountsOncePastHalfTheMoves) {
    Exposed& b = Pet(kPetRows, 20, 1, 9);
    // Exactly half of 20 moves does not count yet; the 11th does. The repeated call at 11 must not
    // add a second try.
    b.currentMove = 10;
    b.updateCurrentTry();
    EXPECT_TRUE(services->tries.empty());
    b.currentMove = 11;
    b.updateCurrentTry();
    b.updateCurrentTry();
    ASSERT_EQ(services->tries.size(), 1u);
    EXPECT_EQ(services->tries[0], (std::pair<int32_t, int32_t>{3, 14}));
}

TEST_F(PetBoardTest, ACollectGoalWithAnIconCountsWhenTheFlightLands) {
    GameObject* gui = GameObject::Create("GUI");
    // The interface has to stand at "/GUI/BoardUI" before the board is built, because the board
    // initialises it while being set up; the inits check below relies on that order.
    GameObject* boardUi = GameObject::Create("BoardUI", gui);
    FakeUI* ui = boardUi->AddComponent<FakeUI>();
    ui->icon = GameObject::Create("Icon", gui);
    Exposed& b = Pet(kPetRows, 10, 1, 5);
    EXPECT_EQ(ui->inits, 1);
    EXPECT_EQ(ui->moves, 40);  // the fixture's level opens with 40; the test then gives it 10
    Slide(2, 1, 4, 1);
    ASSERT_TRUE(StepUntil([&] { return b.collectingAnimations > 0; }, 300));
    EXPECT_EQ(b.goals.goals[0].left, 5);  // in flight: not counted yet
    EXPECT_NE(b.currentState, S::Play);   // and the move is not over
    // The state is checked along with the counter, because the board may still be busy for a while
    // after the last flight has landed.
    ASSERT_TRUE(StepUntil([&] { return b.collectingAnimations == 0 && b.currentState == S::Play; }, 600));
    // The three matched 1s bring the goal from 5 to 2. Pieces that fall in may match more 1s, so 2
    // is an upper bound and not an exact value.
    EXPECT_LE(b.goals.goals[0].left, 2);
    EXPECT_EQ(ui->lastLeft, b.goals.goals[0].left);
    EXPECT_EQ(ui->moves, 9);
}

TEST_F(PetBoardTest, AFlightCarriesThePieceToItsIconAndCountsOnArrival) {
    FakeUI* ui = UIWithIcon({350, 900, 0});
    Exposed& b = Pet(kPetRows, 10, 1, 5);
    const Vector3 icon = ui->icon->position();
    Slide(2, 1, 4, 1);
    ASSERT_TRUE(StepUntil([&] { return b.collectingAnimations > 0; }, 300));
    const int32_t started = frame;
    EXPECT_EQ(services->Played("collected"), 0);
    // The closest any piece comes to the icon before the goal first counts.
    float closest = 1e9f;
    // Positions are sampled before each step, so the last sample is from the frame just before the
    // goal counts. The frame limit ends the loop if nothing lands, and the assertion after it then
    // fails.
    while (b.goals.goals[0].left == 5 && frame - started < 300) {
        for (GameObject* o : conts.mainTileCont->children()) {
            const Vector3 p = o->position();
            closest = std::min(closest, std::hypot(p.x - icon.x, p.y - icon.y));
        }
        Step(1);
    }
    ASSERT_LT(b.goals.goals[0].left, 5);
    const float flown = static_cast<float>(frame - started) / 60.0f;
    // At 60 frames a second the first landing must come after more than 66 and fewer than 90
    // frames. A goal counted at take-off would fail the lower bound.
    EXPECT_GT(flown, 1.1f);  // it arcs there first
    EXPECT_LT(flown, 1.5f);
    EXPECT_LT(closest, 25.0f);
    EXPECT_GE(services->Played("collected"), 1);
    // Waits for the remaining flights too; the loop above stopped at the first one that counted.
    ASSERT_TRUE(StepUntil([&] { return b.FlightsInProgress() == 0 && b.currentState == S::Play; }, 600));
    EXPECT_EQ(b.collectingAnimations, 0);
    // Landed pieces leave nothing of theirs behind near the icon.
    for (GameObject* o : conts.mainTileCont->children()) {
        const Vector3 p = o->position();
        EXPECT_GT(std::hypot(p.x - icon.x, p.y - icon.y), 25.0f) << o->name();
    }
}

TEST_F(PetBoardTest, DestroyMidFlightLeavesNothingRunning) {
    FakeUI* ui = UIWithIcon({350, 900, 0});
    Exposed& b = Pet(kPetRows, 10, 1, 5);
    Slide(2, 1, 4, 1);
    ASSERT_TRUE(StepUntil([&] { return b.collectingAnimations > 0; }, 300));
    // A third of a second, well short of the flight time of over 1.1 seconds, so the pieces are
    // still in the air when the board goes.
    Step(20);
    ASSERT_GT(b.FlightsInProgress(), 0u);
    const int32_t leftThen = ui->lastLeft;
    // The driver must let go of the board before it is deleted, or the next Step would update a
    // destroyed object. The fixture's TearDown keeps the same order.
    driver->board = nullptr;
    pet.reset();  // the flights' queues and their landing timers are still due
    Step(200);
    EXPECT_EQ(ui->lastLeft, leftThen);  // nothing landed on a board that is gone
    EXPECT_TRUE(conts.mainTileCont->children().empty());
}

TEST_F(PetBoardTest, SpecialPiecesShowTheirRocketsAndBursts) {
    using D = SquareTile::Direction;
    using BC = BoardConstants;
    // One row is an effect fired from a square, with the rockets and the burst it must show.
    // Rockets count separately flying objects: a line effect sends two, one each way, so three
    // columns give 3 * 2 = 6.
    struct Case {
        int32_t effect, x, y;
        D dir;
        size_t rockets;
        const char* burst;
    } cases[] = {
        {BC::TILE_EFFECT_DIRECTION, 2, 1, D::Right, 1, nullptr},
        {BC::TILE_EFFECT_HORIZONTAL, 2, 1, D::Top, 2, nullptr},
        {BC::TILE_EFFECT_VERTICAL, 2, 1, D::Top, 2, nullptr},
        {BC::TILE_EFFECT_3DIRECTION, 2, 1, D::Top, 3, nullptr},
        {BC::TILE_EFFECT_3DIRECTION, 0, 1, D::Bot, 2, nullptr},   // no left neighbour on the edge
        {BC::TILE_EFFECT_3DIRECTION, 2, 0, D::Left, 2, nullptr},  // nor one above the top row
        {BC::TILE_EFFECT_3VERTICAL, 2, 1, D::Top, 6, nullptr},
        {BC::TILE_EFFECT_X, 2, 1, D::Top, 4, nullptr},
        {BC::TILE_EFFECT_CROSS, 2, 1, D::Top, 4, nullptr},
        {BC::TILE_EFFECT_BOMB_SMALL, 2, 1, D::Top, 0, "BombEffect"},
        {BC::TILE_EFFECT_BOMB_MEDIUM, 2, 1, D::Top, 0, "BombEffect"},
        {BC::TILE_EFFECT_BOMB_LARGE, 2, 1, D::Top, 0, "BombEffectBig"},
        {BC::TILE_EFFECT_BOMB_HUGE, 2, 1, D::Top, 0, "BombEffectBig"},
        {BC::TILE_EFFECT_3HORIZONTAL, 2, 1, D::Top, 0, nullptr},
    };
    for (const Case& c : cases) {
        // A new board per row also brings new counting services, so the sound counts below start
        // from zero each time.
        Exposed& b = Pet(kPetRows, 10, 1, 5);
        b.onTileEffectFired(b.GetSquareBoard().GetTile(c.x, c.y), c.effect, c.dir, false);
        Step(1);
        const std::string label = std::to_string(c.effect) + " at " + std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(Effects("RocketEffect").size(), c.rockets) << label;
        EXPECT_EQ(services->Played("line_effect"), static_cast<int32_t>(c.rockets)) << label;
        EXPECT_EQ(Effects("BombEffect").size() + Effects("BombEffectBig").size(), c.burst ? 1u : 0u) << label;
        if (c.burst) {
            EXPECT_EQ(Effects(c.burst).size(), 1u) << label;
        }
        // Both burst objects, normal and big, share this one sound.
        EXPECT_EQ(services->Played("bomb_effect"), c.burst ? 1 : 0) << label;
        Step(100);  // rockets leave the screen, bursts end
        EXPECT_TRUE(conts.effectsCont->children().empty()) << label;
    }
}

TEST_F(PetBoardTest, ARocketFliesAlongItsLineOffTheScreen) {
    Exposed& b = Pet(kPetRows, 10, 1, 5);
    b.onTileEffectFired(b.GetSquareBoard().GetTile(2, 1), BoardConstants::TILE_EFFECT_HORIZONTAL,
                        SquareTile::Direction::Top, false);
    const Vector2 c = b.GetCenterPositionFromCoordinates(2, 1);
    Step(30);
    std::vector<GameObject*> rockets = Effects("RocketEffect");
    ASSERT_EQ(rockets.size(), 2u);
    // Both start at zero, so if the two rockets flew the same way, one side would stay zero and
    // the checks on distance would fail.
    float left = 0, right = 0;
    for (GameObject* r : rockets) {
        EXPECT_FLOAT_EQ(r->localPosition().y, c.y);
        EXPECT_FLOAT_EQ(r->localPosition().z, -10000);
        (r->localPosition().x < c.x ? left : right) = std::fabs(r->localPosition().x - c.x);
    }
    // Both halves go out at one tile per removal step, so they are equally far out.
    EXPECT_GT(left, 300.0f);
    EXPECT_NEAR(left, right, 1.0f);
    // Thirty frames are half a second, and a rocket covers one tile in each removal delay. With a
    // tile of 110 units and a delay of 0.05 s, that would be 0.5 * 110 / 0.05 = 1100 units.
    EXPECT_NEAR(left, 0.5f * b.Settings().TILE_SIZE / b.Settings().TILE_REMOVE_DELAY, 20.0f);
}

TEST_F(PetBoardTest, ATeleportedPieceShrinksIntoOneEndAndGrowsOutOfTheOther) {
    using D = SquareTile::Direction;
    Exposed& b = Pet(kPetRows, 10, 1, 5);
    BoardTile* t = b.GetMainTile(2, 3);
    GameObject* holder = t->Object()->boardObj.get();
    // The piece already stands at its destination (2,3) in the grid; the call only has to show it
    // travelling there from (2,0).
    b.onTileTeleport(t, 2, 0, 2, 3, D::Bot, D::Top);
    EXPECT_TRUE(t->Object()->isAnimating);
    float smallest = 1;
    float highest = -1e9f;
    // The whole effect has to fit in these 20 frames, a third of a second, since the checks after
    // the loop expect the piece at rest and at full size.
    for (int32_t i = 0; i < 20; ++i) {
        Step(1);
        smallest = std::min(smallest, holder->localScale().x);
        highest = std::max(highest, holder->localPosition().y);
    }
    const Vector2 from = b.GetCenterPositionFromCoordinates(2, 0);
    const Vector2 to = b.GetCenterPositionFromCoordinates(2, 3);
    EXPECT_LT(smallest, 0.3f);
    EXPECT_GE(highest, std::max(from.y, to.y) - 1);  // it left from the upper square
    EXPECT_FALSE(t->Object()->isAnimating);
    EXPECT_NEAR(holder->localPosition().x, to.x, 0.01f);
    EXPECT_NEAR(holder->localPosition().y, to.y, 0.01f);
    EXPECT_NEAR(holder->localScale().x, 1, 1e-4f);
}

TEST_F(PetBoardTest, AShuffleGathersThePiecesInTheMiddleThenSendsThemToTheirSquares) {
    Exposed& b = Pet(kPetRows, 10, 1, 5);
    WindowLog windows;
    std::vector<ShuffleItem> items;
    SquareBoard& sq = b.GetSquareBoard();
    // The two corner pieces trade places, as the board's own shuffle leaves them in the grid.
    BoardTilePtr a = b.GetMainTile(0, 0)->shared_from_this(), z = b.GetMainTile(4, 3)->shared_from_this();
    // The two local pointers share ownership of the pieces, so overwriting a square here cannot
    // free the piece that stood in it.
    b.SetMainTile(0, 0, z);
    b.SetMainTile(4, 3, a);
    // The pieces' own coordinates are changed along with the grid, because the final checks derive
    // each expected position from them.
    a->SetPosition(4, 3);
    z->SetPosition(0, 0);
    // Each item names the piece, the square it leaves and the square it goes to, in that order.
    items.emplace_back(a, sq.GetTile(0, 0), sq.GetTile(4, 3));
    items.emplace_back(z, sq.GetTile(4, 3), sq.GetTile(0, 0));
    b.onShuffleTiles(items);
    Step(1);
    EXPECT_TRUE(windows.Has("MatchText/Show/shuffling"));
    // The board has columns 0 to 4 and rows 0 to 3, so its middle is at column 2.0 and row 1.5,
    // between two squares.
    const Vector2 mid = b.GetCenterPositionFromCoordinatesFraction(2.0f, 1.5f);
    float nearest = 1e9f;
    for (int32_t i = 0; i < 150 && a->Object()->isAnimating; ++i) {
        const Vector3 p = a->Object()->boardObj->localPosition();
        nearest = std::min(nearest, std::hypot(p.x - mid.x, p.y - mid.y));
        // Neither piece may be released early: while the first is still moving, the second has to
        // be marked as moving too.
        EXPECT_TRUE(z->Object()->isAnimating);
        Step(1);
    }
    EXPECT_LT(nearest, 1.0f);
    EXPECT_FALSE(a->Object()->isAnimating);
    EXPECT_FALSE(z->Object()->isAnimating);
    for (const BoardTilePtr& t : {a, z}) {
        const Vector2 c = b.GetCenterPositionFromCoordinates(t->x, t->y);
        EXPECT_NEAR(t->Object()->boardObj->localPosition().x, c.x, 0.01f);
        EXPECT_NEAR(t->Object()->boardObj->localPosition().y, c.y, 0.01f);
    }
}

// Counts the flashes of one background cell.
class FlashCount : public BgHighlight {
  public:
    void ShowMatch() override { ++flashes; }
    int32_t flashes = 0;
};

TEST_F(PetBoardTest, BigGroupsFlashTheirCellsAndDisabledEffectsMakeNoSpecialPiece) {
    for (const bool disabled : {false, true}) {
        Exposed& b = Pet(kPetRows, 10, 1, 5);
        if (disabled) b.DisableEffects();
        std::vector<FlashCount*> cells;
        // The board's own highlights are replaced by counters, one per square and in index order,
        // so GetIndex finds the counter of a square.
        b.highlightTiles.clear();
        for (int32_t i = 0; i < b.Width() * b.Height(); ++i) {
            cells.push_back(GameObject::Create("Cell", root)->AddComponent<FlashCount>());
            b.highlightTiles.emplace_back(cells.back());
        }
        SquareBoard& sq = b.GetSquareBoard();
        // Builds a group from the first n squares of row 2 by hand, with no moved pieces. The type
        // is passed in, so the kinds on those squares need not match.
        auto group = [&](int32_t type, int32_t n) {
            std::vector<BoardTile*> tiles;
            std::vector<SquareTile*> squares;
            for (int32_t x = 0; x < n; ++x) {
                tiles.push_back(b.GetMainTile(x, 2));
                squares.push_back(sq.GetTile(x, 2));
                tiles.back()->Object()->isBeingDestroyed = true;  // as the matched pieces are when the group goes
            }
            return MatchedGroup(tiles, squares, type, {});
        };
        const int32_t before = b.score.Score();
        // A plain three is the baseline: it must flash nothing, so the flashes counted afterwards
        // come from the five alone.
        const MatchedGroup three = group(BoardConstants::GROUP_3, 3);
        b.onTilesMatched(three, three.groupTiles);
        for (FlashCount* c : cells) EXPECT_EQ(c->flashes, 0);
        const MatchedGroup five = group(BoardConstants::GROUP_5, 5);
        b.onTilesMatched(five, five.groupTiles);
        EXPECT_GT(b.score.Score(), before);
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(cells[static_cast<size_t>(b.GetIndex(x, 2))]->flashes, disabled ? 0 : 1) << x;
        // The square directly above the group stays dark; the flash is for the group's own
        // squares.
        EXPECT_EQ(cells[static_cast<size_t>(b.GetIndex(0, 1))]->flashes, 0);
        EXPECT_EQ(services->Played("match_gen_effect"), disabled ? 0 : 1);
        int32_t specials = 0;
        for (const BoardTilePtr& t : b.mainTiles)
            if (t && t->IsEffectStandalone()) ++specials;
        // Disabling effects removes the flash, the sound and the special piece, but the score must
        // still rise, as checked above.
        EXPECT_EQ(specials, disabled ? 0 : 1);
    }
}

TEST_F(PetBoardTest, BoostersAppearEveryHalfSecondThenPlayOpens) {
    Exposed& b = Pet(kPetRows, 10, 1, 9);
    b.Start({C::POWERUP_BOOSTER2, C::POWERUP_BOOSTER3});
    EXPECT_EQ(b.currentState, S::Init);
    EXPECT_EQ(b.powerupsUsed, 2);
    Step(145);  // 2.42 s
    EXPECT_EQ(b.currentState, S::Init);
    // Four pieces half a second apart appear by about 2.0 s and play opens half a second later.
    // Frame 145 (2.42 s) is just before that and frame 155 (2.58 s) just after.
    Step(10);
    EXPECT_EQ(b.currentState, S::Play);
    int32_t specials = 0;
    for (const BoardTilePtr& t : b.mainTiles)
        if (t && t->IsEffectStandalone()) ++specials;
    EXPECT_EQ(specials, 4);
    Step(120);  // the last appear burst is over
    EXPECT_TRUE(Effects("SpecialAppearEffect").empty());
    Pet(kPetRows, 10, 1, 9).Start({C::POWERUP_BOOSTER1});
    Step(31);
    EXPECT_EQ(Effects("SpecialAppearEffect").size(), 1u);  // a burst where the piece appears, for 1.5 s
    // Now 126 frames in, 2.1 s. The first burst ran from 0.5 to 2.0 s and is gone; the second,
    // from 1.0 to 2.5 s, is still showing.
    Step(95);
    EXPECT_EQ(Effects("SpecialAppearEffect").size(), 1u);  // the second one
    Step(80);
    EXPECT_TRUE(Effects("SpecialAppearEffect").empty());
    Pet(kPetRows, 10, 1, 9).Start({});
    // With no boosters there is nothing to wait for, so play is open without a single step.
    EXPECT_EQ(pet->currentState, S::Play);
}

TEST_F(PetBoardTest, DestroyDuringBoostersOrTheWinLeavesNothingRunning) {
    Pet(kPetRows, 10, 1, 9).Start({C::POWERUP_BOOSTER1, C::POWERUP_BOOSTER2});
    // Two thirds of a second: the first piece has appeared and the later ones are still waiting on
    // their timers.
    Step(40);
    driver->board = nullptr;
    pet.reset();  // the timers are still due
    Step(200);

    Exposed& b = Pet(kPetRows, 5, 1, 3);
    Slide(2, 1, 4, 1);
    // Stops at the moment the game is won, earlier than the level result, so the steps that follow
    // a win are still pending.
    ASSERT_TRUE(StepUntil([&] { return b.gameHasEnded; }, 600));
    driver->board = nullptr;
    pet.reset();  // banner, detonations and splash are still due
    Step(400);
    // The test has no value to compare: it passes if the 400 frames, nearly seven seconds, run
    // without a pending step touching the deleted board.
    SUCCEED();
}

}  // namespace
}  // namespace zb::test
