// Where sound goes: the backend's mixer. The null device (the default) plays nothing and records every play, so
// tests can see what would have sounded. A master volume and pause apply to everything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zb {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Starts a voice; returns its id (> 0), or 0 when it cannot play.
    virtual int64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(int64_t voice) = 0;
    virtual void SetVolume(int64_t voice, float volume) = 0;
    virtual void SetPaused(int64_t voice, bool paused) = 0;
    virtual bool IsPlaying(int64_t voice) const = 0;
    virtual bool headless() const { return false; }
};

class NullAudioDevice : public AudioDevice {
  public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    int64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(int64_t voice) override;
    void SetVolume(int64_t voice, float volume) override;
    void SetPaused(int64_t, bool) override {}
    // A voice counts as playing for its clip's length of real time (for ever when looping) unless stopped.
    bool IsPlaying(int64_t voice) const override;
    bool headless() const override { return true; }
    const std::vector<Played>& played() const { return played_; }
    // Voices still tracked (finished ones are dropped by the next play).
    size_t voiceCount() const { return voices_.size(); }
    void ClearPlayed() { played_.clear(); }

  private:
    struct Voice {
        int64_t id;
        float endsAt;  // real time since start-up; negative: loops
        float volume;
    };
    std::vector<Played> played_;
    std::vector<Voice> voices_;
    int64_t next_ = 0;
};

class Audio {
  public:
    // The device in use: the one set, else a shared null device.
    static AudioDevice& device();
    // Not owned; null goes back to the null device.
    static void SetDevice(AudioDevice* device);
    static NullAudioDevice& nullDevice();
    // Multiplies every voice's volume (0..1).
    static float masterVolume();
    static void setMasterVolume(float v);
    static bool paused();
    static void setPaused(bool p);
};

}  // namespace zb
