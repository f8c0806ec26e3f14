// Windows in a real SDL2 window under Xvfb: a popup over the dimming, the pixels behind it at half brightness, the
// window drawn where the render list says, and its close button pressed with the mouse through the window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/DrawFixtures.h"

namespace zb {
namespace {

using test::Near;
using test::Rgb;
using test::rgbOf;

// 270 x 480 is 9:16: the virtual screen is the design screen, a quarter of its size in pixels.
class WindowsSdlTest : public test::SdlTestWindow<270, 480> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        GUIManager::Clear();
        GUIWindow::ClearWindowsOpen();
        cam = test::InterfaceCamera();
        cam->backgroundColor = {0, 0, 0, 1};
        gui = GameObject::Create("GUI");
        gui->AddComponent<GUIContainer>();
        // A flat floor behind everything (its edge texels blend with the black clear colour, so pixels near the
        // screen edge are not read), so that the dimming shows as a known colour.
        ProceduralArt::RegisterFrame("sdltest", "floor", test::FlatRecipe({0.8f, 0.6f, 0.4f, 1}, 64, 64));
        GameObject* floor = GameObject::Create("Floor", gui);
        floor->setLocalPosition({540, -960, 800});
        auto* s = floor->AddComponent<SlicedSprite>();
        s->SetSprite("sdltest", "floor");
        s->setAnchor(SpriteAnchor::MiddleCenter);
        s->SetBorder(0, 0, 0, 0);
        s->setDimensions({1080, 1920});
        bg = GUIBuilder::WindowBg(gui);
        GUIBuilder::WindowSpec spec;
        spec.name = "Popup";
        spec.title = "Popup";
        window = GUIBuilder::Window(spec, gui, bg);
    }
    void TearDown() override {
        UIManager::uiCameras().clear();
        GUIManager::Clear();
        SdlTestWindow::TearDown();
    }
    void Shot() {
        backend->RequestScreenshot();
        Frames(1);
    }
    // A left click at the object through the window (window points, origin top-left).
    void ClickWithMouse(const GameObject* g) { SdlTestWindow::ClickWithMouse(cam, g); }
    uint32_t PixelAtWorld(Vector3 world) const {
        const Vector3 p = cam->WorldToScreenPoint(world);
        return backend->lastScreenshot().PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Camera* cam = nullptr;
    GameObject* gui = nullptr;
    GUIWindowBg* bg = nullptr;
    GUIWindow* window = nullptr;
};

TEST_F(WindowsSdlTest, APopupOverTheDimmingAndItsCloseButtonUnderTheMouse) {
    Frames(2);
    Shot();
    const Rgb floor{204, 153, 102};
    EXPECT_TRUE(Near(backend->lastScreenshot().PixelAt(40, 60), floor, 10));

    EventManager::Instance()->TriggerEvent(WindowEvent("Popup", "Show", 0.0f));
    Frames(50);
    Shot();
    // Behind the window the floor is at half brightness.
    EXPECT_TRUE(Near(backend->lastScreenshot().PixelAt(40, 60), {102, 77, 51}, 10));
    EXPECT_TRUE(Near(backend->lastScreenshot().PixelAt(230, 420), {102, 77, 51}, 10));
    // The panel is drawn where the render list puts it, undimmed.
    const auto panels = Engine::Get().renderList().ByOwnerName("Panel");
    ASSERT_EQ(panels.size(), 1u);
    const Vector3 centre = panels[0]->world.MultiplyPoint3x4({0, 60, 0});
    EXPECT_TRUE(Near(PixelAtWorld(centre), {247, 235, 204}, 14));
    const Vector3 outside = panels[0]->world.MultiplyPoint3x4({-panels[0]->size.x / 2 - 30, 0, 0});
    EXPECT_TRUE(Near(PixelAtWorld(outside), {102, 77, 51}, 10));

    ClickWithMouse(window->closeButton->gameObject());
    EXPECT_FALSE(window->isShown);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    Frames(60);
    Shot();
    EXPECT_TRUE(Near(backend->lastScreenshot().PixelAt(40, 60), floor, 10));
    EXPECT_TRUE(Near(PixelAtWorld(centre), floor, 10));
}

TEST_F(WindowsSdlTest, EveryKindOpensAndClosesWithTheMouse) {
    using Kind = GUIBuilder::Kind;
    for (Kind kind : {Kind::Horizontal, Kind::Vertical}) {
        GUIBuilder::WindowSpec spec;
        spec.name = "Other";
        spec.kind = kind;
        GUIWindow* w = GUIBuilder::Window(spec, gui, bg);
        EventManager::Instance()->TriggerEvent(WindowEvent("Other", "Show", 0.0f));
        Frames(50);
        ClickWithMouse(w->closeButton->gameObject());
        EXPECT_FALSE(w->isShown) << static_cast<int>(kind);
        Frames(50);
        DestroyImmediate(w->gameObject());
        Frames(1);
    }
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

}  // namespace
}  // namespace zb
