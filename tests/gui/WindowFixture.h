// The fixture of the window tests: a design-sized screen, the interface camera and root, the shared dimming, windows
// built as the game builds them, commands over the bus and taps through the scripted pointer (the real input path).
#pragma once

#include <string>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIServices.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "tests/gui/ScreenFixture.h"

namespace zb::test {

template <class Base>
class WindowTestOn : public ScreenTestOn<Base> {
  protected:
    void SetUp() override {
        ScreenTestOn<Base>::SetUp();
        ScreenTestOn<Base>::ForScreen(1080, 1920);
        GUIWindow::ClearWindowsOpen();
        GUIServices::Install(nullptr);
        GameObject* camObj = GameObject::Create("GUICamera");
        camObj->setLocalPosition({0, 0, -1000});
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 960.0f;
        cam->nearClipPlane = 1.0f;
        cam->farClipPlane = 3000.0f;
        UIManager::uiCameras().assign(1, Handle<Camera>(cam));
        gui = GameObject::Create("GUI");
        gui->AddComponent<GUIContainer>();
        bg = GUIBuilder::WindowBg(gui);
    }
    void TearDown() override {
        UIManager::uiCameras().clear();
        GUIServices::Install(nullptr);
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

    Vector2 ScreenOf(const GameObject* g) const {
        const Vector3 p = cam->WorldToScreenPoint(g->position());
        return {p.x, p.y};
    }
    // A press and a release one frame later on the object, then a frame for the release to land.
    void Tap(const GameObject* g) {
        const Vector2 at = ScreenOf(g);
        const int32_t f = this->runner->frame();
        this->runner->Script({{ScriptedInput::Press, f, 0, at}, {ScriptedInput::Release, f + 1, 0, at}});
        this->Frames(3);
    }
    void Key(KeyCode key) {
        this->runner->Script({{ScriptedInput::Key, this->runner->frame(), 0, {}, key}});
        this->Frames(1);
    }
    static GameObject* Close(GUIWindow* w) { return w->closeButton->gameObject(); }

    Camera* cam = nullptr;
    GameObject* gui = nullptr;
    GUIWindowBg* bg = nullptr;
};

class WindowTest : public WindowTestOn<EngineTest> {};

}  // namespace zb::test
