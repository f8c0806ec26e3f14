// The fixture of the window tests: a design-sized screen, the interface camera and root, the shared dimming, windows
// built as the game builds them, commands over the bus and taps through the scripted pointer (the real input path).
#pragma once

#include <string>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIManager.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIServices.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "tests/gui/ScreenFixture.h"
#include "tests/support/DrawFixtures.h"

namespace zb::test {

// The interface of a window test: the camera the taps go through, the interface root and the shared dimming.
struct WindowScene {
    Camera* cam = nullptr;
    GameObject* gui = nullptr;
    GUIWindowBg* bg = nullptr;

    static WindowScene Build() {
        WindowScene s;
        GUIWindow::ClearWindowsOpen();
        GUIServices::Install(nullptr);
        s.cam = InterfaceCamera();
        s.gui = GameObject::Create("GUI");
        s.gui->AddComponent<GUIContainer>();
        s.bg = GUIBuilder::WindowBg(s.gui);
        return s;
    }
    static void TearDown() {
        UIManager::uiCameras().clear();
        GUIServices::Install(nullptr);
    }
    Vector2 ScreenOf(const GameObject* g) const {
        const Vector3 p = cam->WorldToScreenPoint(g->position());
        return {p.x, p.y};
    }
    // A press and a release one frame later on the object, then a frame for the release to land.
    void Tap(HeadlessRunner& runner, const GameObject* g) const {
        const Vector2 at = ScreenOf(g);
        const int32_t f = runner.frame();
        runner.Script({{ScriptedInput::Press, f, 0, at}, {ScriptedInput::Release, f + 1, 0, at}});
        runner.StepFrames(3);
    }
};

template <class Base>
class WindowTestOn : public ScreenTestOn<Base> {
  protected:
    void SetUp() override {
        ScreenTestOn<Base>::SetUp();
        ScreenTestOn<Base>::ForScreen(1080, 1920);
        scene = WindowScene::Build();
        cam = scene.cam;
        gui = scene.gui;
        bg = scene.bg;
    }
    void TearDown() override {
        WindowScene::TearDown();
        ScreenTestOn<Base>::TearDown();
    }

    GUIWindow* MakeWindow(const char* name, GUIBuilder::Kind kind, float z = -100.0f) {
        GUIBuilder::WindowSpec spec;
        spec.name = name;
        spec.kind = kind;
        spec.z = z;
        return GUIBuilder::Window(spec, gui, bg);
    }
    static void Send(const char* name, const char* action, bool animate = true, Callback cb = {}) {
        WindowEvent e(name, action, 0.0f);
        e.animate = animate;
        e.callback = std::move(cb);
        EventManager::Instance()->TriggerEvent(e);
    }
    // Seconds of frames at 1/60 s.
    void Seconds(float s) { this->Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Vector2 ScreenOf(const GameObject* g) const { return scene.ScreenOf(g); }
    void Tap(const GameObject* g) { scene.Tap(*this->runner, g); }
    void Key(KeyCode key) {
        this->runner->Script({{ScriptedInput::Key, this->runner->frame(), 0, {}, key}});
        this->Frames(1);
    }
    static GameObject* Close(GUIWindow* w) { return w->closeButton->gameObject(); }

    WindowScene scene;
    Camera* cam = nullptr;
    GameObject* gui = nullptr;
    GUIWindowBg* bg = nullptr;
};

class WindowTest : public WindowTestOn<EngineTest> {};

}  // namespace zb::test
