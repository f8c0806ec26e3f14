// The tutorials on the real board of the scene "game": level 1 taught through the scripted pointer, a second try
// in the same run, the content check of a level's turns, the board's side of the tutorial commands and the video
// hand's drag.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/BoardMoveFarType.h"
#include "board/BoardTileObject.h"
#include "config/Level.h"
#include "config/LevelSet.h"
#include "config/TileObject.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/TextMesh.h"
#include "game/MobilePrefs.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/InGameOkDialog.h"
#include "gui/SlicedSpriteEdge.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "gui/VideoBoardHand.h"
#include "level/BoardInitializer.h"
#include "level/TutorialTurnCheck.h"
#include "tests/gui/TutorialFixture.h"
#include "tests/support/LevelScene.h"
#include "tests/support/PlainLevel.h"
#include "tiles/MatchableABehavior.h"

namespace zb::test {
namespace {

using C = Constants;
using S = GameBoard::GameState;

class TutorialBoardTest : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // The board's own tables as shipped; the player's (maps, power-ups, pets) stay the fixture's.
        CopyShippedTables(true);
        Constants::clearResourceTableCaches();
        RegisterBoardScene();
        CreateBoardCamera("BoardCamera");
        set = std::make_shared<C::LevelSet>();
        set->boardType = C::BOARD_TYPE_MOVE_FAR;
        set->effectsType = C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS;
        set->maxWidth = 8;
        set->maxHeight = 10;
        BoardMoveFarType::touches.clear();
    }
    void TearDown() override {
        BoardInitializer::LEVEL_SET.reset();
        BoardInitializer::LEVEL.reset();
        BoardMoveFarType::touches.clear();
        TutorialTest::TearDown();
    }

    // The level's board built, started and at rest; null when it was not built.
    PetBoard* Play(std::shared_ptr<C::Level> level, int32_t mapId = C::MAP_MAIN) {
        Playing(mapId, level->id);
        PetBoard* b = LoadLevelBoard(*runner, set, std::move(level));
        if (!b) return nullptr;
        Frames(2);
        EventManager::Instance()->QueueEvent(BoardEvent("Start", 0, 0));
        Rest(*b);
        return b;
    }
    void Rest(const PetBoard& b) {
        runner->RunUntil([&] { return b.AtRest(); }, 1200);
        Frames(3);
    }
    void Leave() {
        EventManager::Instance()->QueueEvent(BoardEvent("Destroy", 0, 0));
        Frames(3);
    }
    // A drag by the scripted pointer; whether the board took it as a move.
    bool Drag(PetBoard& b, TutorialPoint from, TutorialPoint to) {
        const int32_t moves = b.MovesLeft();
        SlideOnBoard(*runner, b, from, to);
        Frames(20);
        const bool taken = b.MovesLeft() != moves;
        Rest(b);
        return taken;
    }
    std::string BubbleText() const {
        TutorialBubble* bubble = cont->tutorialBubble.get();
        if (!bubble) return "";
        return bubble->buttonTextCont->activeSelf() ? bubble->bubbleTextButton->text()
                                                    : bubble->bubbleTextNormal->text();
    }
    static std::vector<TutorialPoint> Limit(const PetBoard& b) {
        std::vector<TutorialPoint> out;
        if (auto* m = dynamic_cast<BoardMoveFarType*>(b.Matcher()))
            for (SquareTile* s : m->matchLimit) out.push_back({s->X(), s->Y()});
        return out;
    }

    std::shared_ptr<C::LevelSet> set;
};

// ------------------------------------------------------------------------------------------------ level 1

