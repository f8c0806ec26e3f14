// The window-test fixture: a fresh engine drawing into a small software-rendered SDL window on the private Xvfb.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/ui/UIManager.h"
#include "tests/sdl/XvfbDisplay.h"

namespace zb::test {

// A pixel of a screenshot (0xRRGGBBAA) as its colour channels, and a check that it is near an expected colour.
struct Rgb {
    int r, g, b;
};

inline Rgb rgbOf(uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

// How far apart two colours are: the sum of the channels' differences.
inline int colourDistance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

inline ::testing::AssertionResult Near(uint32_t pixel, Rgb want, int tol = 12) {
    const Rgb got = rgbOf(pixel);
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// The test window: a software-drawn SDL2 window of a fixed size, no high-dpi scaling, no frame cap; null when it
// cannot open.
inline std::unique_ptr<Backend> OpenTestWindow(int width, int height, bool audio) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlOptions o;
    o.width = width;
    o.height = height;
    o.software = true;
    o.highDpi = false;
    o.resizable = false;
    o.vsync = false;
    o.maxFps = 0;
    o.audio = audio;
    return CreateSdlBackend(o);
}

// Over `Base`: ::testing::Test for a bare engine, or an engine fixture (the level tests put it over the one with the
// game tables), whose engine then draws into the window instead of its headless runner.
template <int Width, int Height, class Base = ::testing::Test>
class SdlTestWindowOn : public Base {
  protected:
    static constexpr int kW = Width, kH = Height;
    static constexpr bool kOwnEngine = std::is_same_v<Base, ::testing::Test>;

    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped()) return;
        if (!XvfbDisplay::Ensure()) GTEST_SKIP() << XvfbDisplay::problem();
        if constexpr (kOwnEngine) Engine::Reset();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        UIManager::uiCameras().clear();
        backendOwner = OpenTestWindow(kW, kH, audio);
        ASSERT_TRUE(backendOwner) << "the window did not open";
        backend = static_cast<SdlBackend*>(backendOwner.get());
        Engine::Get().setBackend(backend);
    }
    void TearDown() override {
        Base::TearDown();
        Engine::Reset();
        backendOwner.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->Poll();
            Engine::Get().RunFrame(1.0f / 60.0f);
        }
    }
    // Frames until `done` holds, at most `frames` of them; whether it holds.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The next frame as drawn, also written to $ZB_SHOTS/<name> when that folder is set.
    const Screenshot& Shot(const std::string& name) {
        backend->RequestScreenshot();
        Frames(1);
        if (const char* dir = std::getenv("ZB_SHOTS")) backend->lastScreenshot().SavePng(std::string(dir) + "/" + name);
        return backend->lastScreenshot();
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

    // A drag through the window with the left button, from one screen point to another (pixels, origin bottom-left):
    // pressed, moved in four steps, let go.
    void DragWithMouse(Vector2 a, Vector2 b) {
        const auto wx = [](float x) { return static_cast<int>(x); };
        const auto wy = [](float y) { return kH - static_cast<int>(y); };
        SdlBackend::PushMouseMotion(wx(a.x), wy(a.y), false);
        SdlBackend::PushMouseButton(true, wx(a.x), wy(a.y));
        Frames(2);
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            SdlBackend::PushMouseMotion(wx(a.x + (b.x - a.x) * t), wy(a.y + (b.y - a.y) * t), true);
            Frames(1);
        }
        SdlBackend::PushMouseButton(false, wx(b.x), wy(b.y));
        Frames(2);
    }

    bool audio = true;  // tests that need no sound device switch it off before SetUp
    std::unique_ptr<Backend> backendOwner;
    SdlBackend* backend = nullptr;
};

template <int Width, int Height>
class SdlTestWindow : public SdlTestWindowOn<Width, Height> {};

}  // namespace zb::test
