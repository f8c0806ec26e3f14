// The level board: boosters, moves bought in any state, the end of a move (won, out of moves, no move left), the
// try count, a collect goal's flight to its icon, and delayed steps that must die with the board.
#include "board/PetBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardMoveFarType.h"
#include "board/factory/AutoPlayer.h"
#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/WindowEvent.h"
#include "engine/base/Random.h"
#include "tests/board/TestLevelBoard.h"

namespace zb::test {
namespace {

using C = Constants;
using S = GameBoard::GameState;

// Window commands the board sends, as "name/action[/category]".
class WindowLog : public IEventListener {
  public:
    WindowLog() { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const IEvent& evt) override {
        const auto& w = static_cast<const WindowEvent&>(evt);
        lines.push_back(w.name + "/" + w.action + (w.category.empty() ? "" : "/" + w.category));
        if (w.name == "OutOfMovesWindow") outOfMovesParams = {w.param, w.param2};
    }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;
    std::pair<int32_t, int32_t> outOfMovesParams;
};

class CountingServices : public LevelServices {
  public:
    int32_t ActiveMapId() const override { return 3; }
    int32_t ActiveLevelId() const override { return 14; }
    void CountTry(int32_t map, int32_t level) override { tries.emplace_back(map, level); }
    void ReturnToMapWithLevel(int32_t, int32_t) override { ++returns; }
    void FillLevelDone(LevelDoneData& d) override { d.stars = 2; }
    std::vector<std::pair<int32_t, int32_t>> tries;
    int32_t returns = 0;
};

// The board's interface with one goal icon.
class FakeUI : public BoardUIInterface {
  public:
    void Init(const BoardGoals&, BoardTileInitializer*, const std::vector<int32_t>&) override { ++inits; }
    void SetMoves(int32_t m) override { moves = m; }
    void SetScore(int32_t s) override { score = s; }
    void SetGoalValue(const BoardGoals::GoalItem& g) override { lastLeft = g.left; }
    GameObject* GetGoalPosition(int32_t, int32_t) override { return icon; }
    void DeactivatePowerup() override {}
    void DecrementPowerup() override {}
    GameObject* icon = nullptr;
    int32_t inits = 0, moves = -1, score = -1, lastLeft = -1;
};

class Exposed : public PetBoard {
  public:
    using PetBoard::onMatchFinished;
    using PetBoard::onNoMoreMoves;
};

class PetBoardTest : public MoveBoardTest {
  protected:
    void TearDown() override {
        if (driver) driver->board = nullptr;
        pet.reset();
        MoveBoardTest::TearDown();
    }

    // A level board from rows, with `moves` moves and a collect goal for `left` pieces of `kind`.
    Exposed& Pet(const std::vector<std::string>& rows, int32_t moves, int32_t kind, int32_t left,
                 std::vector<int32_t> kinds = {1, 2, 3, 4, 5}) {
        pet = std::make_unique<Exposed>();
        BoardGoals g;
        g.type = C::GOAL_COLLECT;
        BoardGoals::GoalItem item;
        item.id = C::TILE_OBJECT_MATCHABLE;
        item.type = kind;
        item.left = item.max = left;
        g.goals.push_back(item);
        services = std::make_shared<CountingServices>();
        pet->SetHelpers(g, std::make_unique<DynamicDifficulty>(pet.get(), 1, 1, false),
                        C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, services);
        Install(*pet, std::make_unique<BoardMoveFarType>(), rows, std::move(kinds), true);
        pet->movesLeft = pet->numMovesTotal = moves;
        return *pet;
    }
    bool StepUntil(const std::function<bool()>& done, int32_t maxFrames = 1200) {
        for (int32_t i = 0; i < maxFrames && !done(); ++i) Step(1);
        return done();
    }

