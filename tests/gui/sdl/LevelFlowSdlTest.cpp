// The level flow in a real SDL2 window under Xvfb, with the mouse: a level chosen on the stand-in map opens its
// start window, a booster is ticked and "Play" takes a life and covers the screen with the transition.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameManager.h"
#include "game/LevelStartValues.h"
#include "game/MapManagerStandIn.h"
#include "game/MenuScene.h"
#include "game/StartGameWindow.h"
#include "game/TransitionScript.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "tests/sdl/SdlTestWindow.h"

namespace zb {
namespace {

class LevelFlowSdlTest : public test::SdlTestWindow<270, 480> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Prefs::OpenInMemory();
        GUIManager::Clear();
        GUIWindow::ClearWindowsOpen();
        GameManager* gm = GameManager::Instance();
        gm->Init(GameData::Default());
        // Five levels done: the first booster is open.
        for (int32_t id = 1; id <= 5; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
        root = MenuScene::Build();
        BuildMapStandIn(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
    }
    void TearDown() override {
        LevelStartValues::Clear();
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
    void ClickWithMouse(const GameObject* g) { SdlTestWindow::ClickWithMouse(cam, g); }
    void Shot(const char* name) {
        backend->RequestScreenshot();
        Frames(1);
        if (const char* dir = std::getenv("ZB_SHOTS")) backend->lastScreenshot().SavePng(std::string(dir) + "/" + name);
    }
    GameObject* root = nullptr;
    Camera* cam = nullptr;
};

TEST_F(LevelFlowSdlTest, ALevelIsChosenOnTheMapAndStartedWithABooster) {
    Shot("map.png");
    ClickWithMouse(GameObject::FindGlobal("MapManager")->GetComponent<MapManagerStandIn>()->levelsCont->Find("Level6"));
    Frames(60);
    GameObject* window = root->Find("GUIWindowContainer/StartGameWindow");
    ASSERT_TRUE(window->GetComponent<GUIWindow>()->isShown);
    ClickWithMouse(window->Find("WindowCont/Booster1"));
    EXPECT_TRUE(window->GetComponent<StartGameWindow>()->powerups[0]->isChecked);
    Shot("start.png");
    ClickWithMouse(window->Find("WindowCont/PlayButton"));
    Frames(40);
    Shot("transition.png");
    EXPECT_EQ(GameManager::Instance()->Lives(), 4);
    EXPECT_EQ(LevelStartValues::BOOSTERS, std::vector<int32_t>{1});
    EXPECT_TRUE(root->Find("Transition")->GetComponent<TransitionScript>()->isShown);
}

}  // namespace
}  // namespace zb
