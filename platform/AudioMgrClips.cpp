// The game's sounds, made at start-up from recipes (the game ships no sound files): tones and chimes for the
// interface, pops, clicks and whooshes for the board, and barks, whines, pants and chewing for the pets. Numbered
// sounds of one family differ in pitch, so a player hears the cascade climb or the pet vary.
#include <string>

#include "engine/base/Log.h"
#include "platform/AudioMgr.h"

namespace zb {
namespace {

using Kind = SoundRecipe::Kind;
using Wave = SoundRecipe::Wave;

SoundRecipe tone(Wave wave, float hz, float seconds, float volume, float decay = 0.0f) {
    SoundRecipe r;
    r.kind = Kind::Tone;
    r.wave = wave;
    r.frequency = hz;
    r.duration = seconds;
    r.volume = volume;
    r.decay = decay;
    r.release = seconds * 0.3f;
    return r;
}

SoundRecipe sweep(Wave wave, float fromHz, float toHz, float seconds, float volume) {
    SoundRecipe r;
    r.kind = Kind::Sweep;
    r.wave = wave;
    r.frequency = fromHz;
    r.frequency2 = toHz;
    r.duration = seconds;
    r.volume = volume;
    r.release = seconds * 0.3f;
    return r;
}

// A struck chord that rings away.
SoundRecipe chime(float rootHz, float seconds, float volume) {
    SoundRecipe r;
    r.kind = Kind::Chord;
    r.wave = Wave::Sine;
    r.frequency = rootHz;
    r.duration = seconds;
    r.volume = volume;
    r.attack = 0.004f;
    r.decay = 4.0f / seconds;
    r.release = seconds * 0.2f;
    return r;
}

SoundRecipe noise(float seconds, float volume, uint32_t seed, float attack, int32_t pulses = 1, float duty = 0.5f) {
    SoundRecipe r;
    r.kind = Kind::Noise;
    r.duration = seconds;
    r.volume = volume;
    r.seed = seed;
    r.attack = attack;
    r.release = seconds * 0.4f;
    r.pulses = pulses;
    r.duty = duty;
    return r;
}

// The number at the end of a family's name ("match3" -> 3), 0 without one.
int32_t numberOf(std::string_view name) {
    int32_t n = 0, scale = 1;
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') {
        n += (name.back() - '0') * scale;
        scale *= 10;
        name.remove_suffix(1);
    }
    return n;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

SoundRecipe AudioMgr::RecipeOf(std::string_view name) {
    const auto n = static_cast<float>(numberOf(name));
    // ---- the board: pops that climb with the cascade, clicks, blasts and whooshes
    if (startsWith(name, "match_gen_effect")) return chime(660.0f, 0.35f, 0.7f);
    if (startsWith(name, "match")) return sweep(Wave::Sine, 520.0f + 90.0f * n, 260.0f + 60.0f * n, 0.09f, 0.9f);
    if (startsWith(name, "wheel")) return tone(Wave::Square, 1400.0f + 200.0f * n, 0.035f, 0.5f, 60.0f);
    if (name == "bomb_effect") return noise(0.45f, 0.9f, 7, 0.002f);
    if (name == "line_effect") return sweep(Wave::Saw, 1500.0f, 300.0f, 0.28f, 0.6f);
    if (name == "collected") return tone(Wave::Triangle, 1046.5f, 0.12f, 0.7f, 18.0f);
    if (name == "powerup_appear") return sweep(Wave::Triangle, 400.0f, 1400.0f, 0.3f, 0.7f);
    if (name == "gnome") return sweep(Wave::Square, 180.0f, 240.0f, 0.22f, 0.5f);
    if (name == "whoosh") return noise(0.3f, 0.6f, 3, 0.12f);
    if (name == "fall_down") return sweep(Wave::Sine, 700.0f, 180.0f, 0.2f, 0.8f);
    if (startsWith(name, "collect")) return tone(Wave::Sine, 1046.5f + 130.0f * n, 0.1f, 0.8f, 25.0f);
    // ---- the interface: tones and chimes
    if (name == "gui_button") return tone(Wave::Sine, 880.0f, 0.07f, 0.8f, 30.0f);
    if (name == "gui_coins") return chime(1318.5f, 0.25f, 0.7f);
    if (startsWith(name, "game_star")) return chime(440.0f * (1.0f + 0.25f * n), 0.45f, 0.7f);
    if (name == "game_lose") return sweep(Wave::Triangle, 440.0f, 196.0f, 0.7f, 0.7f);
    if (name == "fireworks2") return noise(0.6f, 0.7f, 11, 0.001f, 3, 0.4f);
    if (name == "transition_in") return sweep(Wave::Sine, 300.0f, 900.0f, 0.4f, 0.6f);
    if (name == "transition_out") return sweep(Wave::Sine, 900.0f, 300.0f, 0.4f, 0.6f);
    if (name == "goals") return chime(587.3f, 0.4f, 0.7f);
    if (name == "sweet") return chime(784.0f, 0.5f, 0.7f);
    if (name == "level_unlock") return sweep(Wave::Triangle, 523.3f, 1046.5f, 0.5f, 0.7f);
    if (name == "change_hat") return sweep(Wave::Triangle, 600.0f, 1200.0f, 0.25f, 0.5f);
    if (name == "got_reward") return chime(523.3f, 0.8f, 0.8f);
    // ---- the pets
    if (startsWith(name, "dog_whine")) return sweep(Wave::Sine, 900.0f + 80.0f * n, 1300.0f + 80.0f * n, 0.5f, 0.6f);
    if (startsWith(name, "dog_eat")) return noise(0.45f, 0.5f, 20 + static_cast<uint32_t>(n), 0.002f, 3, 0.35f);
    if (startsWith(name, "dog_barkend")) {
        SoundRecipe r = sweep(Wave::Square, 420.0f + 30.0f * n, 200.0f, 0.3f, 0.5f);
        r.pulses = 2;
        r.duty = 0.7f;
        return r;
    }
    if (startsWith(name, "dog_bark")) return sweep(Wave::Square, 520.0f + 40.0f * n, 260.0f, 0.16f, 0.55f);
    if (startsWith(name, "dog_pant")) return noise(0.6f, 0.35f, 30 + static_cast<uint32_t>(n), 0.01f, 4, 0.5f);
    // A sound added without a recipe of its own still gets a plain beep.
    return tone(Wave::Sine, 660.0f, 0.1f, 0.6f);
}

void AudioMgr::MakeClips() {
    AudioMgr& mgr = Instance();
    for (const std::string& name : mgr.soundNames()) {
        const std::string clip = std::string(kClipPrefix) + name;
        // The engine synthesises each clip at its first play, so a start-up (or a headless run) pays for none.
        if (!AudioClip::Has(clip)) AudioClip::Register(clip, RecipeOf(name));
    }
    LogInfo(std::string("AudioMgr: ").append(std::to_string(mgr.soundNames().size())).append(" sounds registered"));
}

}  // namespace zb
