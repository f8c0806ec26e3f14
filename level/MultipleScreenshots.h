// Developer tool: F5 writes a large screenshot of what every active camera shows, drawn off screen at a size chosen
// by the screen's shape, as "<basePath>screenshot_NNN.png" with the first free number. Present only when the developer
// gives a capture folder (--capture-dir).
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace zb {

class MultipleScreenshots : public Component {
  public:
    static constexpr int32_t kLastIndex = 999;

    std::string basePath;  // the output folder, ending in "/"
    std::string templateName = "%sscreenshot_%03d.png";
    int32_t width = 2160;
    int32_t height = 3840;

    // The size by the screen's shape.
    void Start() override;
    // F5: one screenshot.
    void Update() override;

    // The file name for index `i`.
    std::string FileName(int32_t i) const;
    // The first index whose file does not exist yet; the last one when all do (it is then written over).
    int32_t NextFreeIndex() const;
    // One screenshot now; the file written, empty when nothing was (no active camera, or it could not be written).
    std::string makeScreenshots();

    // A root object with the tool writing into `folder` (a "/" is added when missing).
    static MultipleScreenshots* Install(const std::string& folder);
};

}  // namespace zb
