// --level, headless: the level's board comes up started, on the interface's virtual screen, with its interface
// showing the level's moves; a level that runs out of moves, or is won, says so, and its window leads back to the same
// level's start window, whose Play brings a fresh board of that level.
#include <gtest/gtest.h>

#include "app/DirectLevel.h"
#include "board/CanMatchInfo.h"
#include "board/PetBoard.h"
#include "board/SquareTile.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "gui/GUIWindow.h"
#include "level/EndGameWindow.h"
#include "level/GameUI.h"
#include "level/OutOfMovesWindow.h"
#include "level/StartGameWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

class DirectLevelTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::SetScreenSize(1080, 1920);
        test::StartLevelServices();
    }
    void TearDown() override {
        EngineTest::TearDown();
        test::StopLevelServices();
    }

    static PetBoard* Board() { return test::LevelBoard(); }
    static bool Playing() { return test::LevelAtRest(); }
    static Vector2 ScreenOf(int32_t x, int32_t y) { return test::ScreenOfSquare(*Board(), x, y); }
    // The board's first suggested move, slid with the pointer.
    void SlideAHint() {
        const PetBoard* b = Board();
        std::optional<CanMatchInfo> info = b->Matcher()->CheckCanMatch(true, false);
        ASSERT_TRUE(info && !info->hints.empty());
        const HintInfo& h = info->hints.front();
        const Vector2 from = ScreenOf(h.moveFrom->X(), h.moveFrom->Y()), to = ScreenOf(h.moveTo->X(), h.moveTo->Y());
        const int32_t f = runner->frame();
        runner->Script({{ScriptedInput::Press, f + 1, 0, from},
                        {ScriptedInput::Move, f + 3, 0, to},
                        {ScriptedInput::Release, f + 6, 0, to}});
        Frames(8);
    }
    GameObject* Window(const char* name) const { return GameObject::FindGlobal(name); }
    bool Shown(const char* name) const {
        GameObject* w = Window(name);
        const GUIWindow* g = w ? w->GetComponent<GUIWindow>() : nullptr;
        return g && g->isShown;
    }
    void Open(int32_t map, int32_t level) {
        ASSERT_EQ(DirectLevel::Prepare(map, level), "");
        SceneManager::LoadScene(DirectLevel::kSceneName);
        ASSERT_TRUE(runner->RunUntil([&] { return Playing(); }, 600)) << "the level never opened for play";
    }
};

TEST_F(DirectLevelTest, ALevelTheTablesDoNotHoldIsRefused) {
    EXPECT_EQ(DirectLevel::Prepare(1, 9999), "--level 1:9999: the game's tables hold no such level");
    EXPECT_EQ(DirectLevel::Prepare(77, 1), "--level 77:1: the game's tables hold no such level");
}

TEST_F(DirectLevelTest, TheLevelOpensStartedOnTheVirtualScreenWithItsInterface) {
    Open(1, 1);
    PetBoard* b = Board();
    const int32_t moves = b->MovesLeft();
    EXPECT_GT(moves, 0);
    EXPECT_EQ(GameObject::FindGlobal("/GUI/BoardUI")->GetComponent<GameUI>()->movesLeft->text(), std::to_string(moves));
    // The whole board lies on the virtual screen, centred across it.
    const Vector2 first = ScreenOf(0, 0), last = ScreenOf(b->Width() - 1, b->Height() - 1);
    for (const Vector2 c : {first, last}) {
        EXPECT_GT(c.x, 0);
        EXPECT_LT(c.x, 1080);
        EXPECT_GT(c.y, 0);
        EXPECT_LT(c.y, 1920);
    }
    EXPECT_NEAR((first.x + last.x) / 2, 540, 2);
    EXPECT_EQ(GameUtils::ActiveGameId(), 1);
    // A slide through the pointer is a move.
    SlideAHint();
    EXPECT_EQ(b->MovesLeft(), moves - 1);
}

TEST_F(DirectLevelTest, OutOfMovesSaysSoAndLeadsToPlayingTheLevelAgain) {
    Open(1, 1);
    const int32_t moves = Board()->MovesLeft();
    Board()->movesLeft = 1;
    SlideAHint();
    ASSERT_TRUE(runner->RunUntil([&] { return Shown(OutOfMovesWindow::kName); }, 1200));
    EXPECT_EQ(Window(OutOfMovesWindow::kName)->GetComponent<OutOfMovesWindow>()->line1Text->text(), "No More Moves!");
    Window(OutOfMovesWindow::kName)->GetComponent<OutOfMovesWindow>()->Close();
    ASSERT_TRUE(runner->RunUntil([&] { return Shown("StartGameWindow"); }, 300));
    auto* start = Window("StartGameWindow")->GetComponent<StartGameWindow>();
    EXPECT_EQ(start->levelId, 1);
    start->Play();
    ASSERT_TRUE(runner->RunUntil([&] { return Playing() && Board()->MovesLeft() > 1; }, 1200))
        << "no fresh board after Play";
    EXPECT_EQ(Board()->MovesLeft(), moves);
    EXPECT_NEAR((ScreenOf(0, 0).x + ScreenOf(Board()->Width() - 1, 0).x) / 2, 540, 2);
}

TEST_F(DirectLevelTest, AWonLevelSaysSoAndOffersToPlayItAgain) {
    Open(1, 1);
    for (BoardGoals::GoalItem& g : Board()->goals.goals) g.left = 0;  // the next move completes the goals
    Board()->movesLeft = 1;  // and leaves no moves for the win's finale to spend
    SlideAHint();
    ASSERT_TRUE(runner->RunUntil([&] { return Shown(EndGameWindow::kName); }, 3000));
    auto* won = Window(EndGameWindow::kName)->GetComponent<EndGameWindow>();
    EXPECT_EQ(won->levelCompleteText->text(), "You Win!");
    ASSERT_TRUE(runner->RunUntil([&] { return won->levelDoneInfo.has_value(); }, 600));
    EXPECT_EQ(won->levelDoneInfo->levelId, 1);
    won->Replay();
    ASSERT_TRUE(runner->RunUntil([&] { return Shown("StartGameWindow"); }, 300));
    EXPECT_EQ(Window("StartGameWindow")->GetComponent<StartGameWindow>()->levelId, 1);
}

}  // namespace
}  // namespace zb
