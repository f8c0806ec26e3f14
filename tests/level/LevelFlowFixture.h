// The fixture of the level-flow tests (start-up, the start window, the transition, the board interface, pause, out
// of moves, the end of a level, the stand-in map): the interface fixture of tests/gui/FlowFixture.h with the level
// flow's own statics (start-up's and the windows' hooks) reset around each test.
#pragma once

#include "engine/scene/Destroy.h"
#include "level/EndGameWindow.h"
#include "level/InitScript.h"
#include "level/MenuScene.h"
#include "level/OutOfMovesWindow.h"
#include "meta/MapBars.h"
#include "meta/MapController.h"
#include "meta/MapManager.h"
#include "meta/MapScene.h"
#include "tests/gui/FlowFixture.h"

namespace zb::test {

class LevelFlowTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        InitScript::ResetStatics();
    }
    void TearDown() override {
        InitScript::ResetStatics();
        EndGameWindow::isAccessoriesTutorialActive = nullptr;
        OutOfMovesWindow::showGoals = nullptr;
        FlowTest::TearDown();
    }

    // A returning player past level 1 (two stars), on the scene "menu" (its own interface root, camera and tutorial
    // container) with the map loaded beside it, as start-up leaves them; the scene's interface root.
    GameObject* ReturningPlayerOnTheMap() {
        auto r = gm->GetLevel(1, 1);
        r->stars = 2;
        gm->UpdateLevel(r);
        DestroyImmediate(gui);
        DestroyImmediate(cam->gameObject());
        GameObject* root = MenuScene::Build();
        MapScene::Build(false);
        cam = scene.cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(2);
        return root;
    }

    // The map's controller and its bars, null while the map is not there.
    static MapController* MapView() {
        GameObject* g = GameObject::FindGlobal(MapManager::kControllerPath);
        return g ? g->GetComponent<MapController>() : nullptr;
    }
    static MapBars* Bars() {
        GameObject* g = GameObject::FindGlobal(MapBars::kName);
        return g ? g->GetComponent<MapBars>() : nullptr;
    }
    // Whether the map is drawn (its camera is off while a level covers it).
    static bool MapShown() {
        const MapController* c = MapView();
        return c && c->mapCamera && c->mapCamera->cam && c->mapCamera->cam->enabled();
    }
    // A tap through the scripted pointer where the map's camera shows the button of a level.
    void TapMapLevel(int32_t levelId) {
        Vector2 at;
        ASSERT_TRUE(MapScene::LevelScreenPoint(levelId, at)) << "level " << levelId << " is not on the map";
        const int32_t f = runner->frame();
        runner->Script({{ScriptedInput::Press, f, 0, at}, {ScriptedInput::Release, f + 1, 0, at}});
        Frames(3);
    }
};

// The windows at the end of a level, over the level flow's fixture.
class LevelEndTest : public LevelEndTestOn<LevelFlowTest> {};

}  // namespace zb::test
