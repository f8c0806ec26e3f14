/*
 * Builds mono samples from recipes and keeps a process-wide table of clips by name. Registering a
 * recipe only stores it; Load or SynthesizeAll later runs Synthesize and caches the clip in the
 * same entry, so later loads share one object. Synthesize makes a raw wave or noise value per
 * sample, then multiplies it by fades, decay, pulse gate and volume. The table has no lock, so
 * callers on several threads must take turns.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Math.h"

namespace zb {
namespace {

struct Entry {
    SoundRecipe recipe;
    bool hasRecipe = false;
    std::shared_ptr<AudioClip> clip;
};

// A function-local static is built on first use, so clips can be registered even from other static
// initialisers.
std::map<std::string, Entry, std::less<>>& registry() {
    static std::map<std::string, Entry, std::less<>> r;
    return r;
}

// Phase counts cycles and only its fraction matters. The triangle runs from 1 at 0 through 0 at
// 0.25 to -1 at 0.5 and back.
float wave(SoundRecipe::Wave w, float phase) {
    const float f = phase - std::floor(phase);
    switch (w) {
        case SoundRecipe::Wave::Square:
            return f < 0.5f ? 1.0f : -1.0f;
        case SoundRecipe::Wave::Triangle:
            return 4.0f * std::fabs(f - 0.5f) - 1.0f;
        case SoundRecipe::Wave::Saw:
            return 2.0f * f - 1.0f;
        case SoundRecipe::Wave::Sine:
            break;
    }
    return std::sin(f * 2.0f * Mathf::PI);
}

}  // namespace

// Replacing a rate of zero or less keeps the division in length() valid.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int32_t sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate) {}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, const SoundRecipe& r) {
    const float duration = Mathf::Clamp(r.duration, 0.001f, 10.0f);
    // The clamped duration bounds the buffer to between 44 and 441000 samples.
    const auto n = static_cast<size_t>(duration * kSampleRate);
    std::vector<float> s(n);
    uint32_t noise = r.seed ? r.seed : 1;
    const int32_t pulses = std::clamp(r.pulses, 1, 64);
    const float duty = Mathf::Clamp(r.duty, 0.05f, 1.0f);
    // 0..1 within the burst's share of the clip; the first and last 10 % of a burst fade in and out.
    auto pulseGate = [pulses, duty](float u) {
        // With 2 pulses and duty 0.5, u = 0.1 gives f = 0.4 and full level, while u = 0.3 gives f
        // = 1.2 and silence.
        const float within = u * static_cast<float>(pulses);
        const float f = (within - std::floor(within)) / duty;
        if (f >= 1.0f) return 0.0f;
        return std::min({1.0f, f / 0.1f, (1.0f - f) / 0.1f});
    };
    double phase = 0.0, phase2 = 0.0, phase3 = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float u = static_cast<float>(i) / static_cast<float>(n);
        float v = 0.0f;
        switch (r.kind) {
            case SoundRecipe::Kind::Tone:
                phase += r.frequency / kSampleRate;
                v = wave(r.wave, static_cast<float>(phase));
                break;
            case SoundRecipe::Kind::Sweep:
                // Adding up phase step by step lets the pitch glide without jumps in the wave.
                // Halfway through a 440 to 880 Hz sweep the step is 660 / 44100 of a cycle.
                phase += (r.frequency + (r.frequency2 - r.frequency) * u) / kSampleRate;
                v = wave(r.wave, static_cast<float>(phase));
                break;
            case SoundRecipe::Kind::Chord:
                phase += r.frequency / kSampleRate;
                phase2 += r.frequency * 1.25f / kSampleRate;  // major third
                phase3 += r.frequency * 1.5f / kSampleRate;   // fifth
                v = (wave(r.wave, static_cast<float>(phase)) + wave(r.wave, static_cast<float>(phase2)) +
                     wave(r.wave, static_cast<float>(phase3))) /
                    3.0f;
                break;
            case SoundRecipe::Kind::Noise:
                noise = noise * 1664525u + 1013904223u;
                // The top 24 bits, divided by 2^23 and shifted down by 1, cover -1 up to just
                // below 1.
                v = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
                break;
        }
        float env = 1.0f;
        if (r.attack > 0.0f && t < r.attack) env = t / r.attack;
        const float left = duration - t;
        // Where attack and release overlap in a short clip, the lower of the two fades wins.
        if (r.release > 0.0f && left < r.release) env = std::min(env, left / r.release);
        if (r.decay > 0.0f) env *= std::exp(-r.decay * t);
        if (pulses > 1) env *= pulseGate(u);
        s[i] = v * env * Mathf::Clamp01(r.volume);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(s));
}

void AudioClip::Register(std::string_view name, SoundRecipe recipe) {
    Entry& e = registry()[std::string(name)];
    e.recipe = recipe;
    e.hasRecipe = true;
    // Dropping the cached clip makes the next Load use the new recipe; anyone still holding the
    // old clip keeps it alive.
    e.clip.reset();
}

void AudioClip::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    // std::move is only a cast here, so name() is read before the assignment empties the pointer.
    // A recipe under that name stays stored but is not used while this clip is set.
    registry()[clip->name()].clip = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip && e.hasRecipe) e.clip = Synthesize(std::string(name), e.recipe);
    return e.clip;
}

bool AudioClip::Has(std::string_view name) {
    return registry().count(name) > 0;
}

void AudioClip::SynthesizeAll() {
    for (auto& [name, e] : registry())
        if (!e.clip && e.hasRecipe) e.clip = Synthesize(name, e.recipe);
}

void AudioClip::ClearRegistry() {
    registry().clear();
}

}  // namespace zb