    std::unique_ptr<Exposed> pet;
    std::shared_ptr<CountingServices> services;
};

// Row 1 holds 1 1 2 1: sliding the 2 out to the right lines up three 1s.
const std::vector<std::string> kRows = {"34534", "11213", "45345", "53453"};

TEST_F(PetBoardTest, TheWinningLastMoveIsCreditedAndEndsTheLevel) {
    WindowLog windows;
    Exposed& b = Pet(kRows, 1, 1, 3);
    Slide(2, 1, 4, 1);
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
    Exposed& b = Pet(kRows, 5, 1, 1);
    b.goals.goals[0].left = 0;
    b.onNoMoreMoves();
    EXPECT_TRUE(b.gameHasEnded);
    ASSERT_TRUE(StepUntil([&] { return b.levelDone.has_value(); }, 600));
    Step(2);
    EXPECT_FALSE(windows.Has("MatchText/Show/nomoves"));
    EXPECT_EQ(services->returns, 0);
}

TEST_F(PetBoardTest, NoMoveLeftWithGoalsOpenGoesBackToTheMap) {
    WindowLog windows;
    Exposed& b = Pet(kRows, 5, 1, 9);
    b.onNoMoreMoves();
    EXPECT_EQ(b.currentState, S::Done);
    Step(2);
    EXPECT_TRUE(windows.Has("MatchText/Show/nomoves"));
    EXPECT_TRUE(StepUntil([&] { return services->returns == 1; }, 200));
    EXPECT_TRUE(services->tries.empty());  // fewer than half the moves used
}

TEST_F(PetBoardTest, OutOfMovesAsksTheWindowAndResumesOnAddedMoves) {
    WindowLog windows;
    Exposed& b = Pet(kRows, 1, 1, 9);
    Slide(2, 1, 4, 1);
    ASSERT_TRUE(StepUntil([&] { return b.currentState == S::Done; }, 600));
    Step(2);
    EXPECT_TRUE(windows.Has("OutOfMovesWindow/Show"));
    EXPECT_EQ(windows.outOfMovesParams, (std::pair<int32_t, int32_t>{3, 14}));
    EXPECT_FALSE(b.gameHasEnded);
    EXPECT_EQ(services->tries.size(), 1u);  // one move of one: more than half used

    // A pause in Done resumes into Done: the player cannot move with no moves left.
    EXPECT_TRUE(b.Pause());
    EXPECT_TRUE(b.Resume());
    EXPECT_EQ(b.currentState, S::Done);

    b.AddMoves(5);
    EXPECT_EQ(b.currentState, S::Play);
    EXPECT_EQ(b.movesLeft, 5);
    EXPECT_EQ(b.powerupsUsed, 1);
}

TEST_F(PetBoardTest, AddedMovesDoNotCutAMoveOrTheWinShort) {
    Exposed& b = Pet(kRows, 3, 1, 9);
    for (S s : {S::Shuffle, S::Nop, S::Animate, S::Init}) {
        b.currentState = s;
        b.AddMoves(2);
        EXPECT_EQ(b.currentState, s);
    }
    EXPECT_EQ(b.movesLeft, 11);
    b.currentState = S::Done;
    b.gameHasEnded = true;  // Done after the end window: stays there
    b.AddMoves(1);
    EXPECT_EQ(b.currentState, S::Done);
}

TEST_F(PetBoardTest, TutorialDataIsTheSquaresCentreAndAPaddedSize) {
    conts.tutorialCont = GameObject::Create("Tutorial", root);
    Exposed& b = Pet(kRows, 5, 1, 9);
    GameObject* got = nullptr;
    Vector2 point, size;
    b.GetBoardTutorialData(1.5f, 2, 2, 1, [&](GameObject* o, Vector2 p, Vector2 s) {
        got = o;
        point = p;
        size = s;
    });
    const Vector2 c = b.GetCenterPositionFromCoordinatesFraction(1.5f, 2);
    EXPECT_EQ(got, conts.tutorialCont.get());
    EXPECT_FLOAT_EQ(point.x, c.x);
    EXPECT_FLOAT_EQ(point.y, -c.y);
    EXPECT_FLOAT_EQ(size.x, 3.2f * 110);
    EXPECT_FLOAT_EQ(size.y, 2.2f * 110);
}

TEST_F(PetBoardTest, TheTryCountsOncePastHalfTheMoves) {
    Exposed& b = Pet(kRows, 20, 1, 9);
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
    GameObject* boardUi = GameObject::Create("BoardUI", gui);
    FakeUI* ui = boardUi->AddComponent<FakeUI>();
    ui->icon = GameObject::Create("Icon", gui);
    Exposed& b = Pet(kRows, 10, 1, 5);
    EXPECT_EQ(ui->inits, 1);
    EXPECT_EQ(ui->moves, 40);  // the fixture's level opens with 40; the test then gives it 10
    Slide(2, 1, 4, 1);
    ASSERT_TRUE(StepUntil([&] { return b.collectingAnimations > 0; }, 300));
    EXPECT_EQ(b.goals.goals[0].left, 5);  // in flight: not counted yet
    EXPECT_NE(b.currentState, S::Play);   // and the move is not over
    ASSERT_TRUE(StepUntil([&] { return b.collectingAnimations == 0 && b.currentState == S::Play; }, 600));
    EXPECT_LE(b.goals.goals[0].left, 2);
    EXPECT_EQ(ui->lastLeft, b.goals.goals[0].left);
    EXPECT_EQ(ui->moves, 9);
}

TEST_F(PetBoardTest, BoostersAppearEveryHalfSecondThenPlayOpens) {
    Exposed& b = Pet(kRows, 10, 1, 9);
    b.Start({C::POWERUP_BOOSTER2, C::POWERUP_BOOSTER3});
    EXPECT_EQ(b.currentState, S::Init);
    EXPECT_EQ(b.powerupsUsed, 2);
    Step(145);  // 2.42 s
    EXPECT_EQ(b.currentState, S::Init);
    Step(10);
    EXPECT_EQ(b.currentState, S::Play);
    int32_t specials = 0;
    for (const BoardTilePtr& t : b.mainTiles)
        if (t && t->IsEffectStandalone()) ++specials;
    EXPECT_EQ(specials, 4);
    Pet(kRows, 10, 1, 9).Start({});
    EXPECT_EQ(pet->currentState, S::Play);
}

TEST_F(PetBoardTest, DestroyDuringBoostersOrTheWinLeavesNothingRunning) {
    Pet(kRows, 10, 1, 9).Start({C::POWERUP_BOOSTER1, C::POWERUP_BOOSTER2});
    Step(40);
    driver->board = nullptr;
    pet.reset();  // the timers are still due
    Step(200);

    Exposed& b = Pet(kRows, 5, 1, 3);
    Slide(2, 1, 4, 1);
    ASSERT_TRUE(StepUntil([&] { return b.gameHasEnded; }, 600));
    driver->board = nullptr;
    pet.reset();  // banner, detonations and splash are still due
    Step(400);
    SUCCEED();
}

// Seeded playouts of the automatic player: the level board's seed and the player's own.
class AutoPlayTest : public PetBoardTest {
  protected:
    AutoPlayResult PlayOnce(uint32_t boardSeed, int32_t playerSeed, int32_t moves, int32_t left) {
        conts.boardCont->SetActive(true);  // a won game before hid it
        Random::InitState(boardSeed);
        Exposed& b = Pet(kRows, moves, 1, left);
        AutoPlayer player(*runner, cam, playerSeed);
        return player.Play(b, 60 * 120);
    }
};

TEST_F(AutoPlayTest, TheSameSeedsGiveTheSameGame) {
    const AutoPlayResult a = PlayOnce(5, 9, 8, 12);
    const AutoPlayResult b = PlayOnce(5, 9, 8, 12);
    EXPECT_TRUE(a.ended);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.Line(), b.Line());
    EXPECT_GT(a.movesUsed, 0);
}

TEST_F(AutoPlayTest, WinsAnEasyLevelAndLosesAHardOne) {
    const AutoPlayResult easy = PlayOnce(3, 1, 15, 3);
    EXPECT_TRUE(easy.won) << easy.Line();
    EXPECT_GE(easy.stars, 1);
    EXPECT_GT(easy.score, 0);
    const AutoPlayResult hard = PlayOnce(3, 1, 3, 200);
    EXPECT_TRUE(hard.ended);
    EXPECT_FALSE(hard.won) << hard.Line();
    EXPECT_EQ(hard.movesUsed, 3);
}

}  // namespace
}  // namespace zb::test
