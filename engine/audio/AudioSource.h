// An audio source on an object: one clip with volume and loop, played, paused and stopped, plus one-shot plays of
// any clip with their own volume.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace zb {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    // Also applies to the voices playing now.
    void setVolume(float v);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Plays `c` once at volume × `volumeScale`; a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);

    void Awake() override;
    void OnDestroy() override;

  private:
    float effective(float scale) const;
    float volume_ = 1.0f;
    bool paused_ = false;
    int64_t voice_ = 0;
    struct Shot {
        int64_t voice;
        float scale;
    };
    std::vector<Shot> shots_;
};

}  // namespace zb
