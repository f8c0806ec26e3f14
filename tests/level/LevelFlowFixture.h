// The fixture of the level-flow tests (start-up, the start window, the transition, the board interface, pause, out
// of moves, the end of a level, the stand-in map): the interface fixture of tests/gui/FlowFixture.h with the level
// flow's own statics (start-up's and the windows' hooks) reset around each test.
#pragma once

#include "level/EndGameWindow.h"
#include "level/InitScript.h"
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
};

// The windows at the end of a level, over the level flow's fixture.
class LevelEndTest : public LevelEndTestOn<LevelFlowTest> {};

}  // namespace zb::test
