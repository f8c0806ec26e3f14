// The level flow in a real SDL2 window under Xvfb, with the mouse: a level chosen on the stand-in map opens its
// start window, a booster is ticked and "Play" takes a life and covers the screen with the transition.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "game/EndGameWindow.h"
#include "game/GameManager.h"
#include "game/LevelStartValues.h"
#include "game/MapManagerStandIn.h"
#include "game/MenuScene.h"
#include "game/OutOfMovesWindow.h"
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

// The end of a level with the mouse: a win's "Next" leads to the next level's start window over the map; out of
// moves, giving up leads to the same level's start window.
TEST_F(LevelFlowSdlTest, TheWindowsAtALevelsEndLeadBackToTheMapWithTheMouse) {
    // Level 5 not yet won: its win opens level 6.
    auto five = GameManager::Instance()->GetLevel(1, 5)->Copy(1);
    five->stars = 0;
    GameManager::Instance()->UpdateLevel(five);
    EndGameWindow::LevelDoneInfo info;
    info.mapId = 1;
    info.levelId = 5;
    info.tryNo = 1;
    info.stars = 3;
    info.score = 5200;
    info.crackers = 45;
    WindowEvent show(EndGameWindow::kName, "Show", 0.0f);
    show.obj = info;
    EventManager::Instance()->QueueEvent(std::move(show));
    Frames(60 * 4);  // the count-up, the stars and the buttons
    Shot("end.png");
    GameObject* end = root->Find("GUIWindowContainer/EndGameWindow");
    ClickWithMouse(end->Find("WindowCont/Content/NextCont/Button"));
    Frames(60);
    EXPECT_FALSE(end->GetComponent<GUIWindow>()->isShown);
    GameObject* start = root->Find("GUIWindowContainer/StartGameWindow");
    ASSERT_TRUE(start->GetComponent<GUIWindow>()->isShown);
    EXPECT_EQ(start->GetComponent<StartGameWindow>()->levelId, 6);
    ClickWithMouse(start->GetComponent<GUIWindow>()->closeButton->gameObject());
    Frames(60);

    EventManager::Instance()->QueueEvent(WindowEvent(OutOfMovesWindow::kName, "Show", true, 1, 6, Callback()));
    Frames(60);
    Shot("outofmoves.png");
    GameObject* out = root->Find("GUIWindowContainer/OutOfMovesWindow");
    ASSERT_TRUE(out->GetComponent<GUIWindow>()->isShown);
    ClickWithMouse(out->FindDeep("CloseButton"));
    Frames(60);
    EXPECT_FALSE(out->GetComponent<GUIWindow>()->isShown);
    ASSERT_TRUE(start->GetComponent<GUIWindow>()->isShown);
    EXPECT_EQ(start->GetComponent<StartGameWindow>()->levelId, 6);
    Shot("start_again.png");
}

}  // namespace
}  // namespace zb
