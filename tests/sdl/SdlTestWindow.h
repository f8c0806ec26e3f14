// The window-test fixture: a fresh engine drawing into a small software-rendered SDL window on the private Xvfb.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProceduralArt.h"
#include "engine/SpriteCollection.h"
#include "engine/UIManager.h"
#include "engine/sdl/SdlBackend.h"
#include "tests/sdl/XvfbDisplay.h"

namespace zb::test {

template <int Width, int Height>
class SdlTestWindow : public ::testing::Test {
  protected:
    static constexpr int kW = Width, kH = Height;

    void SetUp() override {
        if (!XvfbDisplay::Ensure()) GTEST_SKIP() << XvfbDisplay::problem();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::Reset();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        UIManager::uiCameras().clear();
        SdlOptions o;
        o.width = kW;
        o.height = kH;
        o.software = true;
        o.highDpi = false;
        o.resizable = false;
        o.vsync = false;
        o.maxFps = 0;
        o.audio = audio;
        backendOwner = CreateSdlBackend(o);
        ASSERT_TRUE(backendOwner) << "the window did not open";
        backend = static_cast<SdlBackend*>(backendOwner.get());
        Engine::Get().setBackend(backend);
    }
    void TearDown() override {
        Engine::Reset();
        backendOwner.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->Poll();
            Engine::Get().RunFrame(1.0f / 60.0f);
        }
    }

    // A left click through the window (window points, origin top-left) at what `cam` shows of the object.
    void ClickWithMouse(const Camera* cam, const GameObject* g) {
        ASSERT_NE(g, nullptr);
        const Vector3 at = cam->WorldToScreenPoint(g->position());
        const int x = static_cast<int>(at.x), y = kH - static_cast<int>(at.y);
        SdlBackend::PushMouseMotion(x, y, false);
        SdlBackend::PushMouseButton(true, x, y);
        Frames(2);
        SdlBackend::PushMouseButton(false, x, y);
        Frames(2);
    }

    bool audio = true;  // tests that need no sound device switch it off before SetUp
    std::unique_ptr<Backend> backendOwner;
    SdlBackend* backend = nullptr;
};

}  // namespace zb::test
