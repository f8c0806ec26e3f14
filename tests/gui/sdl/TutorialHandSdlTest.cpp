// The tutorial's interface hand in a real window under Xvfb: the picture is a hand whose fingertip is the point its
// path passes, standing on one point and running along two, over a flat floor. The pictures are written into
// $ZB_SHOTS when it is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/ui/UIManager.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorialCont.h"
#include "gui/TutorialBoardHand.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/DrawFixtures.h"

namespace zb {
namespace {

using test::Near;
using test::Rgb;
using test::rgbOf;

// 540 x 960 is 9:16: the design screen at half its size, two interface units a pixel.
class TutorialGUIHandSdlTest : public test::SdlTestWindow<540, 960> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        GUIManager::Clear();
        cam = test::InterfaceCamera();
        cam->backgroundColor = {0, 0, 0, 1};
        GameObject* gui = GameObject::Create("GUI");
        gui->AddComponent<GUIContainer>();
        ProceduralArt::RegisterFrame("sdltest", "floor", test::FlatRecipe(kFloorColor, 64, 64));
        GameObject* floor = GameObject::Create("Floor", gui);
        floor->setLocalPosition({540, -960, 800});
        auto* s = floor->AddComponent<SlicedSprite>();
        s->SetSprite("sdltest", "floor");
        s->setAnchor(SpriteAnchor::MiddleCenter);
        s->SetBorder(0, 0, 0, 0);
        s->setDimensions({1080, 1920});
        cont = GUITutorialCont::Build(gui);
        Frames(2);
    }
    void TearDown() override {
        UIManager::uiCameras().clear();
        GUIManager::Clear();
        SdlTestWindow::TearDown();
    }

    // Where the hand's object stands, in window pixels (origin bottom-left).
    Vector2 HandPoint() const {
        const Vector3 p = cam->WorldToScreenPoint(cont->hand->gameObject()->position());
        return {p.x, p.y};
    }
    bool Floor(const Screenshot& shot, float x, float y) const {
        return Near(shot.PixelAt(static_cast<int>(x), static_cast<int>(y)), kFloor, 12);
    }
    // The topmost row of the hand's picture in the column through x, searched from well above y down to well below.
    static int TopOfHand(const Screenshot& shot, int x, int y) {
        for (int row = y + 40; row > y - 40; --row) {
            const Rgb p = rgbOf(shot.PixelAt(x, row));
            if (std::abs(p.r - kFloor.r) > 12 || std::abs(p.g - kFloor.g) > 12 || std::abs(p.b - kFloor.b) > 12)
                return row;
        }
        return y - 1000;
    }
    // The fingertip: the hand's topmost point lies at the point, its picture only below it, and at the tip it is a
    // narrow finger, not the palm.
    void ExpectFingertipAt(const Screenshot& shot, Vector2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        EXPECT_NEAR(TopOfHand(shot, x, y), y, 2) << "the hand's top is not at its point";
        EXPECT_TRUE(Floor(shot, at.x, at.y + 4)) << "the picture reaches above the point";
        EXPECT_FALSE(Floor(shot, at.x, at.y - 4)) << "no finger just below the point";
        // The finger is about 22 units (11 pixels) wide near its tip: 16 pixels to either side is the floor.
        EXPECT_TRUE(Floor(shot, at.x - 16, at.y - 4));
        EXPECT_TRUE(Floor(shot, at.x + 16, at.y - 4));
        // The palm lies well below the tip.
        EXPECT_FALSE(Floor(shot, at.x + 8, at.y - 36));
    }

    static constexpr Color kFloorColor{0.3f, 0.5f, 0.6f, 1.0f};
    static constexpr Rgb kFloor{77, 128, 153};
    Camera* cam = nullptr;
    GUITutorialCont* cont = nullptr;
};

TEST_F(TutorialGUIHandSdlTest, StandingOnOnePointItsFingertipIsThePoint) {
    for (const Vector3 point : {Vector3(540, -960, 0), Vector3(300, -1400, 0)}) {
        cont->InitTutorialHand({point}, 0.5f);
        Frames(2);
        ASSERT_TRUE(cont->hand);
        EXPECT_EQ(cont->hand->gameObject()->localPosition(), point);
        const Vector2 at = HandPoint();
        ExpectFingertipAt(Shot("tutorial-hand-still.png"), at);
    }
}

TEST_F(TutorialGUIHandSdlTest, AlongItsPathTheFingertipFollowsThePathsPoint) {
    // From the panel down to the pet, as the cafe shows the drag: the fingertip rides the path.
    cont->InitTutorialHand({{540, 320 - 960, 0}, {540, -960, 0}}, 2.0f);
    for (int frames : {40, 50}) {
        Frames(frames);
        const Vector2 at = HandPoint();
        const Screenshot& shot = Shot("tutorial-hand-moving.png");
        // The shot is the frame after the one read: at 2 s a pass over 320 units, the hand moves under 2 pixels.
        ExpectFingertipAt(shot, at);
    }
}

}  // namespace
}  // namespace zb
