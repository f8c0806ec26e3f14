// The sound manager: its tables, the admission of requests by real time and their countdown by the game's scaled
// time, the group bags, the loudness that reaches the device, the sound switch, and the clips made for every sound the
// game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Time.h"
#include "platform/AudioMgr.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class AudioMgrTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioClip::ClearRegistry();
        AudioMgr::MakeClips();
        AudioMgr::SetSoundSwitch(nullptr);
        mgr().Reset();
        mgr().clearCalls();
        Audio::SetDevice(nullptr);
        Audio::nullDevice().ClearPlayed();
    }
    void TearDown() override {
        AudioMgr::SetSoundSwitch(nullptr);
        Time::setTimeScale(1.0f);
        AudioClip::ClearRegistry();
        mgr().Reset();
        EngineTest::TearDown();
    }
    static AudioMgr& mgr() { return AudioMgr::Instance(); }
    // A clip of `seconds` for the sound, in place of its made one, so that entries stay in their group a known time.
    static void ClipOf(const std::string& sound, float seconds) {
        const std::string name = std::string(AudioMgr::kClipPrefix) + sound;
        AudioClip::Register(std::make_shared<AudioClip>(
            name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.5f)));
        mgr().Reset();
    }
    static size_t running(const char* group) { return mgr().group(group)->running.size(); }
    static std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& p : Audio::nullDevice().played()) out.push_back(p.clip);
        return out;
    }
};

TEST_F(AudioMgrTest, GroupsAndSoundsAreRegisteredInOrderWithTheirLimits) {
    const std::vector<std::string> groups = {"board_object_important",
                                             "board_object_movement",
                                             "board_object_effect",
                                             "board_object_ice",
                                             "board_fall",
                                             "board",
                                             "board2",
                                             "top_collect",
                                             "gui",
                                             "important",
                                             "pet_map_tap",
                                             "pet_eat",
                                             "pet_bark",
                                             "pet_pant",
                                             "pet_bark_end"};
    EXPECT_EQ(mgr().groupNames(), groups);
    struct Limits {
        const char* group;
        int32_t concurrency;
        float minDelay;
    };
    for (const Limits& l : {Limits{"board_object_important", 10, -1.0f}, Limits{"board_object_movement", 10, 0.001f},
                            Limits{"board_fall", 3, 0.22f}, Limits{"board", 5, 0.05f}, Limits{"important", 500, -1.0f},
                            Limits{"pet_map_tap", 2, 2.0f}, Limits{"pet_bark_end", 2, 1.0f}}) {
        SCOPED_TRACE(l.group);
        EXPECT_EQ(mgr().group(l.group)->maximumConcurrency, l.concurrency);
        EXPECT_FLOAT_EQ(mgr().group(l.group)->minDelay, l.minDelay);
    }

    const auto& sounds = mgr().soundNames();
    ASSERT_EQ(sounds.size(), 49u);
    EXPECT_EQ(sounds.front(), "got_reward");
    EXPECT_EQ(sounds[1], "wheel1");
    EXPECT_EQ(sounds[6], "match");
    EXPECT_EQ(sounds.back(), "dog_barkend3");
    struct Row {
        const char* sound;
        const char* group;
        float volume;
    };
    for (const Row& r :
         {Row{"match3", "board", 0.8f}, Row{"collected", "board", 0.7f}, Row{"gnome", "board", 0.35f},
          Row{"fall_down", "board_fall", 0.5f}, Row{"collect2", "top_collect", 0.3f}, Row{"game_star2", "gui", 1.3f},
          Row{"change_hat", "gui", 1.8f}, Row{"dog_eat1", "pet_eat", 1.0f}}) {
        SCOPED_TRACE(r.sound);
        const AudioMgr::SoundInfo* s = mgr().sound(r.sound);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->soundGroup->name, r.group);
        EXPECT_FLOAT_EQ(s->volume, r.volume);
    }
    // Three groups hold no sound: asking one of them plays nothing.
    for (const char* empty : {"board_object_important", "board_object_movement", "board_object_ice"})
        EXPECT_EQ(mgr().PlaySoundGroup(empty), 0.0f) << empty;
}

