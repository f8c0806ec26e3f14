// Developer tool: while enabled, every frame of the game is one numbered PNG, drawn off screen by every camera (active
// or not) in depth order, and the game clock advances 1/frameRate s a frame whatever the real time, so the frames
// play back as a smooth film. Frames go to "<path>/<fileName>/<fileName>_NNNNN.png", numbered from 1. Present only when
// the developer gives a movie folder (--movie-dir).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class RenderTexture;
class TextMesh;

class CaptureMovie : public Component {
  public:
    int32_t frameRate = 30;
    std::string path;                 // the output folder
    std::string fileName = "scene1";  // the take's name
    Handle<TextMesh> videoTimestamp;  // when set, shows the frame's time in seconds
    bool isEnabled = false;
    int32_t index = 1;  // the next frame's number
    int32_t resWidth = 3840;
    int32_t resHeight = 2160;

    // The size by the screen's shape.
    void Start() override;
    // After the frame's updates, so the frame shows the state they left.
    void LateUpdate() override;

    // Captures one frame now (the per-frame step); the file written, empty when none was.
    std::string CaptureFrame();
    // The frame's file for number `i`.
    std::string FrameFile(int32_t i) const;
    const std::shared_ptr<RenderTexture>& target() const { return target_; }

    // A root object with the tool recording into `folder`, enabled.
    static CaptureMovie* Install(const std::string& folder);

  private:
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace zb
