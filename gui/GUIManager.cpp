/*
 * Derives the virtual screen from the platform's screen size and keeps the result in one shared
 * manager. The getters run init before they read, and init returns early once it has worked the
 * sizes out after the first frame.
 */
#include "gui/GUIManager.h"

#include <algorithm>
#include <memory>

#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

std::unique_ptr<GUIManager>& shared() {
    static std::unique_ptr<GUIManager> instance;
    return instance;
}

// 16:9 as a 32-bit float.
constexpr float kWideAspect = 1.7777778f;

}  // namespace

GUIManager* GUIManager::Instance() {
    auto& s = shared();
    if (!s) {
        s = std::make_unique<GUIManager>();
        s->init();
    }
    return s.get();
}

void GUIManager::Clear() {
    // The old manager is destroyed here, so a pointer kept from an earlier Instance call dangles.
    shared() = std::make_unique<GUIManager>();
    shared()->init();
}

void GUIManager::init() {
    if (initialized) return;
    const float w = static_cast<float>(Platform::ScreenWidth());
    const float h = static_cast<float>(Platform::ScreenHeight());
    // Sorting the sides makes 1920 x 1080 and 1080 x 1920 give the same portrait layout.
    const float shortSide = std::min(w, h);
    const float longSide = std::max(w, h);
    _designWidth = 1080.0f;
    _designHeight = 1920.0f;
    // A screen without size reads as the design screen.
    const float a = shortSide > 0.0f ? longSide / shortSide : kWideAspect;
    // 1536 x 2048 has a = 1.333 and becomes 1440 x 1920; 1080 x 2400 has a = 2.222 and stays 1080
    // x 2400.
    if (a < kWideAspect) {
        _virtualHeight = 1920.0f;
        _virtualWidth = 1920.0f / a;
    } else {
        _virtualWidth = 1080.0f;
        _virtualHeight = a > kWideAspect ? a * 1080.0f : 1920.0f;
    }
    _virtualDesignWidthScale = _virtualWidth / 1080.0f;
    _virtualDesignHeightScale = _virtualHeight / 1920.0f;
    initialized = Time::frameCount() > 0;
}

float GUIManager::VirtualHeight() {
    init();
    return _virtualHeight;
}

float GUIManager::VirtualDesignWidthScale() {
    init();
    return _virtualDesignWidthScale;
}

float GUIManager::VirtualDesignHeightScale() {
    init();
    return _virtualDesignHeightScale;
}

Camera* GUIManager::MapCamera() {
    if (Camera* c = _mapCamera.get()) return c;
    GameObject* go = GameObject::FindGlobal("MapController");
    // A miss stores a null handle, so the next call searches again.
    _mapCamera = Handle<Camera>(go ? go->GetComponent<Camera>() : nullptr);
    return _mapCamera.get();
}

}  // namespace zb
