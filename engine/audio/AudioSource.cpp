/*
 * Drives voices on the current audio device through the ids it returns, with 0 meaning no voice.
 * One main voice follows Play, Stop and Pause, while one-shots are tracked apart, so that volume
 * changes and destruction reach them too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace zb {

// mute is read when a voice starts and when setVolume runs; changing the field does not itself
// reach sounding voices.
float AudioSource::effective(float scale) const {
    return mute ? 0.0f : volume_ * scale;
}

void AudioSource::setVolume(float v) {
    volume_ = Mathf::Clamp01(v);
    AudioDevice& d = Audio::device();
    if (voice_) d.SetVolume(voice_, effective(1.0f));
    for (const Shot& s : shots_) d.SetVolume(s.voice, effective(s.scale));
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioDevice& d = Audio::device();
    if (voice_) d.Stop(voice_);
    voice_ = clip ? d.Play(clip, effective(1.0f), loop) : 0;
    paused_ = false;
}

void AudioSource::Stop() {
    if (voice_) Audio::device().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (voice_) Audio::device().SetPaused(voice_, true);
    paused_ = voice_ != 0;
}

void AudioSource::UnPause() {
    if (voice_) Audio::device().SetPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return voice_ && !paused_ && Audio::device().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    AudioDevice& d = Audio::device();
    std::erase_if(shots_, [&d](const Shot& s) { return !d.IsPlaying(s.voice); });
    // The scale is stored so setVolume can recompute the level: volume 0.5 with scale 0.8 gives
    // 0.4.
    if (const int64_t v = d.Play(c, effective(volumeScale), false)) shots_.push_back({v, volumeScale});
}

void AudioSource::OnDestroy() {
    AudioDevice& d = Audio::device();
    if (voice_) d.Stop(voice_);
    for (const Shot& s : shots_) d.Stop(s.voice);
    shots_.clear();
    voice_ = 0;
}

}  // namespace zb
