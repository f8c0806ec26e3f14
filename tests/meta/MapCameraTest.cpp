// The map's camera (zoom and offset, the world point) and the stand-alone path camera (its start, drags, samples
// left from an earlier drag, coasting).
#include <gtest/gtest.h>

#include "core/BSplineAccess.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "meta/MapCamera.h"
#include "tests/meta/MapFixture.h"

namespace zb {
namespace {

class MapCameraTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        parent = GameObject::Create("Map");
        parent->setLocalPosition({10, 0, 5});
        parent->setLocalEulerAngles({0, 90, 0});
        GameObject* g = GameObject::Create("MapController", parent);
        camera = g->AddComponent<MapCamera>();
        camera->diffCam = {0, 10, 5};
    }
    GameObject* parent = nullptr;
    MapCamera* camera = nullptr;
};

TEST_F(MapCameraTest, ZoomIsClampedAndShortensTheOffsetOnTheSameLine) {
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}};
    for (const auto& [set, stored] : cases) {
        camera->SetZoomLevel(set);
        EXPECT_EQ(camera->ZoomLevel(), stored);
    }
    camera->SetPosition({1, 0, -3});
    // At 0.5 the camera stands at the target plus 0.8 of the offset.
    EXPECT_EQ(camera->gameObject()->localPosition(), (Vector3{1, 8, 1}));
    EXPECT_EQ(camera->GetFinalPosition({0, 0, 0}, 7.0f), (Vector3{0, 10, 5}));
    EXPECT_EQ(camera->GetFinalPosition({0, 0, 0}, -3.0f), (Vector3{0, 6, 3}));
    // The world point of the final position is where the camera object is.
    const Vector3 world = camera->GetGlobalFinalPosition(camera->Position(), camera->ZoomLevel());
    EXPECT_LT((world - camera->gameObject()->position()).magnitude(), 1e-4f);
    EXPECT_GT((world - camera->gameObject()->localPosition()).magnitude(), 1.0f);
}

TEST_F(MapCameraTest, TheTweenStepsMoveTheTargetAndTheZoom) {
    camera->gameObject()->SendMessage("qtuTargetPosition", Vector3{2, 0, 2});
    camera->gameObject()->SendMessage("qtuZoom", 0.0f);
    EXPECT_EQ(camera->Position(), (Vector3{2, 0, 2}));
    EXPECT_EQ(camera->gameObject()->localPosition(), (Vector3{2, 6, 5}));
}

TEST_F(MapCameraTest, HidingTheMapSwitchesItsCameraOffAndTheInterfaceClearsTheScreen) {
    auto* cam = camera->gameObject()->AddComponent<Camera>();
    camera->cam = Handle<Camera>(cam);
    camera->setEnabled(false);
    EXPECT_FALSE(cam->enabled());
    EXPECT_EQ(scene.cam->clearFlags, CameraClearFlags::SolidColor);
    camera->setEnabled(true);
    EXPECT_TRUE(cam->enabled());
    EXPECT_EQ(scene.cam->clearFlags, CameraClearFlags::Depth);
}

class CameraMovementTest : public test::MapTest {
  protected:
    CameraMovement* Make(int32_t nodes) {
        GameObject* cont = GameObject::Create("Nodes");
        for (int32_t i = 0; i < nodes; ++i)
            GameObject::Create("N", cont)->setLocalPosition({0, 0, -3.0f * static_cast<float>(i)});
        GameObject* g = GameObject::Create("PathCamera");
        g->SetActive(false);
        auto* m = g->AddComponent<CameraMovement>();
        m->levelCont = Handle<GameObject>(cont);
        g->SetActive(true);
        return m;
    }
};

TEST_F(CameraMovementTest, StartsAtTheThirdNodeOrTheLastOfAShorterPath) {
    for (int32_t n : {5, 2, 1}) {
        CameraMovement* m = Make(n);
        ASSERT_NE(m->access, nullptr) << n;
        const int32_t node = n >= 3 ? 2 : n - 1;
        EXPECT_EQ(m->pos, m->access->GetParamFromNodeId(node)) << n;
        EXPECT_EQ(m->gameObject()->position(), (m->access->GetPoint(m->pos) + Vector3{0, 18, 15})) << n;
    }
    // No nodes: no path, and frames pass.
    CameraMovement* none = Make(0);
    EXPECT_EQ(none->access, nullptr);
    Frames(2);
}

TEST_F(CameraMovementTest, AOneFramePressReleasesWithTheSamplesOfTheEarlierDrag) {
    CameraMovement* m = Make(20);
    EXPECT_EQ(m->scrollingDeceleration, 192.0f);  // 1920 / 10
    // A fast drag down the screen, let go mid-move: a coast forwards.
    const int32_t f = runner->frame();
    runner->Script({{ScriptedInput::Press, f, 0, {540, 1500}},
                    {ScriptedInput::Move, f + 1, 0, {540, 1400}},
                    {ScriptedInput::Move, f + 2, 0, {540, 1300}},
                    {ScriptedInput::Release, f + 3, 0, {540, 1300}}});
    Frames(4);
    EXPECT_TRUE(m->inertialScrolling);
    Frames(120);
    EXPECT_FALSE(m->inertialScrolling);
    EXPECT_EQ(m->scrollPositions.size(), 2u);
    // A press and release in place: the old samples are still there and start the same coast again.
    const int32_t g = runner->frame();
    runner->Script({{ScriptedInput::Press, g, 0, {540, 900}}, {ScriptedInput::Release, g + 1, 0, {540, 900}}});
    Frames(2);
    EXPECT_TRUE(m->inertialScrolling);
    EXPECT_GT(m->scrollingVelocity, 0.0f);
}

}  // namespace
}  // namespace zb
