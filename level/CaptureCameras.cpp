/*
 * Gives the capture tools their shared steps: choose a picture size from the screen's shape,
 * collect the cameras, draw them into one texture and write it out. It keeps no state between
 * calls; callers pass the camera list and texture from one step to the next.
 */
#include "level/CaptureCameras.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/io/PngWriter.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace zb {

// For 0.75 the range is 0.7125 to 0.7875 and for 0.5625 about 0.534 to 0.591; they do not overlap,
// so no ratio matches both.
bool CaptureCameras::CloseTo(float ratio, float r) {
    return ratio > 0.95f * r && ratio < 1.05f * r;
}

CaptureCameras::Size CaptureCameras::ScreenshotSize(float ratio) {
    if (CloseTo(ratio, 0.75f)) return {3072, 4096};
    if (CloseTo(ratio, 0.5625f)) return {2160, 3840};
    // Every other shape lands here, including the 1.0 that ScreenRatio reports when the screen
    // height is not positive.
    return {1920, 1080};
}

CaptureCameras::Size CaptureCameras::MovieSize(float ratio) {
    if (CloseTo(ratio, 0.75f)) return {1536, 2048};
    if (CloseTo(ratio, 0.5625f)) return {2160, 3840};
    return {3840, 2160};
}

float CaptureCameras::ScreenRatio() {
    const int32_t h = Platform::ScreenHeight();
    return h > 0 ? static_cast<float>(Platform::ScreenWidth()) / static_cast<float>(h) : 1.0f;
}

std::vector<Camera*> CaptureCameras::InDepthOrder(bool includeInactive) {
    std::vector<Camera*> cams;
    if (includeInactive) {
        for (GameObject* root : Engine::Get().roots())
            for (Camera* c : root->GetComponentsInChildren<Camera>(true))
                if (c->alive()) cams.push_back(c);
    } else {
        cams = Camera::allCameras();
    }
    std::erase_if(cams, [](const Camera* c) { return c->targetTexture != nullptr; });
    // Stable, so cameras of equal depth keep the order they were found in.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

void CaptureCameras::RenderInto(const std::vector<Camera*>& cameras, const std::shared_ptr<RenderTexture>& target) {
    target->Fill({0, 0, 0, 255});
    for (Camera* c : cameras) {
        // Holding the camera's previous texture keeps it alive while the target is swapped, and it
        // is put back before the next camera draws.
        std::shared_ptr<RenderTexture> own = c->targetTexture;
        c->targetTexture = target;
        c->Render();
        c->targetTexture = std::move(own);
    }
}

bool CaptureCameras::WriteOpaquePng(const std::string& path, const Texture& picture) {
    const auto& px = picture.pixels();
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        rgba[i * 4] = px[i].r;
        rgba[i * 4 + 1] = px[i].g;
        rgba[i * 4 + 2] = px[i].b;
        rgba[i * 4 + 3] = 255;
    }
    return PngWriter::Write(path, picture.width(), picture.height(), rgba);
}

std::string CaptureCameras::FolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder's presence decides, not the error of creating it, so an existing folder passes.
    if (!fs::is_directory(folder, ec)) return "the capture folder " + folder + " is not a folder and cannot be made";
    const fs::path probe = fs::path(folder) / ".zembrolia-capture-check";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "x";
        // Pushes the buffered byte out, so a failed write shows in the stream's state before the
        // test below.
        out.flush();
        if (!out) {
            fs::remove(probe, ec);
            return "cannot write to the capture folder " + folder;
        }
    }
    fs::remove(probe, ec);
    return {};
}

}  // namespace zb
