// The SDL audio device: mixes every playing voice (mono float) in SDL's audio callback.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace zb {

class SdlAudio : public AudioDevice {
  public:
    // Opens the default output; check `open()`.
    SdlAudio();
    ~SdlAudio() override;
    bool open() const { return device_ != 0; }

    int64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(int64_t voice) override;
    void SetVolume(int64_t voice, float volume) override;
    void SetPaused(int64_t voice, bool paused) override;
    bool IsPlaying(int64_t voice) const override;
    // Samples mixed so far (tests see the callback run).
    int64_t mixedSamples() const { return mixed_.load(); }

  private:
    static void callback(void* self, uint8_t* stream, int len);
    void mix(float* out, int frames);
    struct Voice {
        int64_t id;
        std::shared_ptr<const AudioClip> clip;
        size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    uint32_t device_ = 0;
    std::vector<Voice> voices_;
    int64_t next_ = 0;
    std::atomic<int64_t> mixed_{0};
};

}  // namespace zb
