// What the developer's capture tools share: the scene's cameras in depth order drawn off screen into one texture
// (`Camera::Render`, so it works with or without a window), the picture written as an opaque PNG, the size table by
// the screen's shape, and the start-up check of a capture folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zb {

class Camera;
class RenderTexture;
class Texture;

class CaptureCameras {
  public:
    struct Size {
        int32_t width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };

    // Strictly above 0.95 r and strictly below 1.05 r.
    static bool CloseTo(float ratio, float r);
    // Screenshot and movie frame sizes for a screen of width / height `ratio` (3:4 tested first, then 9:16).
    static Size ScreenshotSize(float ratio);
    static Size MovieSize(float ratio);
    // The screen's width / height now.
    static float ScreenRatio();

    // The cameras of the scene by ascending depth: only the active ones, or every one, active or not. Cameras that
    // draw into a texture of their own (a blurred backdrop) are not on the screen and are left out.
    static std::vector<Camera*> InDepthOrder(bool includeInactive);
    // Draws each camera in order into `target` (pointed at it and back), after clearing it to opaque black.
    static void RenderInto(const std::vector<Camera*>& cameras, const std::shared_ptr<RenderTexture>& target);
    // The texture as a PNG with every pixel opaque; false (with a log line) when the file cannot be written.
    static bool WriteOpaquePng(const std::string& path, const Texture& picture);

    // Makes the folder when missing and checks a file can be written in it: empty when it can, else why not.
    static std::string FolderProblem(const std::string& folder);
};

}  // namespace zb
