// The board scene's entry: the scale and try it works out, and the scene "game" built with a level, driven by
// "BoardEvent" commands and left by "Destroy".
#include "level/BoardInitializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/Level.h"
#include "config/LevelSet.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "engine/scene/Scene.h"
#include "gui/GUIManager.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/PlainLevel.h"
#include "tiles/MatchEffectScript.h"

namespace zb::test {
namespace {

using C = Constants;
using S = GameBoard::GameState;

TEST(BoardInitializerMath, ScaleFitsTheLevelSetsLargestBoard) {
    EXPECT_NEAR(BoardInitializer::BoardScale(768, 1366, 9, 9, 110), 768.0f / 990.0f * 0.96f, 1e-5f);
    EXPECT_NEAR(BoardInitializer::BoardScale(1080, 1920, 8, 10, 110), (1080.0f / 880.0f) * 0.96f,
                1e-5f);                                                    // the width binds
    EXPECT_GT(BoardInitializer::BoardScale(1080, 1920, 0, 0, 110), 0.0f);  // a set without a size: no division by 0
}

TEST(BoardInitializerMath, CurrentTryFromTheFlowTheTargetAndTheHistory) {
    struct Case {
        int32_t flowTry, target;
        float history;
        int32_t expected;
    } cases[] = {
        {-1, 3, 2.0f, 3},  // not counted: the target itself
        {1, 1, -3.5f, 1},  // adjust -4 (halves to even), floored at 0, lifted to 1 on a one-try level
        {1, 3, -3.5f, 0},  // the same on a three-try level
        {2, 3, 2.5f, 4},   // 2.5 rounds to 2
        {2, 0, 9.0f, 2},   // no target: the flow's try
        {4, 3, 0.4f, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardInitializer::CurrentTry(c.flowTry, c.target, c.history), c.expected)
            << c.flowTry << " " << c.target << " " << c.history;
}

class BoardSceneTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        RegisterBoardScene();
        auto set = std::make_shared<C::LevelSet>();
        set->boardType = C::BOARD_TYPE_MOVE_FAR;
        set->effectsType = C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS;
        set->maxWidth = 8;
        set->maxHeight = 10;
        auto level = std::make_shared<C::Level>();
        FillPlainLevel(*level);
        BoardInitializer::LEVEL_SET = set;
        BoardInitializer::LEVEL = level;
        BoardInitializer::CURRENT_TRY = 1;
        BoardInitializer::BOOSTERS = {};
    }
    void TearDown() override {
        BoardInitializer::LEVEL_SET.reset();
        BoardInitializer::LEVEL.reset();
        BoardTest::TearDown();
    }
    BoardInitializer* Load() {
        auto load = SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
        for (int32_t i = 0; i < 200 && !load->isDone(); ++i) Frames(1);
        Frames(3);
        GameObject* holder = GameObject::FindGlobal("/Game/BoardInitializer");
        return holder ? holder->GetComponent<BoardInitializer>() : nullptr;
    }
    void Command(const std::string& action, int32_t param = 0) {
        EventManager::Instance()->QueueEvent(BoardEvent(action, param, 0));
        Frames(2);
    }
};

TEST_F(BoardSceneTest, TheSceneBuildsTheLevelBoardAndCarriesOutCommands) {
    BoardInitializer* init = Load();
    ASSERT_NE(init, nullptr);
    ASSERT_NE(init->gameBoard, nullptr);
    PetBoard& b = *init->gameBoard;
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.MovesLeft(), 12);
    EXPECT_EQ(b.currentState, S::Init);  // waits for "Start"
    ASSERT_EQ(b.goals.goals.size(), 1u);
    EXPECT_EQ(b.goals.goals[0].left, 10);
    ASSERT_NE(b.dd, nullptr);
    EXPECT_EQ(b.dd->targetTries, 2);
    EXPECT_EQ(b.dd->currentTry, 1);
    // Centred for the level's own size at the set's scale.
    GUIManager* gui = GUIManager::Instance();
    const float vw = gui ? gui->VirtualWidth() : 1080, vh = gui ? gui->VirtualHeight() : 1920;
    const float scale = BoardInitializer::BoardScale(vw, vh, 8, 10, 110);
    EXPECT_NEAR(init->boardCont->localPosition().x, (vw - 5 * 110 * scale) * 0.5f, 0.01f);
    EXPECT_NEAR(init->boardCont->localPosition().y, -(vh - 5 * 110 * scale) * 0.5f, 0.01f);

    Command("SetHintDelay", 3);
    EXPECT_EQ(b.HINT_DELAY, 3);
    Command("Start");
    EXPECT_EQ(b.currentState, S::Play);
    Command("Pause");
    EXPECT_EQ(b.currentState, S::Paused);
    Command("Resume");
    EXPECT_EQ(b.currentState, S::Play);
    Command("PlusXMoves", 3);
    EXPECT_EQ(b.MovesLeft(), 15);
    Command("DisableEffects");
    EXPECT_TRUE(b.effectsDisabled);
    // The praise texts have their listener in the scene, under the board's name for them.
    GameObject* text = GameObject::FindGlobal("/Game/BoardCont/MatchText");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetComponent<MatchTextScript>(), nullptr);

    Handle<GameObject> root(GameObject::FindGlobal("/Game"));
    Command("Destroy");
    Frames(2);
    EXPECT_FALSE(root);
}

TEST_F(BoardSceneTest, AnUnknownBoardTypeBuildsNoBoardButStillLeavesOnDestroy) {
    BoardInitializer::LEVEL_SET->boardType = C::BOARD_TYPE_CONNECT;
    BoardInitializer* init = Load();
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->gameBoard, nullptr);
    Command("Start");
    Handle<GameObject> root(GameObject::FindGlobal("/Game"));
    Command("Destroy");
    EXPECT_FALSE(root);
}

}  // namespace
}  // namespace zb::test
