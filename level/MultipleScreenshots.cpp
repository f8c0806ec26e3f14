/*
 * Saves what the cameras show as numbered PNG files. Install creates the tool, Start fixes the
 * picture size, and Update waits for the key that runs makeScreenshots, which draws the cameras
 * into an off-screen texture and writes it out.
 */
#include "level/MultipleScreenshots.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/Sprintf.h"
#include "engine/base/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "level/CaptureCameras.h"

namespace zb {

void MultipleScreenshots::Start() {
    const CaptureCameras::Size s = CaptureCameras::ScreenshotSize(CaptureCameras::ScreenRatio());
    width = s.width;
    height = s.height;
}

void MultipleScreenshots::Update() {
    // Relies on KeyCode numbering the function keys in sequence.
    constexpr auto kF5 = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + 4);
    if (Input::GetKeyDown(kF5)) makeScreenshots();
}

std::string MultipleScreenshots::FileName(int32_t i) const {
    // The template needs a string and then an integer: "shots/" and 7 give
    // "shots/screenshot_007.png".
    return Sprintf::s(templateName, basePath, i);
}

int32_t MultipleScreenshots::NextFreeIndex() const {
    std::error_code ec;
    // With an error code, exists returns false instead of throwing, so an unreadable path counts
    // as free.
    for (int32_t i = 0; i <= kLastIndex; ++i)
        if (!std::filesystem::exists(FileName(i), ec)) return i;
    return kLastIndex;
}

std::string MultipleScreenshots::makeScreenshots() {
    const std::vector<Camera*> cameras = CaptureCameras::InDepthOrder(false);
    if (cameras.empty()) return {};
    const std::string file = FileName(NextFreeIndex());
    auto target = std::make_shared<RenderTexture>("MultipleScreenshots", width, height, 32);
    CaptureCameras::RenderInto(cameras, target);
    if (!CaptureCameras::WriteOpaquePng(file, *target)) return {};
    LogInfo("MultipleScreenshots: wrote " + file);
    return file;
}

MultipleScreenshots* MultipleScreenshots::Install(const std::string& folder) {
    GameObject* go = GameObject::Create("MultipleScreenshots");
    Engine::Get().DontDestroyOnLoad(go);
    auto* tool = go->AddComponent<MultipleScreenshots>();
    // An empty folder stays empty; adding "/" would point at the root directory.
    tool->basePath = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return tool;
}

}  // namespace zb
