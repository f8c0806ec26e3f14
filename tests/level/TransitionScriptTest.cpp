// The level transition frame by frame: the grid of pictures, the goal preview, the loading step 1.4 s after "Show",
// the board's "Call" early and late against the minimum show time, the pop-out and the board's "Start".
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "level/GameGoals.h"
#include "level/TransitionScript.h"
#include "platform/AudioMgr.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb {
namespace {

class TransitionScriptTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        auto level = MakeLevel(4, 1);
        level->goalType = 1;
        level->goalParams = std::make_shared<std::vector<RecordPtr<Constants::GoalParam>>>();
        level->goalParams->push_back(std::make_shared<Constants::GoalParam>(10, 2, 30));
        level->goalParams->push_back(std::make_shared<Constants::GoalParam>(40, 0, 12));
        LevelStartValues::LEVEL = level;
        SceneManager::SetLoadFrames(3);
    }
    void TearDown() override {
        LevelStartValues::Clear();
        GameUtils::SetGameActive(false);
        LevelFlowTest::TearDown();
    }
    // The scene "game" whose board reports itself built `callAfterFrames` frames after the scene is built.
    void RegisterBoardScene(int32_t callAfterFrames) {
        SceneManager::Register("game", [callAfterFrames] {
            GameObject* board = GameObject::Create("GameBoard");
            auto* fake = board->AddComponent<FakeBoard>();
            fake->framesLeft = callAfterFrames;
        });
    }
    class FakeBoard : public Component {
      public:
        int32_t framesLeft = 0;
        void Update() override {
            if (framesLeft-- == 0) EventManager::Instance()->QueueEvent(WindowEvent("Transition", "Call", 0.0f));
        }
    };
    int32_t Started() const { return bus->FrameOf("Board:Start(0)"); }
};

TEST_F(TransitionScriptTest, TheGridFillsTheScreenWithTheEditionsCellSize) {
    const std::pair<int32_t, size_t> editions[] = {{3, 9u * 16u}, {1, 8u * 13u}};
    for (const auto& [gameId, cells] : editions) {
        TransitionScript* t = TransitionScript::Build(gui, gameId);
        Frames(1);
        Send("Transition", "Show");
        EXPECT_EQ(t->transitionItems.size(), cells) << gameId;
        EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
        Seconds(0.6f);
        for (const auto& info : t->items) {
            const float s = info.obj->localScale().x;
            EXPECT_GE(s, 0.9f);
            EXPECT_LE(s, 1.1f);
        }
        // A second "Show" while shown adds nothing.
        Send("Transition", "Show");
        EXPECT_EQ(t->transitionItems.size(), cells);
        Send("Transition", "Hide");
        Send("Transition", "Hide");  // hidden: nothing
        EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
        Seconds(1.0f);
        EXPECT_EQ(t->gameObject()->Find("ItemsCont")->children().size(), 0u);  // released after the pop-out
        EXPECT_EQ(bus->Count("Board:Start(0)"), 1);
        DestroyImmediate(t->gameObject());
        bus->Clear();
        Frames(1);
    }
}

TEST_F(TransitionScriptTest, TheGoalPreviewShowsTheChosenLevelsGoals) {
    TransitionScript* t = TransitionScript::Build(gui, 3);
    Frames(1);
    EXPECT_EQ(t->goalsTitle->text(), "Collect the following:");
    Send("Transition", "Show");
    Frames(2);
    GameGoals* goals = t->transitionGoals.get();
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(t->gameObject()->Find("TransitionGoals/Plain"), nullptr);  // this edition keeps the reskin
    EXPECT_TRUE(goals->goals[0]->gameObject()->activeSelf());
    EXPECT_TRUE(goals->goals[1]->gameObject()->activeSelf());
    EXPECT_FALSE(goals->goals[2]->gameObject()->activeSelf());
    EXPECT_EQ(goals->goals[0]->amount->text(), "30");
    EXPECT_TRUE(bus->Heard("TransitionGoals:Show"));
    EXPECT_TRUE(GameUtils::GameActive());
}

struct CallCase {
    const char* name;
    int32_t callAfterFrames;  // after the scene is built
};

TEST_F(TransitionScriptTest, TheBoardStartsAfterItsCallTheMinimumShowTimeAndThePopOut) {
    for (const CallCase c : {CallCase{"early", 0}, CallCase{"late", 40}}) {
        SCOPED_TRACE(c.name);
        RegisterBoardScene(c.callAfterFrames);
        TransitionScript* t = TransitionScript::Build(gui, 3);
        Frames(1);
        const int32_t shown = Time::frameCount();
        Send("Transition", "Show");
        Seconds(1.3f);
        EXPECT_FALSE(bus->Heard("GameBoard:Destroy"));  // the cover is not yet complete
        EXPECT_EQ(SceneManager::GetSceneByName("game"), nullptr);
        Seconds(0.2f);
        const int32_t loading = bus->FrameOf("GameBoard:Destroy");
        EXPECT_NEAR(loading - shown, 84, 2);  // 1.4 s
        EXPECT_TRUE(bus->Heard("BlurCamera:Show"));
        EXPECT_TRUE(bus->Heard("MapManager:HideCamera"));
        EXPECT_TRUE(t->loadingLevel);
        Seconds(1.5f);
        ASSERT_NE(SceneManager::GetSceneByName("game"), nullptr);
        const int32_t called = bus->FrameOf("Transition:Call");
        const int32_t hidden = bus->FrameOf("Transition:Hide");
        ASSERT_GT(called, 0);
        ASSERT_GT(hidden, 0);
        // Shown loading for at least 0.1 s, and never hidden before the board is built.
        EXPECT_GE(hidden - loading, 6);
        EXPECT_GE(hidden, called);
        if (c.callAfterFrames > 10) {
            EXPECT_LE(hidden - called, 2);
        }
        EXPECT_TRUE(bus->Heard("TopBoardUI:Show"));
        EXPECT_TRUE(bus->Heard("MapTopBar:Hide"));
        // The board starts once the pictures have gone, 0.5 s after the hide.
        EXPECT_NEAR(Started() - hidden, 30, 2);
        EXPECT_EQ(bus->Count("Board:Start(0)"), 1);
        EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
        SceneManager::UnloadSceneAsync("game");
        DestroyImmediate(t->gameObject());
        bus->Clear();
        Frames(5);
    }
}

}  // namespace
}  // namespace zb