// Every name the game's callers ask for (the board's and the windows'), and every registered sound, has a made clip
// that is neither empty nor silent.
TEST_F(AudioMgrTest, EverySoundTheGameAsksForHasAnAudibleClip) {
    std::vector<std::string> asked = {
        "gui_coins",      "game_star1", "game_star2",     "game_star3", "game_lose", "fireworks2", "transition_in",
        "transition_out", "got_reward", "powerup_appear", "whoosh",     "sweet",     "fall_down",  "collected",
        "gnome",          "match1",     "match2",         "match3",     "match4",    "match5",     "match_gen_effect",
        "line_effect",    "bomb_effect"};
    for (const std::string& name : asked) EXPECT_NE(mgr().sound(name), nullptr) << name << " is not a sound";
    for (const std::string& name : mgr().soundNames()) {
        SCOPED_TRACE(name);
        const auto clip = AudioClip::Load(std::string(AudioMgr::kClipPrefix) + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.02f);
        float peak = 0.0f;
        for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
    // Members of one family do not sound alike: the cascade climbs.
    EXPECT_NE(AudioClip::Load("audio_match1")->samples(), AudioClip::Load("audio_match5")->samples());
}

// The admission rules, one case a row: what the group holds and what reached the device after the requests.
TEST_F(AudioMgrTest, AdmissionFollowsConcurrencyAndMinimumDelayByRealTime) {
    ClipOf("match", 1.0f);
    ClipOf("match1", 1.0f);
    // Two requests in one frame: the second lies within the 0.05 s minimum delay and is dropped, but still gets the
    // clip's length.
    EXPECT_FLOAT_EQ(mgr().PlaySound("match1"), 1.0f);
    EXPECT_FLOAT_EQ(mgr().PlaySound("match1"), 1.0f);
    EXPECT_EQ(running("board"), 1u);
    Frames(1);
    EXPECT_EQ(played(), std::vector<std::string>{"audio_match1"});

    // Five entries spaced past the minimum delay fill the group; the sixth is dropped while they run (each holds its
    // place for its clip's length), and once they are over the group takes requests again.
    for (int i = 0; i < 4; ++i) {
        Frames(4);  // 0.067 s
        mgr().PlaySound(i % 2 ? "match" : "match1");
    }
    EXPECT_EQ(running("board"), 5u);
    Frames(4);
    mgr().PlaySound("match");
    EXPECT_EQ(running("board"), 5u);
    Frames(70);
    EXPECT_EQ(running("board"), 0u);
    mgr().PlaySound("match");
    EXPECT_EQ(running("board"), 1u);
    EXPECT_EQ(played().size(), 5u);
}

TEST_F(AudioMgrTest, ZeroTimesIsAdmittedAndLeavesWithoutPlaying) {
    mgr().PlaySound("match2", 0);
    EXPECT_EQ(running("board"), 1u);
    // It moved the group's last action: a request in the same frame is within the minimum delay.
    mgr().PlaySound("match3");
    EXPECT_EQ(running("board"), 1u);
    Frames(1);
    EXPECT_EQ(running("board"), 0u);
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioMgrTest, RepeatsWaitTheClipsLengthPlusTheDelay) {
    ClipOf("gui_button", 0.1f);
    mgr().PlaySound("gui_button", 3, 0.2f);
    Frames(1);
    EXPECT_EQ(played().size(), 1u);
    // Frames of 1/60 s until the next play: 0.1 s of clip and 0.2 s of delay, 18 frames give or take the rounding.
    auto framesUntilPlays = [this](size_t n) {
        int frames = 0;
        while (played().size() < n && frames < 200) {
            Frames(1);
            ++frames;
        }
        return frames;
    };
    EXPECT_NEAR(framesUntilPlays(2), 18, 1);
    EXPECT_NEAR(framesUntilPlays(3), 18, 1);
    // After the last play only the clip's length remains (6 frames), then the entry leaves its group.
    Frames(3);
    EXPECT_EQ(running("gui"), 1u);
    Frames(5);
    EXPECT_EQ(running("gui"), 0u);
    EXPECT_EQ(played().size(), 3u);
}

// With the game's clock stopped, requests are admitted by real time and play, but their countdown stands still until
// time runs again.
TEST_F(AudioMgrTest, AStoppedClockAdmitsByRealTimeButHoldsTheCountdown) {
    ClipOf("whoosh", 0.2f);
    Time::setTimeScale(0.0f);
    mgr().PlaySound("whoosh");
    Frames(20);  // 0.33 s of real time: past the group's 0.22 s minimum delay
    mgr().PlaySound("whoosh");
    EXPECT_EQ(running("board_fall"), 2u);
    Frames(60);
    EXPECT_EQ(played().size(), 2u);
    EXPECT_EQ(running("board_fall"), 2u);
    Time::setTimeScale(1.0f);
    Frames(15);
    EXPECT_EQ(running("board_fall"), 0u);
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(AudioMgrTest, UnknownNamesMissingClipsAndSoundsOffQueueNothing) {
    EXPECT_EQ(mgr().PlaySound("no_such_sound"), 0.0f);
    EXPECT_EQ(mgr().PlaySoundGroup("no_such_group"), 0.0f);

    // A sound whose clip is missing neither plays nor fails, and gives 0; it says so once.
    AudioClip::ClearRegistry();
    mgr().Reset();
    EXPECT_EQ(mgr().PlaySound("sweet"), 0.0f);
    EXPECT_EQ(mgr().PlaySound("sweet"), 0.0f);
    EXPECT_EQ(running("gui"), 0u);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("no clip audio_sweet") != std::string::npos; }),
              1);
    AudioMgr::MakeClips();
    mgr().Reset();

    bool soundsOn = false;
    AudioMgr::SetSoundSwitch([&] { return soundsOn; });
    for (const std::string& name : mgr().soundNames()) EXPECT_EQ(mgr().PlaySound(name), 0.0f) << name;
    for (const std::string& group : mgr().groupNames()) EXPECT_EQ(mgr().PlaySoundGroup(group), 0.0f) << group;
    Frames(2);
    EXPECT_TRUE(played().empty());
    for (const std::string& group : mgr().groupNames()) EXPECT_TRUE(mgr().group(group)->running.empty()) << group;

    // Switching sounds off stops no entry already admitted: its remaining plays still run.
    soundsOn = true;
    ClipOf("goals", 0.1f);
    mgr().PlaySound("goals", 2);
    Frames(1);
    soundsOn = false;
    Frames(10);
    EXPECT_EQ(played(), (std::vector<std::string>{"audio_goals", "audio_goals"}));
    // Every request is on the record, played or not.
    EXPECT_EQ(mgr().calls().back(), "PlaySound(goals)");
}

