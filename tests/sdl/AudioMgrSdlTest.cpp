// The sound manager through SDL's own audio: under SDL's disk audio driver (which writes the mixed stream to a file
// instead of a sound card), a sound the game asks for reaches the stream as samples that are not silent, at the
// loudness the manager gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlAudio.h"
#include "platform/AudioMgr.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

TEST(AudioMgrSdlTest, APlayedSoundReachesTheDiskDriversStream) {
    const std::filesystem::path dir = test::FreshTempFolder("disk-audio");
    const std::filesystem::path out = dir / "stream.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    Engine::Reset();
    AudioClip::ClearRegistry();
    AudioMgr::MakeClips();
    AudioMgr::SetSoundSwitch(nullptr);
    AudioMgr& mgr = AudioMgr::Instance();
    mgr.Reset();

    auto audio = std::make_unique<SdlAudio>();
    if (!audio->open() || !std::filesystem::exists(out))
        GTEST_SKIP() << "SDL's disk audio driver is not available here (or SDL audio was started earlier)";
    Audio::SetDevice(audio.get());
    const float length = mgr.PlaySound("gui_button");
    ASSERT_GT(length, 0.0f);
    Engine::Get().RunFrame(1.0f / 60.0f);  // the manager's step plays it
    // The mixer runs on SDL's own thread: wait (a bounded while) until the clip and a buffer more have gone through.
    const auto clipSamples = static_cast<int64_t>(length * static_cast<float>(AudioClip::kSampleRate));
    for (int i = 0; i < 400 && audio->mixedSamples() < clipSamples + 4096; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(audio->mixedSamples(), clipSamples);
    Audio::SetDevice(nullptr);
    Engine::Reset();
    audio.reset();  // closes the device: the stream is on disk

    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    ASSERT_GE(samples.size(), static_cast<size_t>(clipSamples));
    float peak = 0.0f;
    size_t loud = 0;
    for (float s : samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
        if (std::fabs(s) > 0.05f) ++loud;
    }
    // The clip's peak (0.8, fading) times the manager's 0.45: audible, and never louder than the master allows.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 0.8f * AudioMgr::maxVolume + 1e-3f);
    EXPECT_GT(loud, static_cast<size_t>(AudioClip::kSampleRate) / 100);  // more than 10 ms of sound
    mgr.Reset();
    AudioClip::ClearRegistry();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zb
