// The developer scene "levelend" pressed with the scripted pointer: a win shown over the real interface, its Next
// leading through the stand-in map to the next level's start window, and an out-of-moves window given up.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "level/InitScript.h"
#include "level/LevelFlow.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

class LevelFlowSceneTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        savedW_ = Platform::ScreenWidth();
        savedH_ = Platform::ScreenHeight();
        Platform::SetScreenSize(1080, 1920);
        GUIManager::Clear();
        GUIWindow::ClearWindowsOpen();
        WriteMaps({MakeMap(1, {MakeLevel(1, 3), MakeLevel(2, 4, 1)})});
        LevelFlow::RegisterDeveloperScene();
        InitScript::ResetStatics();
        InitScript::MAP_STARTED = true;  // the scene's map is there from the start
        SceneManager::LoadScene("levelend");
        scene.cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(60);
    }
    void TearDown() override {
        test::WindowScene::TearDown();
        InitScript::ResetStatics();
        Platform::SetScreenSize(savedW_, savedH_);
        GUIManager::Clear();
        GameTablesTest::TearDown();
    }
    void Tap(const char* name) {
        GameObject* g = GameObject::FindGlobal(name);
        ASSERT_NE(g, nullptr) << name;
        scene.Tap(*runner, g);
    }
    static bool Shown(const char* name) {
        GameObject* g = GameObject::FindGlobal(name);
        return g && g->GetComponent<GUIWindow>()->isShown;
    }

    test::WindowScene scene;

  private:
    int32_t savedW_ = 0, savedH_ = 0;
};

TEST_F(LevelFlowSceneTest, AWinLeadsThroughTheMapToTheNextLevelsStartWindow) {
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    Tap("WinThreeStars");
    Frames(2);
    EXPECT_TRUE(Shown("EndGameWindow"));
    Frames(60 * 4);  // the count-up, the stars and the buttons
    GameObject* end = GameObject::FindGlobal("EndGameWindow");
    scene.Tap(*runner, end->Find("WindowCont/Content/NextCont/Button"));
    Frames(60);
    EXPECT_FALSE(Shown("EndGameWindow"));
    EXPECT_TRUE(Shown("StartGameWindow"));
}

TEST_F(LevelFlowSceneTest, OutOfMovesGivenUpOpensTheSameLevelsStartWindow) {
    Tap("OutOfMoves");
    Frames(30);
    EXPECT_TRUE(Shown("OutOfMovesWindow"));
    scene.Tap(*runner, GameObject::FindGlobal("OutOfMovesWindow")->FindDeep("CloseButton"));
    Frames(60);
    EXPECT_FALSE(Shown("OutOfMovesWindow"));
    EXPECT_TRUE(Shown("StartGameWindow"));
}

}  // namespace
}  // namespace zb
