// The layout manager's virtual screen and its map camera lookup.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIManager.h"
#include "tests/gui/ScreenFixture.h"

namespace zb {
namespace {

using GUIManagerTest = test::ScreenTest;

// Expected values for one physical screen size. The scales compare the virtual screen with the
// 1080 x 1920 design, so a screen wider than 16:9 portrait changes widthScale alone and a taller
// one heightScale alone.
struct ScreenCase {
    int32_t width, height;
    float virtualHeight, widthScale, heightScale;
};

TEST_F(GUIManagerTest, VirtualScreenFollowsTheAspectRatio) {
    // For 1000 x 2000 the virtual width stays 1080, so the height is 1080 * 2000 / 1000 = 2160 and
    // its scale 2160 / 1920 = 1.125. For 1536 x 2048 the height stays 1920 and the width becomes
    // 1920 * 1536 / 2048 = 1440.
    const ScreenCase cases[] = {
        {1080, 1920, 1920.0f, 1.0f, 1.0f},               // the design screen
        {1920, 1080, 1920.0f, 1.0f, 1.0f},               // landscape gives the portrait values
        {1536, 2048, 1920.0f, 1440.0f / 1080.0f, 1.0f},  // 4:3 is wider
        {1080, 2340, 2340.0f, 1.0f, 2340.0f / 1920.0f},  // taller than 16:9
        {1000, 2000, 2160.0f, 1.0f, 1.125f},             // 2:1
        {720, 1280, 1920.0f, 1.0f, 1.0f},                // exactly 16:9
    };
    for (const ScreenCase& c : cases) {
        GUIManager* m = ForScreen(c.width, c.height);
        EXPECT_FLOAT_EQ(m->VirtualHeight(), c.virtualHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(m->VirtualDesignWidthScale(), c.widthScale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(m->VirtualDesignHeightScale(), c.heightScale) << c.width << "x" << c.height;
    }
}

TEST_F(GUIManagerTest, SizesAreFixedOnlyOnceAFrameHasRun) {
    GUIManager* m = ForScreen(1080, 1920);
    EXPECT_FLOAT_EQ(m->VirtualHeight(), 1920.0f);
    Platform::SetScreenSize(1080, 2160);
    EXPECT_FLOAT_EQ(m->VirtualHeight(), 2160.0f);  // asked before the first frame: worked out again
    // This frame must come after the first resize and before the second: it is what turns 2160
    // from a recomputed value into a kept one.
    Frames(1);
    EXPECT_FLOAT_EQ(m->VirtualHeight(), 2160.0f);
    Platform::SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(m->VirtualHeight(), 2160.0f);  // fixed from now on
    EXPECT_EQ(GUIManager::Instance(), m);
}

TEST_F(GUIManagerTest, MapCameraIsLookedUpByNameAndAgainOnceItsObjectIsGone) {
    GUIManager* m = ForScreen(1080, 1920);
    EXPECT_EQ(m->MapCamera(), nullptr);
    GameObject* map = GameObject::Create("MapController");
    Camera* cam = map->AddComponent<Camera>();
    EXPECT_EQ(m->MapCamera(), cam);
    // Destroyed at once, so the very next lookup must give null and not the camera found before;
    // map and cam dangle from here on.
    DestroyImmediate(map);
    EXPECT_EQ(m->MapCamera(), nullptr);
    Frames(1);
    Camera* second = GameObject::Create("MapController")->AddComponent<Camera>();
    EXPECT_EQ(m->MapCamera(), second);
}

}  // namespace
}  // namespace zb