TEST_F(TutorialBoardTest, LevelOneIsTaughtThroughThePointerAndTheNextStartOpensTheMap) {
    PetBoard* b = Play(LevelFromRows(1, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->effectsDisabled);
    EXPECT_TRUE(b->finalSplashDisabled);
    EXPECT_EQ(b->HINT_DELAY, 3);

    // Turn 1: the bubble, the hand, the lit pieces, and only the drag (2, 5) to (2, 3).
    EXPECT_EQ(BubbleText(), "Match three pieces of the same type by moving them in a straight line.");
    EXPECT_TRUE(b->tutorialHand);
    EXPECT_EQ(b->tutorialHighlightedTiles.size(), 3u);
    EXPECT_EQ(Limit(*b), (std::vector<TutorialPoint>{{2, 5}, {2, 3}}));
    EXPECT_FALSE(Drag(*b, {0, 4}, {2, 4}));  // a line, but not the one taught
    EXPECT_FALSE(Drag(*b, {2, 5}, {2, 1}));  // the right piece to the wrong square
    EXPECT_TRUE(Drag(*b, {2, 5}, {2, 3}));
    EXPECT_TRUE(Analytics("TutorialStep(1,1)"));
    EXPECT_TRUE(b->tutorialHighlightedTiles.size() == 3u);  // turn 2's

    // Turn 2: across the row.
    EXPECT_EQ(BubbleText(), "You can move pieces horizontally as well.");
    EXPECT_EQ(Limit(*b), (std::vector<TutorialPoint>{{0, 2}, {4, 2}}));
    EXPECT_TRUE(Drag(*b, {0, 2}, {4, 2}));

    // Turn 3: no move until the bubble's continue button; pressed twice, it counts once.
    EXPECT_EQ(BubbleText(), "Keep making matches to collect all the pieces.");
    EXPECT_FALSE(b->matchingEnabled);
    EXPECT_FALSE(b->tutorialHand);
    ASSERT_TRUE(cont->tutorialHighlight);
    EXPECT_EQ(cont->tutorialHighlight->gameObject()->parent(), cont->gameObject());  // on the screen
    Seconds(0.5f);
    bus->Clear();
    GameObject* button = cont->tutorialBubble->gameObject()->Find("ButtonTextCont/ContinueButton");
    Tap(button);
    Tap(button);
    EXPECT_EQ(bus->Count("Board:EnableMatching(0)"), 1);
    EXPECT_TRUE(b->matchingEnabled);
    EXPECT_TRUE(gm->IsTutorialDone(1));
    EXPECT_TRUE(Analytics("TutorialStep(1,3)"));
    Seconds(0.5f);
    EXPECT_FALSE(cont->tutorialBubble);
    EXPECT_FALSE(cont->tutorialHighlight);
    // Free play: any move the board offers is taken.
    std::optional<CanMatchInfo> free = b->Matcher()->CheckCanMatch(true, false);
    ASSERT_TRUE(free && !free->hints.empty());
    const HintInfo& h = free->hints.front();
    EXPECT_TRUE(Drag(*b, {h.moveFrom->X(), h.moveFrom->Y()}, {h.moveTo->X(), h.moveTo->Y()}));

    // The record is stored: the next start-up reads a player past level 1's tutorial, whom it sends to the map.
    Frames(2);
    MobilePrefs::ForgetInstance();
    gm->data.tutorialsDone.clear();  // what is in memory goes; the stored record comes back
    gm->Restore();
    EXPECT_TRUE(gm->IsTutorialDone(C::FIRST_LEVEL));
    Leave();
}

// A message that comes in the middle of the lesson (a save that failed, say) is read and closed with its button;
// the lesson goes on where it was.
TEST_F(TutorialBoardTest, AMessageDuringTheLessonClosesWithItsButtonAndTheLessonGoesOn) {
    PetBoard* b = Play(LevelFromRows(1, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    GUIUtils::NativeOKDialog("", "Your progress could not be saved: the disk is full");
    Seconds(0.5f);
    GameObject* dialog = GameObject::FindGlobal(InGameOkDialog::kName);
    ASSERT_NE(dialog, nullptr);
    auto* window = dialog->GetComponent<GUIWindow>();
    ASSERT_TRUE(window->isShown);
    Tap(Close(window));
    Seconds(0.5f);
    EXPECT_FALSE(window->isShown);
    EXPECT_EQ(BubbleText(), "Match three pieces of the same type by moving them in a straight line.");
    EXPECT_TRUE(Drag(*b, {2, 5}, {2, 3}));
    Leave();
}

TEST_F(TutorialBoardTest, ASecondTryInTheSameRunStartsAtTheFirstTurn) {
    PetBoard* b = Play(LevelFromRows(1, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Drag(*b, {2, 5}, {2, 3}));
    EXPECT_EQ(BubbleText(), "You can move pieces horizontally as well.");
    Leave();
    EXPECT_FALSE(cont->tutorialBubble);  // not left over the map

    b = Play(LevelFromRows(1, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(BubbleText(), "Match three pieces of the same type by moving them in a straight line.");
    EXPECT_EQ(Limit(*b), (std::vector<TutorialPoint>{{2, 5}, {2, 3}}));
    EXPECT_TRUE(Drag(*b, {2, 5}, {2, 3}));  // the fresh board takes the first turn's move
    Leave();
}

TEST_F(TutorialBoardTest, TheBoardHighlightIsCentredOnItsSquaresAndPaddedByATile) {
    PetBoard* b = Play(LevelFromRows(1, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(cont->tutorialHighlight);
    GameObject* h = cont->tutorialHighlight->gameObject();
    EXPECT_EQ(h->parent(), b->Conts().tutorialCont.get());
    const Vector2 centre = b->GetCenterPositionFromCoordinatesFraction(1, 4);
    EXPECT_NEAR(h->localPosition().x, centre.x, 0.01f);
    EXPECT_NEAR(h->localPosition().y, centre.y, 0.01f);
    const float tile = b->Settings().TILE_SIZE;
    EXPECT_NEAR(h->GetComponent<SlicedSpriteEdge>()->dimensions().x, 4.2f * tile, 0.01f);
    EXPECT_NEAR(h->GetComponent<SlicedSpriteEdge>()->dimensions().y, 4.2f * tile, 0.01f);
    Leave();
}

// ------------------------------------------------------------------------------------------------ content check

TEST_F(TutorialBoardTest, TheContentCheckPassesATurnTableThatFitsItsLevelAndFailsOneThatDoesNot) {
    TutorialTurnReport fits = CheckTutorialTurns(*runner, C::MAP_MAIN, LevelFromRows(1, kLevelOneRows), set);
    EXPECT_TRUE(fits.fits) << fits.Text();
    EXPECT_TRUE(gm->IsTutorialDone(1));

    // Row 3 holds no line for the first drag to complete.
    std::vector<std::string> rows = kLevelOneRows;
    rows[3] = "12332";
    gm->Init(GameData::Default());
    TutorialTurnReport noLine = CheckTutorialTurns(*runner, C::MAP_MAIN, LevelFromRows(1, rows), set);
    EXPECT_FALSE(noLine.fits);
    ASSERT_FALSE(noLine.problems.empty());
    EXPECT_EQ(noLine.problems[0], "turn 1: the drag (2, 5) to (2, 3) is not taken");
    EXPECT_FALSE(gm->IsTutorialDone(1));

    // A board too small for the turns.
    auto small = std::make_shared<C::Level>();
    FillPlainLevel(*small);
    small->id = 1;
    TutorialTurnReport tooSmall = CheckTutorialTurns(*runner, C::MAP_MAIN, small, set);
    EXPECT_FALSE(tooSmall.fits);
    ASSERT_FALSE(tooSmall.problems.empty());
    EXPECT_EQ(tooSmall.problems.back(), "turn 1: its move needs two squares of the board");

    // A level without a tutorial is no level to check.
    EXPECT_FALSE(CheckTutorialTurns(*runner, C::MAP_MAIN, LevelFromRows(7, kLevelOneRows), set).fits);
}

// ------------------------------------------------------------------------------------------------ board commands

TEST_F(TutorialBoardTest, ATurnOffTheBoardLimitsNothingAndTheBoardStaysPlayable) {
    Done(1);
    PetBoard* b = Play(LevelFromRows(40, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    const TutorialTurnSquares offBoard{{{2, 5}, {2, 9}}, {}, {{7, 7}}};
    b->SetTutorialTurn(offBoard);
    EXPECT_TRUE(Limit(*b).empty());
    EXPECT_FALSE(b->tutorialHand);
    EXPECT_TRUE(b->tutorialHighlightedTiles.empty());
    EXPECT_TRUE(Drag(*b, {0, 4}, {2, 4}));
    Leave();
}

TEST_F(TutorialBoardTest, ANewHandReplacesTheOldAndAPowerupSquareGetsAStandingHand) {
    PetBoard* b = Play(LevelFromRows(40, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    const TutorialTurnSquares first{{{2, 5}, {2, 3}}, {}, {}};
    b->SetTutorialTurn(first);
    Handle<BoardTutorialHand> old = b->tutorialHand;
    ASSERT_TRUE(old);
    b->SetTutorialPowerup(3, 1);
    Seconds(0.4f);
    EXPECT_FALSE(old);  // not left looping unreferenced
    ASSERT_TRUE(b->tutorialHand);
    const Vector2 c = b->GetCenterPositionFromCoordinates(3, 1);
    EXPECT_EQ(b->tutorialHand->gameObject()->localPosition(), Vector3(c.x, c.y, -1000));
    auto* m = dynamic_cast<BoardMoveFarType*>(b->Matcher());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->effectLimit, b->GetSquareBoard().GetTile(3, 1));
    Leave();
}

TEST_F(TutorialBoardTest, APearlIsSetOnThePieceOfItsSquare) {
    PetBoard* b = Play(LevelFromRows(40, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    EventManager::Instance()->QueueEvent(BoardEvent("SetPearlGenerate", 2, 2));
    EventManager::Instance()->QueueEvent(BoardEvent("SetPearlGenerate", 9, 9));  // no square: nothing
    Frames(2);
    auto* piece = dynamic_cast<MatchableABehavior*>(b->GetMainTile(2, 2)->Object()->Behavior());
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->generatePearl);
    Leave();
}

// ------------------------------------------------------------------------------------------------ video hand

class VideoHandTest : public TutorialBoardTest {
  protected:
    // The kinds on the board, row by row, when the move is taken.
    std::string Trace(const PetBoard& b) const {
        std::string out;
        for (int32_t y = 0; y < b.Height(); ++y)
            for (int32_t x = 0; x < b.Width(); ++x) {
                const BoardTile* t = b.GetMainTile(x, y);
                out += t ? static_cast<char>('0' + t->param) : '#';
            }
        return out;
    }
    VideoBoardHand* Video(PetBoard& b, std::vector<TutorialPoint> squares) {
        b.initVideoHand(squares);
        return dynamic_cast<VideoBoardHand*>(b.videoHand.get());
    }
};

TEST_F(VideoHandTest, TheHandsDragLeavesTheSameTraceAsThePointersAndNoTouchAfterwards) {
    PetBoard* b = Play(LevelFromRows(40, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    int32_t moves = b->MovesLeft();
    SlideOnBoard(*runner, *b, {2, 5}, {2, 3});
    ASSERT_TRUE(runner->RunUntil([&] { return b->MovesLeft() != moves; }, 30));
    const std::string byPointer = Trace(*b);
    Leave();

    b = Play(LevelFromRows(40, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    moves = b->MovesLeft();
    VideoBoardHand* hand = Video(*b, {{2, 5}, {2, 3}});
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(BoardMoveFarType::touches.empty());  // the finger is down at once
    EXPECT_NEAR(hand->PassTime(), 0.25f, 1e-6f);
    ASSERT_TRUE(runner->RunUntil([&] { return b->MovesLeft() != moves; }, 120));
    EXPECT_EQ(Trace(*b), byPointer);
    runner->RunUntil([&] { return !hand->IsShown(); }, 120);
    EXPECT_FALSE(hand->IsShown());
    EXPECT_TRUE(BoardMoveFarType::touches.empty());
    EXPECT_TRUE(b->videoHand);  // kept: the pass does not destroy it
    Leave();
}

TEST_F(VideoHandTest, RemovedOrDestroyedMidwayItLetsGoOfTheBoard) {
    PetBoard* b = Play(LevelFromRows(40, kLevelOneRows));
    ASSERT_NE(b, nullptr);
    const int32_t moves = b->MovesLeft();
    VideoBoardHand* hand = Video(*b, {{0, 4}, {2, 4}});
    Seconds(0.2f);
    ASSERT_FALSE(BoardMoveFarType::touches.empty());
    hand->Remove(true);
    EXPECT_TRUE(BoardMoveFarType::touches.empty());
    Seconds(1.0f);
    EXPECT_EQ(b->MovesLeft(), moves);  // let go on its first square: no move
    EXPECT_FALSE(b->videoHand);

    hand = Video(*b, {{0, 4}, {2, 4}});
    Seconds(0.2f);
    ASSERT_FALSE(BoardMoveFarType::touches.empty());
    Destroy(hand->gameObject());
    Frames(1);
    EXPECT_TRUE(BoardMoveFarType::touches.empty());

    // A single square: the hand stands there and feeds nothing.
    hand = Video(*b, {{1, 1}});
    Seconds(0.5f);
    EXPECT_TRUE(BoardMoveFarType::touches.empty());
    const Vector2 c = b->GetCenterPositionFromCoordinates(1, 1);
    EXPECT_EQ(hand->gameObject()->localPosition(), Vector3(c.x, c.y, -1000));
    Leave();
}

}  // namespace
}  // namespace zb::test
