/*
 * Plays clips by mixing the active voices into one mono float stream that SDL asks for on its own
 * audio thread. Play adds a voice and returns its id, the other calls find the voice by that id,
 * and mix drops a voice once its clip has run out. SDL holds the device lock while the callback
 * runs, so the methods that touch the voice list take that lock too. Without a device the calls do
 * nothing.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace zb {

SdlAudio::SdlAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("SdlAudio: no audio (") + SDL_GetError() + "), sound is off");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    // The final 0 allows no change of format, so SDL converts for the hardware itself and mix can
    // count on mono float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        LogWarning(std::string("SdlAudio: cannot open the audio device (") + SDL_GetError() + "), sound is off");
        return;
    }
    // A device opens paused; this starts the callback.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // Closing ends the callback before the voices it reads are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::callback(void* self, uint8_t* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    // SDL gives the length in bytes: 4096 bytes are 1024 mono samples.
    a->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void SdlAudio::mix(float* out, int frames) {
    std::memset(out, 0, static_cast<size_t>(frames) * sizeof(float));
    const float master = Audio::paused() ? 0.0f : Audio::masterVolume();
    for (Voice& v : voices_) {
        if (v.paused || !v.clip) continue;
        const auto& s = v.clip->samples();
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                // The test for an empty clip keeps a looping voice from reading sample 0 of
                // nothing.
                if (!v.loop || s.empty()) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume * master;
        }
    }
    // Voices add up and may pass full scale: 0.8 and 0.7 make 1.5, cut to 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.clip && v.position >= v.clip->samples().size(); });
    mixed_ += frames;
}

int64_t SdlAudio::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    // 0 is never a real voice, since ids are counted up before use and start at 1.
    if (!device_ || !clip) return 0;
    SDL_LockAudioDevice(device_);
    const int64_t id = ++next_;
    voices_.push_back({id, std::move(clip), 0, volume, loop, false});
    SDL_UnlockAudioDevice(device_);
    return id;
}

void SdlAudio::Stop(int64_t voice) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetVolume(int64_t voice, float volume) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetPaused(int64_t voice, bool paused) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_)
        if (v.id == voice) v.paused = paused;
    SDL_UnlockAudioDevice(device_);
}

bool SdlAudio::IsPlaying(int64_t voice) const {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    // A paused voice is still in the list and counts as playing.
    const bool found = std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    SDL_UnlockAudioDevice(device_);
    return found;
}

}  // namespace zb
