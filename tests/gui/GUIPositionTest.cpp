// The device classes, the screen anchors and the points panels slide in from, on the virtual screens of the tables.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIPosition.h"
#include "gui/GUIWindowContainer.h"
#include "tests/gui/ScreenFixture.h"

namespace zb {
namespace {

// The density is set through a static call and so outlives a test; TearDown puts back 0, the "not
// reported" value, so that no later test inherits a device class.
class GUIPositionTest : public test::ScreenTest {
  protected:
    void TearDown() override {
        GUIManager::SetScreenDpi(0.0f);
        ScreenTest::TearDown();
    }
};

TEST_F(GUIPositionTest, DevicesAreClassedByTheirDiagonal) {
    struct Case {
        int32_t w, h;
        float dpi;
        bool tablet, cellphone;
    };
    // 1080 x 1920 has a diagonal of 2202.9 pixels.
    const Case cases[] = {
        {1080, 1920, 0.0f, false, false},                     // no density reported
        {1080, 1920, 2202.9f / 15.0f * 2.54f, false, false},  // 15 cm: neither
        {1080, 1920, 480.0f, false, true},                    // 11.7 cm
        {1536, 2048, 132.0f, true, false},                    // 49 cm
        {1920, 1080, 480.0f, false, true},                    // landscape alike
    };
    for (const Case& c : cases) {
        GUIManager::SetScreenDpi(c.dpi);
        GUIManager* m = ForScreen(c.w, c.h);
        EXPECT_TRUE(m->IsMobile());
        EXPECT_EQ(m->IsTablet(), c.tablet) << c.w << "x" << c.h << " @" << c.dpi;
        EXPECT_EQ(m->IsCellphone(), c.cellphone) << c.w << "x" << c.h << " @" << c.dpi;
    }
}

TEST_F(GUIPositionTest, VirtualWidthAndAspect) {
    GUIManager* m = ForScreen(1536, 2048);
    EXPECT_FLOAT_EQ(m->VirtualWidth(), 1440.0f);
    EXPECT_FLOAT_EQ(m->AspectRatio(), 2048.0f / 1536.0f);
    // Landscape is turned to portrait first: 1080 x 2340 is taller than 16:9, so the height grows
    // and the width stays at the design's 1080.
    EXPECT_FLOAT_EQ(ForScreen(2340, 1080)->VirtualWidth(), 1080.0f);
}

TEST_F(GUIPositionTest, AnchorsOnEveryScreenPosition) {
    using P = ScreenPosition;
    struct Case {
        P position;
        float x, y;  // on 1440 x 1920 (4:3)
    };
    // The origin is the top left corner and y runs down as negative numbers. The window container
    // centres the 1080 wide design on the 1440 wide screen: (1440 - 1080) / 2 = 180.
    const Case cases[] = {
        {P::TopLeft, 0, 0},
        {P::TopHalf, 720, 0},
        {P::TopRight, 1440, 0},
        {P::BottomLeft, 0, -1920},
        {P::BottomHalf, 720, -1920},
        {P::BottomRight, 1440, -1920},
        {P::Center, 720, -960},
        {P::MiddleCenter, 720, -960},
        {P::MiddleLeft, 0, -960},
        {P::MiddleRight, 1440, -960},
        {P::MobileWindowCont, 180, 0},
        {P::MobileWindowContTop, 180, 0},
        {P::Board, 0, 0},
        {P::Zero, 0, 0},
    };
    ForScreen(1536, 2048);
    GameObject* g = GameObject::Create("Anchored");
    // x and y differ from every anchor, so a match proves they were replaced, while z = 7 must
    // come through unchanged.
    g->setLocalPosition({11, 22, 7});
    for (const Case& c : cases)
        EXPECT_EQ(GUIPosition::GetPosition(g, c.position), Vector3(c.x, c.y, 7)) << static_cast<int>(c.position);
    // A value outside the enum's names leaves the object where it is.
    EXPECT_EQ(GUIPosition::GetPosition(g, static_cast<P>(99)), Vector3(11, 22, 7));
}

TEST_F(GUIPositionTest, MobileWindowContRoundsHalvesToEven) {
    // 1080 x 2345: virtual height 2345 (odd), (2345 - 1920) / 2 = 212.5 -> 212.
    ForScreen(1080, 2345);
    GameObject* g = GameObject::Create("Anchored");
    // Rounding halves up would give 213. The result is negative because the container is moved
    // down from the top.
    EXPECT_FLOAT_EQ(GUIPosition::GetPosition(g, ScreenPosition::MobileWindowCont).y, -212.0f);
}

TEST_F(GUIPositionTest, PanelsSlideInFromBeyondTheirEdge) {
    using P = ScreenPosition;
    struct Case {
        P position;
        float x, y;  // width 100, height 200, on 1080 x 1920
    };
    // Edge positions are offset by the panel's own size: TopRight is 1080 + 100 = 1180 across and
    // 200 above the top, BottomLeft is -100 and -(1920 + 200) = -2120. Center and MiddleCenter,
    // equal as anchors, differ here in the sign of y.
    const Case cases[] = {
        {P::TopLeft, -100, 0},        {P::TopHalf, 540, 200},      {P::TopRight, 1180, 200},
        {P::BottomLeft, -100, -2120}, {P::BottomHalf, 540, -2120}, {P::BottomRight, 1180, -2120},
        {P::MiddleLeft, 0, 200},      {P::MiddleCenter, 540, 200}, {P::MiddleRight, 1080, 200},
        {P::Center, 540, -200},       {P::Zero, 0, -200},          {P::MobileWindowCont, 0, -200},
    };
    ForScreen(1080, 1920);
    GameObject* g = GameObject::Create("Panel");
    g->setLocalPosition({0, 0, 3});
    for (const Case& c : cases)
        EXPECT_EQ(GUIPosition::GetFinalPosition(g, c.position, 100, 200), Vector3(c.x, c.y, 3))
            << static_cast<int>(c.position);
}

// A container without a camera moves itself by half the virtual screen, (-720, 960) on 1440 x
// 1920. One with guiCam stays at zero and moves the camera to (720, -960) instead; either way the
// top left corner becomes the origin.
TEST_F(GUIPositionTest, ContainersPutTheOriginAtTheTopLeftAndCentreTheDesignScreen) {
    ForScreen(1536, 2048);
    GameObject* root = GameObject::Create("GUI");
    root->setLocalPosition({0, 0, 5});
    root->AddComponent<GUIContainer>();
    GameObject* windows = GameObject::Create("Windows", root);
    windows->AddComponent<GUIWindowContainer>();
    GameObject* anchored = GameObject::Create("BottomRight", root);
    // The position, like guiCam below, is assigned after AddComponent, so it has to be in place
    // before the frame that applies it.
    anchored->AddComponent<GUIPosition>()->position = ScreenPosition::BottomRight;
    GameObject* camObj = GameObject::Create("Cam");
    GameObject* withCam = GameObject::Create("GUI2");
    withCam->AddComponent<GUIContainer>()->guiCam = Handle<GameObject>(camObj);
    Frames(1);
    EXPECT_EQ(root->localPosition(), Vector3(-720, 960, 5));
    EXPECT_EQ(windows->localPosition(), Vector3(180, 0, 0));
    EXPECT_EQ(anchored->localPosition(), Vector3(1440, -1920, 0));
    EXPECT_EQ(camObj->localPosition(), Vector3(720, -960, 0));
    EXPECT_EQ(withCam->localPosition(), Vector3());
}

// Each GetCursor call uses up the request made before it and reports a cursor only when it differs
// from the last one. A caller that wants to keep the hand must therefore ask for it again before
// every GetCursor.
TEST_F(GUIPositionTest, TheCursorIsHandedOverOncePerChange) {
    GUIManager* m = ForScreen(1080, 1920);
    EXPECT_EQ(m->cursor(), GUIManager::CURSOR_ARROW);
    EXPECT_EQ(m->GetCursor(), GUIManager::CURSOR_NO_CHANGE);
    m->SetHandCursor();
    EXPECT_EQ(m->GetCursor(), GUIManager::CURSOR_HAND);
    m->SetHandCursor();
    EXPECT_EQ(m->GetCursor(), GUIManager::CURSOR_NO_CHANGE);
    EXPECT_EQ(m->GetCursor(), GUIManager::CURSOR_ARROW);  // not asked for this frame: back to the arrow
}

}  // namespace
}  // namespace zb
