/*
 * Holds the global choice of audio device, the master volume and the pause flag, and implements
 * the silent device used when none is set. That device imitates playback by noting when each voice
 * would end and comparing this with real time. Its list of plays grows until ClearPlayed, while
 * ended voices are pruned on the next Play.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/base/Math.h"
#include "engine/base/Time.h"

namespace zb {
namespace {

AudioDevice* g_device = nullptr;
float g_master = 1.0f;
bool g_paused = false;

}  // namespace

int64_t NullAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    played_.push_back({clip->name(), volume, loop});
    const float now = Time::realtimeSinceStartup();
    // One-shots nobody stops would otherwise pile up over a long headless run.
    std::erase_if(voices_, [now](const Voice& v) { return v.endsAt >= 0.0f && now >= v.endsAt; });
    // Counting from 1 keeps 0 free to mean that nothing was started.
    const int64_t id = ++next_;
    voices_.push_back({id, loop ? -1.0f : now + clip->length(), volume});
    return id;
}

void NullAudioDevice::Stop(int64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetVolume(int64_t voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}

bool NullAudioDevice::IsPlaying(int64_t voice) const {
    const float now = Time::realtimeSinceStartup();
    // At exactly endsAt a voice has ended, matching the test that prunes it in Play.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice && (v.endsAt < 0.0f || now < v.endsAt); });
}

AudioDevice& Audio::device() {
    return g_device ? *g_device : nullDevice();
}
// The pointer is kept as given, so the device must outlive its use or be replaced first.
void Audio::SetDevice(AudioDevice* d) {
    g_device = d;
}

NullAudioDevice& Audio::nullDevice() {
    static NullAudioDevice d;
    return d;
}

float Audio::masterVolume() {
    return g_master;
}
void Audio::setMasterVolume(float v) {
    g_master = Mathf::Clamp01(v);
}
bool Audio::paused() {
    return g_paused;
}
void Audio::setPaused(bool p) {
    g_paused = p;
}

}  // namespace zb
