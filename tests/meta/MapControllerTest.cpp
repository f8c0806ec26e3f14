// The scrolling map: the path's control points, taps and drags through the real pointer, flings, coasting, the
// lowest node, the speed-up, taps on levels and pets, and the states in which the pointer is not read.
#include <gtest/gtest.h>

#include <cmath>

#include "core/BSplineAccess.h"
#include "engine/ui/UIItem.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "tests/meta/MapFixture.h"

namespace zb {
namespace {

using test::MapTest;

class MapControllerTest : public MapTest {
  protected:
    void TearDown() override {
        GameUtils::SetGameActive(false);
        GUIWindow::ClearWindowsOpen();
        MapTest::TearDown();
    }
};

TEST_F(MapControllerTest, ControlPointsKeepOnlyTheBendsOfFiveDegreesOrMore) {
    const float r5 = 5.0f * Mathf::Deg2Rad, r4 = 4.9f * Mathf::Deg2Rad;
    const Vector3 a{0, 0, 0}, b{0, 0, -2};
    struct Case {
        const char* what;
        std::vector<Vector3> nodes;
        size_t points;
    };
    const Case cases[] = {
        {"a straight row", {{0, 0, 0}, {0, 0, -2}, {0, 0, -4}, {0, 0, -6}, {0, 0, -8}}, 2},
        {"a bend of exactly 5 degrees", {a, b, b + Vector3{2 * std::sin(r5), 0, -2 * std::cos(r5)}}, 5},
        {"a bend just under 5 degrees", {a, b, b + Vector3{2 * std::sin(r4), 0, -2 * std::cos(r4)}}, 2},
        {"a right angle", {a, b, b + Vector3{2, 0, 0}}, 5},
        {"one node", {a}, 1},
    };
    for (const Case& c : cases) {
        const auto smooth = MapController::SmoothNodes(c.nodes);
        EXPECT_EQ(smooth.size(), c.points) << c.what;
        EXPECT_EQ(smooth.front(), c.nodes.front()) << c.what;
        EXPECT_EQ(smooth.back(), c.nodes.back()) << c.what;
    }
    // The bend's three points: a quarter of the way in, the node, a quarter of the way out.
    const Vector3 c3 = b + Vector3{2, 0, 0};
    const auto smooth = MapController::SmoothNodes({a, b, c3});
    EXPECT_EQ(smooth[1], b - (b - a) / 4.0f);
    EXPECT_EQ(smooth[2], b);
    EXPECT_EQ(smooth[3], b + (c3 - b) / 4.0f);
}

TEST_F(MapControllerTest, NodeParametersRiseByArcLengthFromZeroToOne) {
    BuildWorld(Row(10));
    const auto& access = *controller->access;
    EXPECT_FLOAT_EQ(access.GetParamFromNodeId(0), 0.0f);
    EXPECT_FLOAT_EQ(access.GetParamFromNodeId(9), 1.0f);
    // Evenly spaced nodes on a straight row: evenly spaced parameters.
    for (int32_t i = 1; i < 9; ++i) EXPECT_NEAR(access.GetParamFromNodeId(i), i / 9.0f, 2e-3f) << i;
}

TEST_F(MapControllerTest, ATapOnALevelSelectsItAndADragDoesNot) {
    BuildWorld(Row(30));
    controller->MoveToLevel(5, false, false);
    Frames(1);
    TapAt(ScreenOfLevel(5));
    EXPECT_EQ(recorder->taps, std::vector<std::string>{"level 5"});
    // Pressed on a level and moved more than a fiftieth of the virtual height (38.4) before the release: a drag.
    const Vector2 at = ScreenOfLevel(6);
    Drag(at, at + Vector2{0, 60}, 6);
    EXPECT_EQ(recorder->taps.size(), 1u);
    // A small wobble is still a tap.
    const Vector2 at7 = ScreenOfLevel(7);
    Drag(at7, at7 + Vector2{0, 20}, 2);
    EXPECT_EQ(recorder->taps.back(), "level 7");
}

TEST_F(MapControllerTest, APressOverTheInterfaceStartsNoDragAndSelectsNothing) {
    BuildWorld(Row(30));
    controller->MoveToLevel(10, false, false);
    Frames(1);
    const Vector2 at = ScreenOfLevel(10);
    // An interface button right over the level.
    UIItem* button = GUIBuilder::Button("Over", "Over", scene.gui, {0, 0, 0}, {400, 400}, nullptr, "");
    const Vector3 world = cam->ScreenToWorldPoint({at.x, at.y, 1000});
    button->gameObject()->setPosition({world.x, world.y, 0});
    Frames(1);
    const float before = controller->pos;
    TapAt(at);
    EXPECT_TRUE(recorder->taps.empty());
    // Within the button all the way: every frame of the press refuses the drag.
    Drag(at, at + Vector2{0, -150}, 10);
    EXPECT_EQ(controller->pos, before);
    EXPECT_FALSE(controller->inertialScrolling);
}

TEST_F(MapControllerTest, AFingerMovingUpTheScreenMovesTowardsTheStart) {
    BuildWorld(Row(40));
    controller->MoveToLevel(20, false, false);
    controller->SetLevel(20, MapLevel::State::Current, 0, false);
    Frames(1);
    const float start = controller->pos;
    const Vector2 from{540, 600};
    // 200 pixels up over 10 frames: 200 x 30 / 1920 path units, slowly enough that no coast follows.
    runner->Script({{ScriptedInput::Press, runner->frame(), 0, from}});
    for (int32_t i = 1; i <= 10; ++i)
        runner->Script({{ScriptedInput::Move, runner->frame() + i * 3, 0, from + Vector2{0, 20.0f * i}}});
    Frames(40);
    const float moved = (start - controller->pos) * controller->access->sumDistance;
    EXPECT_NEAR(moved, 200.0f * 30.0f / 1920.0f, 1e-3f);
    // The camera follows the path point of the new position.
    EXPECT_EQ(controller->mapCamera->Position(), controller->getAccessVal(controller->pos));
}

TEST_F(MapControllerTest, AFlingCoastsWithTheMeanOfTheLastFourSamples) {
    struct Case {
        const char* what;
        std::vector<ScrollPositions> samples;
        float mean;
    };
    const Case cases[] = {
        {"three samples: all of them", {{1, 0.5f}, {2, 0.5f}, {3, 0.5f}}, 4.0f},
        {"six samples: the last four", {{100, 1}, {100, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, 2.5f},
        {"a sample of no time is left out", {{1, 1}, {5, 0}}, 1.0f},
        {"none", {}, 0.0f},
    };
    for (const Case& c : cases) {
        auto samples = c.samples;
        EXPECT_FLOAT_EQ(MeanScrollSpeed(samples), c.mean) << c.what;
        EXPECT_LE(samples.size(), 4u) << c.what;
    }
}

TEST_F(MapControllerTest, ASpeedEqualToTheThresholdStartsNoCoast) {
    BuildWorld(Row(30));
    controller->MoveToLevel(10, false, false);
    ASSERT_EQ(controller->scrollingThreshold, 3.0f);       // 1920 / 500 in whole numbers
    ASSERT_EQ(controller->scrollingDeceleration, 480.0f);  // 1920 / 4
    for (float diff : {1.5f, 1.5001f, -1.5f, -1.5001f}) {
        controller->inertialScrolling = false;
        controller->pointerWasDown = true;
        controller->pointerInitialPos = {0, 0};
        controller->pointerLastPos = {0, 900};  // no tap
        controller->scrollPositions = {{diff, 0.5f}};
        Frames(1);
        EXPECT_EQ(controller->inertialScrolling, std::fabs(diff) > 1.5f) << diff;
        EXPECT_FALSE(controller->pointerWasDown);
    }
}

TEST_F(MapControllerTest, ACoastSlowsByAQuarterScreenPerSecondAndStopsAtExactlyZero) {
    BuildWorld(Row(60));
    for (float v : {40.0f, -40.0f}) {
        controller->MoveToLevel(30, false, false);
        controller->inertialScrolling = true;
        controller->scrollingVelocity = v;
        const float start = controller->pos;
        float previous = v;
        int32_t steps = 0;
        while (controller->inertialScrolling && steps < 100) {
            Frames(1);
            ++steps;
            // Towards zero, never past it.
            EXPECT_LE(std::fabs(controller->scrollingVelocity), std::fabs(previous));
            EXPECT_GE(controller->scrollingVelocity * v, 0.0f);
            previous = controller->scrollingVelocity;
        }
        EXPECT_FALSE(controller->inertialScrolling);
        EXPECT_EQ(controller->scrollingVelocity, 0.0f);
        EXPECT_EQ(controller->pos > start, v > 0) << v;
    }
}

TEST_F(MapControllerTest, TheCameraNeverGoesBelowTheLowestNode) {
    BuildWorld(Row(30, 3));
    const float lowest = controller->access->GetParamFromNodeId(3);
    EXPECT_EQ(controller->minAccessVal, lowest);
    // A drag of a whole screen up, from level 5.
    controller->MoveToLevel(5, false, false);
    Frames(1);
    Drag({540, 200}, {540, 1800}, 30);
    EXPECT_EQ(controller->pos, lowest);
    // A coast towards the start.
    controller->MoveToLevel(6, false, false);
    controller->inertialScrolling = true;
    controller->scrollingVelocity = -400.0f;  // far more than the way back
    Frames(60);
    EXPECT_EQ(controller->pos, lowest);
    // A glide to level 1 ends at the lowest node's point.
    controller->MoveToLevel(1, true, false);
    Frames(40);
    EXPECT_EQ(controller->mapCamera->Position(), controller->access->GetPoint(lowest));
}

TEST_F(MapControllerTest, ScrollingFarFromTheCurrentLevelSpeedsUpUpToTwice) {
    BuildWorld(Row(60));
    controller->selectedNode = 0;
    struct Case {
        int32_t node;  // the first node ahead of the position
        float factor;
    };
    const Case cases[] = {{1, 1.0f},  {4, 1.0f}, {5, 1.0f}, {12, 1.0f + 7.0f / 15.0f}, {19, 1.0f + 14.0f / 15.0f},
                          {20, 2.0f}, {45, 2.0f}};
    for (const Case& c : cases) {
        // Just behind the node: the first node whose parameter is greater is that node.
        controller->pos =
            (controller->access->GetParamFromNodeId(c.node - 1) + controller->access->GetParamFromNodeId(c.node)) /
            2.0f;
        EXPECT_FLOAT_EQ(controller->getSpeedupCoef(), c.factor) << c.node;
    }
    // The distance counts either way.
    controller->selectedNode = 40;
    controller->pos = controller->access->GetParamFromNodeId(19) + 1e-4f;
    EXPECT_FLOAT_EQ(controller->getSpeedupCoef(), 2.0f);
}

TEST_F(MapControllerTest, ATapNearALevelAndAPetSelectsTheLevelUnlessLevelsArePrevented) {
    MapLayout layout = Row(20);
    // The pet 2 units beside level 4: within its 2.5 of a tap 0.5 from the level.
    layout.pets.push_back({7, 4, {2.0f, 0, -2.4f * 3}, {}});
    BuildWorld(layout);
    ASSERT_NE(controller->Pet(7), nullptr);
    controller->MoveToLevel(4, false, false);
    Frames(1);
    const Vector2 near = ScreenOfWorld({0.5f, 0, -2.4f * 3});
    TapAt(near);
    controller->SetIsPreventLevels(true);
    TapAt(near);
    // Far from the pet, nothing with levels prevented.
    TapAt(ScreenOfWorld({-1.0f, 0, -2.4f * 3}));
    EXPECT_EQ(recorder->taps, (std::vector<std::string>{"level 4", "pet 7"}));
}

TEST_F(MapControllerTest, ThePointerIsIgnoredWhileAWindowIsOpenALevelIsPlayedOrTheCameraGlides) {
    BuildWorld(Row(30));
    controller->MoveToLevel(10, false, false);
    Frames(1);
    const Vector2 at = ScreenOfLevel(10);
    GUIWindow::WINDOWS_OPEN = 1;
    TapAt(at);
    GUIWindow::WINDOWS_OPEN = 0;
    GameUtils::SetGameActive(true);
    TapAt(at);
    GameUtils::SetGameActive(false);
    controller->SetIsEnabled(false);
    TapAt(at);
    controller->SetIsEnabled(true);
    controller->SetIsAnimating(true);
    TapAt(at);
    controller->SetIsAnimating(false);
    EXPECT_TRUE(recorder->taps.empty());
    // During a glide: a press before its end neither taps nor drags.
    controller->MoveToLevel(12, true, false);
    EXPECT_TRUE(controller->isAnimating);
    TapAt(ScreenOfLevel(12));
    EXPECT_TRUE(recorder->taps.empty());
    Frames(40);
    EXPECT_FALSE(controller->isAnimating);
    EXPECT_EQ(controller->mapCamera->Position(), controller->getAccessVal(controller->access->GetParamFromNodeId(11)));
    TapAt(ScreenOfLevel(12));
    EXPECT_EQ(recorder->taps, std::vector<std::string>{"level 12"});
}

TEST_F(MapControllerTest, MovingToALevelOffThePathGoesToTheNearestEnd) {
    BuildWorld(Row(20));
    controller->MoveToLevel(999, false, false);
    EXPECT_EQ(controller->pos, 1.0f);
    EXPECT_EQ(controller->currentLevelId, 19);
    controller->MoveToLevel(-4, true, true);
    Frames(70);
    EXPECT_EQ(controller->pos, 0.0f);
    EXPECT_EQ(controller->mapCamera->Position(), controller->access->GetPoint(0.0f));
}

TEST_F(MapControllerTest, OnlyTheButtonsAroundThePositionAreMade) {
    BuildWorld(Row(80));
    controller->MoveToLevel(40, false, false);
    // The position is node 39; the first node ahead of it is 40 (level 41): from 30 to 65.
    const auto& made = controller->levelController->levelObjects;
    EXPECT_EQ(made.size(), 36u);
    EXPECT_EQ(made.begin()->first, 30);
    EXPECT_EQ(made.rbegin()->first, 65);
}

}  // namespace
}  // namespace zb
