// The fixture of the level-flow tests (start-up, the start window, the transition, the board interface, pause, out
// of moves, the end of a level, the stand-in map): the interface fixture of tests/gui/FlowFixture.h with the level
// flow's own statics (start-up's and the windows' hooks) reset around each test.
#pragma once

#include "engine/scene/Destroy.h"
#include "level/EndGameWindow.h"
#include "level/InitScript.h"
#include "level/MapManagerStandIn.h"
#include "level/MenuScene.h"
#include "level/OutOfMovesWindow.h"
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
        BuildMapStandIn(false);
        cam = scene.cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(2);
        return root;
    }
};

// The windows at the end of a level, over the level flow's fixture.
class LevelEndTest : public LevelEndTestOn<LevelFlowTest> {};

}  // namespace zb::test
