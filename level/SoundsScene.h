// The developer scene "sounds" (--scene sounds): plays every registered sound once, in the order of registration,
// through the sound manager, naming each on screen and in the log ("sounds: <n>/<count> <name>"), so a person can
// hear them all. Each waits for the one before to end and for its group's minimum delay, so none is dropped.
#pragma once

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class TextMesh;

class SoundsScene : public Component {
  public:
    static constexpr const char* kSceneName = "sounds";
    // Silence between two sounds, seconds.
    static constexpr float kGap = 0.25f;

    Handle<TextMesh> label;

    void Update() override;
    // Sounds played so far.
    size_t played() const { return next_; }
    bool done() const;

    static void RegisterScene();

  private:
    size_t next_ = 0;
    float wait_ = 0.3f;  // the window settles first
};

}  // namespace zb
