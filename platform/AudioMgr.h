// The sound manager: every short sound of the game by name, or a random member of a group, played on one audio
// source of its own. A group limits how many of its sounds run at once and how soon after the last accepted one a new
// one may start (admission by real time), so that a cascade of matches does not stack dozens of identical sounds; an
// accepted request then counts down by the game's scaled frame time. Nothing plays while the player's sound switch is
// off, read at every request. No music is played here.
//
// It is a service object, never missing: the callers reach it through `Instance()` from the first frame on. Its
// groups and sounds are fixed at construction; the clips "audio_" + name are registered at start-up (`MakeClips`) and
// synthesised at their first play, and a request for a sound whose clip is not there (yet) does nothing and returns 0.
// Every request, admitted or not, is kept in `calls()` as "PlaySound(<name>)" or "PlaySoundGroup(<group>)".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SmartRandomList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "platform/PlatformStandIn.h"

namespace zb {

class AudioMgr : public PlatformStandIn {
  public:
    // Applied at the moment a clip is played.
    static constexpr float maxVolume = 0.45f;
    // The factor of a sound's own volume when a request carries none.
    static float soundVolume;
    static constexpr const char* kClipPrefix = "audio_";
    // The root object that carries the manager's audio source and its per-frame step.
    static constexpr const char* kSoundsObject = "Sounds";
    static constexpr float kNever = -1.0e9f;

    // One accepted request.
    struct ClipInfo {
        std::shared_ptr<AudioClip> clip;
        int32_t repeat = 0;   // plays still due
        float time = 0.0f;    // seconds until the next step
        float delay = 0.0f;   // extra seconds between two plays
        float volume = 1.0f;  // of each play, before maxVolume
    };

    struct SoundGroup {
        std::string name;
        int32_t maximumConcurrency = 0;
        float minDelay = -1.0f;  // seconds of real time between two accepted requests; negative: no minimum
        // Real time of the last accepted request; before the first one, so long ago that the first is never held
        // back by the minimum delay (at start-up, or in the first seconds after a fresh engine).
        float lastAction = kNever;
        std::vector<ClipInfo> running;
        // Admission: appends the request unless the group is full or within its minimum delay of the last one.
        // Whether it was accepted.
        bool Play(std::shared_ptr<AudioClip> clip, int32_t times, float delay, float volume);
    };

    struct SoundInfo {
        std::string name;
        float volume = 1.0f;
        std::string clipName;
        SoundGroup* soundGroup = nullptr;
        // The clip "audio_" + clipName, looked up on first use and kept; null while there is none.
        std::shared_ptr<AudioClip> clip();
        // A negative `vol` is the sound's own volume × soundVolume. Whether the group accepted it (false also
        // without a clip).
        bool Play(int32_t times, float delay, float vol);

      private:
        std::shared_ptr<AudioClip> _clip;
        bool missingLogged_ = false;
    };

    static AudioMgr& Instance();

    // Plays the sound `times` times with `delay` extra seconds between plays; the clip's length, also when the group
    // drops the request. 0, with nothing queued, for an unknown name, a sound without a clip or sounds switched off.
    float PlaySound(std::string_view name, int32_t times = 1, float delay = 0.0f);
    // The same for one member of the group, drawn so that no member plays twice in a row; 0 for a group without
    // sounds or sounds switched off.
    float PlaySoundGroup(std::string_view groupName, int32_t times = 1, float delay = 0.0f);

    // The per-frame step (the "Sounds" object runs it): counts every running entry down by `deltaTime` and plays
    // what is due, group by group in the order of registration.
    void Update(float deltaTime);

    // The player's sound switch; unset: sounds on. The game installs one that reads its settings.
    static void SetSoundSwitch(std::function<bool()> soundsOn);
    static bool SoundsOn();

    // Registers the recipe of every sound's clip (start-up); each clip is synthesised at its first play.
    static void MakeClips();
    // The recipe of a sound's clip (the clips are made from these).
    static SoundRecipe RecipeOf(std::string_view soundName);

    // Forgets every running entry and last action, and looks the clips up afresh (a fresh engine, tests).
    void Reset();

    // ---- reading the tables
    const std::vector<std::string>& groupNames() const { return groupOrder_; }
    const std::vector<std::string>& soundNames() const { return soundOrder_; }
    const SoundGroup* group(std::string_view name) const;
    const SoundInfo* sound(std::string_view name) const;
    // The audio source every sound plays on; null until the first accepted request.
    AudioSource* source() const { return soundSource.get(); }

  private:
    AudioMgr();
    void initParams();
    void addSoundGroup(const std::string& name, int32_t maximumConcurrency, float minDelay);
    void addSound(const std::string& name, const std::string& groupName, float volume);
    // Makes the "Sounds" object when it is missing; false when none can be made (the application is quitting).
    bool ensureSource();

    std::map<std::string, SmartRandomList, std::less<>> soundGroupsReverseIndices;
    std::map<std::string, std::vector<SoundInfo*>, std::less<>> soundGroupsReverse;
    std::map<std::string, SoundGroup, std::less<>> soundGroups;
    std::map<std::string, SoundInfo, std::less<>> soundBank;
    std::vector<std::string> groupOrder_, soundOrder_;
    Handle<GameObject> soundsObject_;
    Handle<AudioSource> soundSource;
    bool hadSource_ = false;
};

}  // namespace zb