TEST_F(AudioMgrTest, AGroupBagNeverRepeatsAMember) {
    UseFrameTime(1.1f);  // past the group's one-second minimum delay and every bark's length
    std::vector<std::string> picks;
    for (int i = 0; i < 30; ++i) {
        EXPECT_GT(mgr().PlaySoundGroup("pet_bark"), 0.0f);
        Frames(1);
    }
    picks = played();
    ASSERT_EQ(picks.size(), 30u);
    EXPECT_EQ(std::set<std::string>(picks.begin(), picks.begin() + 3),
              (std::set<std::string>{"audio_dog_bark1", "audio_dog_bark2", "audio_dog_bark3"}));
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << "pick " << i;
}

// The loudness at the device is the table volume × 1 × 0.45, above 1 included.
TEST_F(AudioMgrTest, LoudnessIsTheTableVolumeTimesTheMaster) {
    struct Case {
        const char* sound;
        float loudness;
    };
    for (const Case& c :
         {Case{"game_star1", 0.585f}, Case{"change_hat", 0.81f}, Case{"match4", 0.36f}, Case{"collect1", 0.135f}}) {
        SCOPED_TRACE(c.sound);
        Audio::nullDevice().ClearPlayed();
        mgr().Reset();
        mgr().PlaySound(c.sound);
        Frames(1);
        ASSERT_EQ(Audio::nullDevice().played().size(), 1u);
        EXPECT_EQ(Audio::nullDevice().played()[0].clip, std::string("audio_") + c.sound);
        EXPECT_NEAR(Audio::nullDevice().played()[0].volume, c.loudness, 1e-5f);
    }
}

// The manager is never missing: before its clips exist it answers 0, and a fresh engine (its clocks back at 0) finds
// it ready again, not blocked by what ran on the old one.
TEST_F(AudioMgrTest, RequestsBeforeTheClipsAndAfterAFreshEngineAreSafe) {
    AudioClip::ClearRegistry();
    mgr().Reset();
    EXPECT_EQ(mgr().PlaySound("gui_button"), 0.0f);
    EXPECT_EQ(mgr().source(), nullptr);

    AudioMgr::MakeClips();
    mgr().Reset();
    Frames(30);
    mgr().PlaySound("dog_whine1");
    EXPECT_EQ(running("pet_map_tap"), 1u);
    Engine::Reset();
    Time::Reset();
    EXPECT_GT(mgr().PlaySound("dog_whine2"), 0.0f);
    EXPECT_EQ(running("pet_map_tap"), 1u);
    Frames(1);
    EXPECT_EQ(played().back(), "audio_dog_whine2");
}

}  // namespace
}  // namespace zb
