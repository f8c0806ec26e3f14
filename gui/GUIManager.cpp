#include "gui/GUIManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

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

float& screenDpi() {
    static float dpi = 0.0f;
    return dpi;
}

// 16:9 as a 32-bit float.
constexpr float kWideAspect = 1.7777778f;

Camera* cachedCamera(Handle<Camera>& cache, std::string_view objectName) {
    if (Camera* c = cache.get()) return c;
    GameObject* go = GameObject::FindGlobal(objectName);
    cache = Handle<Camera>(go ? go->GetComponent<Camera>() : nullptr);
    return cache.get();
}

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
    shared() = std::make_unique<GUIManager>();
    shared()->init();
}

float GUIManager::ScreenDpi() {
    return screenDpi();
}

void GUIManager::SetScreenDpi(float dpi) {
    screenDpi() = dpi;
}

void GUIManager::init() {
    if (initialized) return;
    _isMobile = true;
    const float w = static_cast<float>(Platform::ScreenWidth());
    const float h = static_cast<float>(Platform::ScreenHeight());
    const float shortSide = std::min(w, h);
    const float longSide = std::max(w, h);
    const float dotsPerCm = screenDpi() / 2.54f;
    _isTablet = _isCellphone = false;
    if (dotsPerCm > 0.01f) {
        const float diagonal = std::sqrt(shortSide * shortSide + longSide * longSide) / dotsPerCm;
        _isTablet = diagonal > 16.0f;
        _isCellphone = diagonal > 0.01f && diagonal < 14.0f;
    }
    _designWidth = 1080.0f;
    _designHeight = 1920.0f;
    // A screen without size reads as the design screen.
    const float a = shortSide > 0.0f ? longSide / shortSide : kWideAspect;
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

float GUIManager::VirtualWidth() {
    init();
    return _virtualWidth;
}

float GUIManager::VirtualHeight() {
    init();
    return _virtualHeight;
}

float GUIManager::DesignWidth() {
    init();
    return _designWidth;
}

float GUIManager::DesignHeight() {
    init();
    return _designHeight;
}

float GUIManager::VirtualDesignWidthScale() {
    init();
    return _virtualDesignWidthScale;
}

float GUIManager::VirtualDesignHeightScale() {
    init();
    return _virtualDesignHeightScale;
}

bool GUIManager::IsMobile() {
    init();
    return _isMobile;
}

bool GUIManager::IsTablet() {
    init();
    return _isTablet;
}

bool GUIManager::IsCellphone() {
    init();
    return _isCellphone;
}

float GUIManager::AspectRatio() const {
    const float w = static_cast<float>(Platform::ScreenWidth());
    const float h = static_cast<float>(Platform::ScreenHeight());
    const float shortSide = std::min(w, h);
    return shortSide > 0.0f ? std::max(w, h) / shortSide : kWideAspect;
}

Camera* GUIManager::GUICamera() {
    return cachedCamera(_guiCamera, "GUICamera");
}

Camera* GUIManager::MapCamera() {
    return cachedCamera(_mapCamera, "MapController");
}

int32_t GUIManager::GetCursor() {
    const int32_t previous = _cursor;
    _cursor = _cursorThisFrame;
    _cursorThisFrame = CURSOR_ARROW;
    return _cursor != previous ? _cursor : CURSOR_NO_CHANGE;
}

}  // namespace zb
