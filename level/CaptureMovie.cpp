/*
 * Records the game as numbered pictures. Start picks the size, then LateUpdate captures a frame
 * whenever recording is enabled: it fixes the clock step, updates the time stamp, draws the
 * cameras and writes the file. A failed write switches recording off.
 */
#include "level/CaptureMovie.h"

#include <filesystem>
#include <system_error>

#include "core/Sprintf.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "level/CaptureCameras.h"

namespace zb {

void CaptureMovie::Start() {
    const CaptureCameras::Size s = CaptureCameras::MovieSize(CaptureCameras::ScreenRatio());
    resWidth = s.width;
    resHeight = s.height;
}

void CaptureMovie::LateUpdate() {
    if (isEnabled) CaptureFrame();
}

std::string CaptureMovie::FrameFile(int32_t i) const {
    return Sprintf::s("%s/%s/%s_%05d.png", path, fileName, fileName, i);
}

std::string CaptureMovie::CaptureFrame() {
    const int32_t fps = frameRate > 0 ? frameRate : 30;
    Time::setCaptureFramerate(fps);
    // Set before drawing, so the stamp is in its own frame: at 30 frames a second, frame 45 reads
    // "1.50".
    if (TextMesh* stamp = videoTimestamp.get())
        stamp->setText(Sprintf::s("%.2f", static_cast<float>(index) / static_cast<float>(fps)));
    std::error_code ec;
    std::filesystem::create_directories(Sprintf::s("%s/%s", path, fileName), ec);  // a failure shows at the write
    const std::string file = FrameFile(index);
    // Advances before the write, so a number is used up even when its file fails.
    ++index;
    // Made once at the first capture; changing resWidth or resHeight afterwards has no effect on
    // it.
    if (!target_) target_ = std::make_shared<RenderTexture>("CaptureMovie", resWidth, resHeight, 24);
    CaptureCameras::RenderInto(CaptureCameras::InDepthOrder(true), target_);
    if (!CaptureCameras::WriteOpaquePng(file, *target_)) {
        // A full disk or a vanished folder would fail every frame from now on: one line, and the take ends.
        LogError("CaptureMovie: cannot write " + file + "; recording stops");
        isEnabled = false;
        Time::setCaptureFramerate(0);
        return {};
    }
    return file;
}

CaptureMovie* CaptureMovie::Install(const std::string& folder) {
    GameObject* go = GameObject::Create("CaptureMovie");
    Engine::Get().DontDestroyOnLoad(go);
    auto* tool = go->AddComponent<CaptureMovie>();
    tool->path = folder;
    tool->isEnabled = true;
    return tool;
}

}  // namespace zb
