/*
 * Turns sound requests into timed entries and plays them from a per-frame step. A request checks
 * the sound switch, finds its SoundInfo and clip, makes sure the audio source exists, and then
 * asks the sound's group for admission. Nothing is heard at that point: the accepted entry waits
 * in the group's running list until Update plays it, repeats it and finally removes it. Sounds and
 * groups are linked by raw pointers into the maps, so their records are rewritten in place and not
 * erased.
 */
#include "platform/AudioMgr.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"

namespace zb {
namespace {

// Runs the manager's per-frame step on the "Sounds" object.
class AudioMgrStep : public Component {
  public:
    void Update() override { AudioMgr::Instance().Update(Time::deltaTime()); }
};

// Kept outside the manager, so setting the switch does not build it and Reset does not clear it.
std::function<bool()>& soundSwitch() {
    static std::function<bool()> soundsOn;
    return soundsOn;
}

constexpr float kNoMinimum = -1.0f;

}  // namespace

float AudioMgr::soundVolume = 1.0f;

AudioMgr& AudioMgr::Instance() {
    static AudioMgr instance;
    return instance;
}

AudioMgr::AudioMgr() : PlatformStandIn("AudioMgr") {
    initParams();
}

void AudioMgr::initParams() {
    // Groups come first, because addSound leaves out a sound whose group is not registered yet.
    addSoundGroup("board_object_important", 10, kNoMinimum);
    addSoundGroup("board_object_movement", 10, 0.001f);
    addSoundGroup("board_object_effect", 10, 0.02f);
    addSoundGroup("board_object_ice", 10, 0.2f);
    addSoundGroup("board_fall", 3, 0.22f);
    addSoundGroup("board", 5, 0.05f);
    addSoundGroup("board2", 5, 0.05f);
    addSoundGroup("top_collect", 10, kNoMinimum);
    addSoundGroup("gui", 10, kNoMinimum);
    addSoundGroup("important", 500, kNoMinimum);
    addSoundGroup("pet_map_tap", 2, 2.0f);
    addSoundGroup("pet_eat", 2, 2.0f);
    addSoundGroup("pet_bark", 2, 1.0f);
    addSoundGroup("pet_pant", 2, 1.0f);
    addSoundGroup("pet_bark_end", 2, 1.0f);

    struct Row {
        std::vector<const char*> names;
        const char* group;
        float volume;
    };
    const Row rows[] = {
        {{"got_reward"}, "important", 1.0f},
        {{"wheel1", "wheel2", "wheel3", "bomb_effect", "line_effect"}, "board_object_effect", 1.0f},
        {{"match", "match1", "match2", "match3", "match4", "match5"}, "board", 0.8f},
        {{"collected"}, "board", 0.7f},
        {{"powerup_appear"}, "board", 1.0f},
        {{"gnome"}, "board", 0.35f},
        {{"match_gen_effect"}, "board2", 1.0f},
        {{"whoosh"}, "board_fall", 1.0f},
        {{"fall_down"}, "board_fall", 0.5f},
        {{"collect1", "collect2", "collect3"}, "top_collect", 0.3f},
        {{"gui_button", "gui_coins"}, "gui", 1.0f},
        {{"game_star1", "game_star2", "game_star3"}, "gui", 1.3f},
        {{"game_lose", "fireworks2", "transition_in", "transition_out", "goals", "sweet", "level_unlock"}, "gui", 1.0f},
        {{"change_hat"}, "gui", 1.8f},
        {{"dog_whine1", "dog_whine2", "dog_whine3"}, "pet_map_tap", 1.0f},
        {{"dog_eat1", "dog_eat2", "dog_eat3"}, "pet_eat", 1.0f},
        {{"dog_bark1", "dog_bark2", "dog_bark3"}, "pet_bark", 1.0f},
        {{"dog_pant1", "dog_pant2", "dog_pant3"}, "pet_pant", 1.0f},
        {{"dog_barkend1", "dog_barkend2", "dog_barkend3"}, "pet_bark_end", 1.0f},
    };
    for (const Row& row : rows)
        for (const char* name : row.names) addSound(name, row.group, row.volume);
    // The sound switch is read at every request, so a settings change needs no listener here.
}

void AudioMgr::addSoundGroup(const std::string& name, int32_t maximumConcurrency, float minDelay) {
    SoundGroup& g = soundGroups[name];  // replaced in place: the sounds of the name keep pointing at it
    g = SoundGroup{};
    g.name = name;
    g.maximumConcurrency = maximumConcurrency;
    g.minDelay = minDelay;
    if (std::find(groupOrder_.begin(), groupOrder_.end(), name) == groupOrder_.end()) groupOrder_.push_back(name);
}

void AudioMgr::addSound(const std::string& name, const std::string& groupName, float volume) {
    auto groupIt = soundGroups.find(groupName);
    if (groupIt == soundGroups.end()) {
        LogWarning("AudioMgr: sound " + name + " names no group " + groupName + "; left out");
        return;
    }
    SoundInfo& info = soundBank[name];
    info = SoundInfo{};
    info.name = name;
    info.clipName = name;
    info.volume = volume;
    info.soundGroup = &groupIt->second;
    std::vector<SoundInfo*>& members = soundGroupsReverse[groupName];
    if (std::find(members.begin(), members.end(), &info) == members.end()) members.push_back(&info);
    soundGroupsReverseIndices.insert_or_assign(groupName, SmartRandomList(static_cast<int32_t>(members.size())));
    if (std::find(soundOrder_.begin(), soundOrder_.end(), name) == soundOrder_.end()) soundOrder_.push_back(name);
}

std::shared_ptr<AudioClip> AudioMgr::SoundInfo::clip() {
    // A failed lookup is not remembered, so the next request tries again and finds a clip
    // registered in the meantime; the warning is written once, until Reset.
    if (!_clip) {
        _clip = AudioClip::Load(kClipPrefix + clipName);
        if (!_clip && !missingLogged_) {
            missingLogged_ = true;
            LogWarning(std::string("AudioMgr: no clip ")
                           .append(kClipPrefix)
                           .append(clipName)
                           .append(": the sound ")
                           .append(name)
                           .append(" stays silent"));
        }
    }
    return _clip;
}

bool AudioMgr::SoundInfo::Play(int32_t times, float delay, float vol) {
    std::shared_ptr<AudioClip> c = clip();
    if (!c || soundGroup == nullptr) return false;
    // Fixed here for all repeats: a later change of soundVolume does not touch entries already
    // accepted.
    if (vol < 0.0f) vol = volume * soundVolume;
    return soundGroup->Play(std::move(c), times, delay, vol);
}

bool AudioMgr::SoundGroup::Play(std::shared_ptr<AudioClip> clip, int32_t times, float delay, float volume) {
    const float now = Time::realtimeSinceStartup();
    // A refused request leaves lastAction alone, so the delay is measured from the last accepted
    // one. In "board" (0.05 s) with requests at 10.00, 10.03 and 10.06, the second is dropped and
    // the third accepted, 0.06 s after the first.
    if (static_cast<int32_t>(running.size()) >= maximumConcurrency || now - lastAction < minDelay) return false;
    // The countdown starts at 0, so the next Update makes the first play, and the delay applies
    // only between plays.
    running.push_back({std::move(clip), times, 0.0f, delay, volume});
    lastAction = now;
    return true;
}

void AudioMgr::SetSoundSwitch(std::function<bool()> soundsOn) {
    soundSwitch() = std::move(soundsOn);
}

bool AudioMgr::SoundsOn() {
    const auto& soundsOn = soundSwitch();
    return !soundsOn || soundsOn();
}

float AudioMgr::PlaySound(std::string_view name, int32_t times, float delay) {
    Record(std::string("PlaySound(").append(name).append(")"));
    if (!SoundsOn()) return 0.0f;
    auto it = soundBank.find(name);
    if (it == soundBank.end()) return 0.0f;
    // The clip is missing: nothing to play and no length to give.
    const std::shared_ptr<AudioClip> c = it->second.clip();
    if (!c || !ensureSource()) return 0.0f;
    it->second.Play(times, delay, -1.0f);
    return c->length();
}

float AudioMgr::PlaySoundGroup(std::string_view groupName, int32_t times, float delay) {
    Record(std::string("PlaySoundGroup(").append(groupName).append(")"));
    if (!SoundsOn()) return 0.0f;
    auto members = soundGroupsReverse.find(groupName);
    auto bag = soundGroupsReverseIndices.find(groupName);
    if (members == soundGroupsReverse.end() || members->second.empty() || bag == soundGroupsReverseIndices.end())
        return 0.0f;
    // The member is drawn before admission, so a request the group then refuses has still used up
    // a draw.
    const int32_t index = bag->second.GetIndex();
    if (index < 0 || index >= static_cast<int32_t>(members->second.size())) return 0.0f;
    SoundInfo& info = *members->second[static_cast<size_t>(index)];
    const std::shared_ptr<AudioClip> c = info.clip();
    if (!c || !ensureSource()) return 0.0f;
    info.Play(times, delay, -1.0f);
    return c->length();
}

bool AudioMgr::ensureSource() {
    if (soundSource) return true;
    // This has to come before admission: with an old lastAction of 300 and a restarted clock at 2,
    // the difference of -298 is below even a minDelay of -1, and the group would refuse the
    // request.
    if (hadSource_) {
        // The engine was started afresh (its clocks too): what ran on the old one is gone.
        Reset();
    }
    if (Engine::Get().isQuitting()) return false;
    GameObject* go = GameObject::FindGlobal(std::string("/") + kSoundsObject);
    if (go == nullptr) go = GameObject::Create(kSoundsObject);
    Engine::Get().DontDestroyOnLoad(go);
    AudioSource* src = go->GetOrAddComponent<AudioSource>();
    // A second step component would count every entry down twice per frame.
    if (go->GetComponent<AudioMgrStep>() == nullptr) go->AddComponent<AudioMgrStep>();
    soundsObject_ = Handle<GameObject>(go);
    soundSource = Handle<AudioSource>(src);
    hadSource_ = true;
    return true;
}

void AudioMgr::Update(float deltaTime) {
    AudioSource* src = soundSource.get();
    for (const std::string& name : groupOrder_) {
        SoundGroup& g = soundGroups[name];
        for (size_t i = 0; i < g.running.size();) {
            ClipInfo& e = g.running[i];
            e.time -= deltaTime;
            if (e.time > 0.0f) {
                ++i;
                continue;
            }
            // The last play has run out, so the entry is dropped; i stays, because the next entry
            // moves into its place. A request with times 0 also ends here, without a sound.
            if (e.repeat <= 0) {
                g.running.erase(g.running.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            --e.repeat;
            // The largest volume in the table, 1.8 for change_hat, reaches the source as 1.8 ×
            // 0.45 = 0.81 while soundVolume is 1. Without a source the entry still counts down,
            // silently.
            if (src) src->PlayOneShot(e.clip, e.volume * maxVolume);
            const float length = e.clip ? e.clip->length() : 0.0f;
            // The last play waits only for the clip's length, so the slot is freed when the sound
            // ends. With two plays of a 1 s clip and a delay of 0.5, the plays start about 1.5 s
            // apart and the entry goes about 1 s after the second.
            e.time = e.repeat > 0 ? length + e.delay : length;
            ++i;
        }
    }
}

void AudioMgr::Reset() {
    for (auto& [name, g] : soundGroups) {
        g.running.clear();
        g.lastAction = kNever;
    }
    for (auto& [name, info] : soundBank) {
        SoundGroup* g = info.soundGroup;
        const float volume = info.volume;
        // Assigning a default SoundInfo clears the cached clip and the logged flag. The object
        // itself stays where it is, so the pointers in soundGroupsReverse remain valid.
        info = SoundInfo{};
        info.name = name;
        info.clipName = name;
        info.volume = volume;
        info.soundGroup = g;
    }
    // With a live source this is true, so its later loss is still noticed; otherwise it becomes
    // false and ensureSource does not reset again.
    hadSource_ = soundSource.get() != nullptr;
}

const AudioMgr::SoundGroup* AudioMgr::group(std::string_view name) const {
    auto it = soundGroups.find(name);
    return it != soundGroups.end() ? &it->second : nullptr;
}

const AudioMgr::SoundInfo* AudioMgr::sound(std::string_view name) const {
    auto it = soundBank.find(name);
    return it != soundBank.end() ? &it->second : nullptr;
}

}  // namespace zb
