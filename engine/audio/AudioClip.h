// Sound clips: mono float samples. The game ships no sound files: each clip name has a recipe (a short tone, sweep,
// chord or noise, optionally cut into pulses and fading away like a struck bell) and is synthesised on first use; a
// name without a recipe yields no clip, never a failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct SoundRecipe {
    enum class Kind { Tone, Sweep, Chord, Noise };
    enum class Wave { Sine, Square, Triangle, Saw };
    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    float frequency = 440.0f;   // Hz; the start of a sweep, the root of a chord
    float frequency2 = 880.0f;  // Hz; the end of a sweep
    float duration = 0.15f;     // seconds
    float volume = 0.8f;        // peak, 0..1
    float attack = 0.005f;      // seconds of fade-in
    float release = 0.06f;      // seconds of fade-out at the end
    uint32_t seed = 1;          // noise
    // Above 0: the sound dies away like a struck bell, its level times e^(-decay × seconds).
    float decay = 0.0f;
    // Above 1: the clip is cut into that many equal bursts (a pant, chewing, a double bark), each sounding for the
    // first `duty` of its share of the duration and silent for the rest, with short fades so no burst clicks.
    int32_t pulses = 1;
    float duty = 0.5f;
};

class AudioClip {
  public:
    static constexpr int32_t kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int32_t sampleRate = kSampleRate);
    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int32_t frequency() const { return sampleRate_; }
    int32_t channels() const { return 1; }
    // Seconds.
    float length() const;

    static std::shared_ptr<AudioClip> Synthesize(std::string name, const SoundRecipe& recipe);

    // ---- clips by name
    // A later registration replaces the recipe (and forgets the clip made from the old one).
    static void Register(std::string_view name, SoundRecipe recipe);
    // A ready clip under a name (tests, generated sounds).
    static void Register(std::shared_ptr<AudioClip> clip);
    // The clip of that name, synthesised on first use; null when the name has no recipe.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    static bool Has(std::string_view name);
    // Synthesises every registered clip (start-up).
    static void SynthesizeAll();
    static void ClearRegistry();

  private:
    std::string name_;
    std::vector<float> samples_;
    int32_t sampleRate_;
};

}  // namespace zb
