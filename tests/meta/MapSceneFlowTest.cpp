// The map scene as start-up leaves it (the scene "menu" and the map beside it), through the real input path: a tap
// on a level opens its start window, a drag scrolls, and after a won level the map shows its stars with the next
// level current; the map's camera goes off while a level covers it.
#include <gtest/gtest.h>

#include "core/BSplineAccess.h"
#include "core/EventManager.h"
#include "core/ValueUpdateEvent.h"
#include "engine/render/Camera.h"
#include "gui/GUIWindow.h"
#include "level/InitScript.h"
#include "level/MenuScene.h"
#include "level/StartGameWindow.h"
#include "meta/MapManager.h"
#include "tests/meta/MapFixture.h"

namespace zb {
namespace {

class MapSceneFlowTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 40; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(Constants::MAP_MAIN, levels)});
        AllTutorialsDone();
        for (int32_t id = 1; id <= 2; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
        DestroyImmediate(gui);
        DestroyImmediate(cam->gameObject());
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = scene.cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
        controller = GameObject::FindGlobal(MapManager::kControllerPath)->GetComponent<MapController>();
    }
    void TearDown() override {
        GameUtils::SetGameActive(false);
        MapTest::TearDown();
    }
    GameObject* Window(const char* name) { return root->Find(std::string("GUIWindowContainer/") + name); }
    GameObject* root = nullptr;
};

TEST_F(MapSceneFlowTest, TheMapOpensOnTheCurrentLevelAndATapStartsALevel) {
    EXPECT_TRUE(InitScript::MAP_STARTED);
    MapLevelInner* current = controller->levelController->Button(3);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->currentState, MapLevel::State::Current);
    EXPECT_EQ(controller->levelController->Button(2)->currentStars, 2);
    EXPECT_EQ(controller->levelController->Button(4)->currentState, MapLevel::State::Locked);
    // The camera looks at the lowest node it may reach, level 3 here.
    EXPECT_EQ(controller->mapCamera->Position(), controller->getAccessVal(controller->access->GetParamFromNodeId(2)));
    TapAt(ScreenOfLevel(2));
    Seconds(1.0f);
    auto* start = Window("StartGameWindow")->GetComponent<StartGameWindow>();
    EXPECT_TRUE(Window("StartGameWindow")->GetComponent<GUIWindow>()->isShown);
    EXPECT_EQ(start->levelId, 2);
    // A locked level opens nothing.
    Send("StartGameWindow", "Hide");
    Seconds(1.0f);
    TapAt(ScreenOfLevel(5));
    Seconds(1.0f);
    EXPECT_FALSE(Window("StartGameWindow")->GetComponent<GUIWindow>()->isShown);
}

TEST_F(MapSceneFlowTest, ADragScrollsTheMap) {
    const float before = controller->pos;
    Drag({540, 1500}, {540, 500}, 20);  // down the screen: forwards
    EXPECT_GT(controller->pos, before);
    Seconds(2.0f);
    EXPECT_FALSE(controller->inertialScrolling);
    // Buttons further up the path are made on the way.
    EXPECT_NE(controller->levelController->Button(controller->currentLevelId + 20), nullptr);
}

TEST_F(MapSceneFlowTest, AfterAWonLevelTheMapShowsItsStarsAndTheNextLevelCurrent) {
    // The level is played: the map's camera is off meanwhile.
    Send("MapManager", "HideCamera");
    EXPECT_FALSE(controller->mapCamera->cam->enabled());
    auto r = gm->GetLevel(1, 3);
    r->stars = 3;
    gm->UpdateLevel(r);
    Send("MapManager", "ShowCamera");
    EXPECT_TRUE(controller->mapCamera->cam->enabled());
    // What the end of a level sends the map: the update and the next level's unlock with its start window.
    EventManager::Instance()->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::MAP, true, 0, 0));
    EventManager::Instance()->QueueEvent(WindowEvent("MapManager", "UnlockLevel", 4, 1, 0, 0));
    Seconds(2.5f);
    EXPECT_EQ(controller->levelController->Button(3)->currentStars, 3);
    EXPECT_TRUE(controller->levelController->Button(3)->stars3Cont->activeSelf());
    MapLevelInner* next = controller->levelController->Button(4);
    EXPECT_EQ(next->currentState, MapLevel::State::Current);
    EXPECT_FALSE(next->isLocked);
    EXPECT_TRUE(next->currentCont->activeSelf());
    EXPECT_TRUE(Window("StartGameWindow")->GetComponent<GUIWindow>()->isShown);
    EXPECT_EQ(Window("StartGameWindow")->GetComponent<StartGameWindow>()->levelId, 4);
}

}  // namespace
}  // namespace zb
